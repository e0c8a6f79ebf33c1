#pragma once
// GameObject: a named node of the scene graph with a layer, an active flag, a Transform and
// components. Objects are owned by the Runtime; code holds them through raw pointers inside a
// call and through Ref<GameObject> across frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class TypeInfo;

class GameObject : public Object {
public:
    // Creates an active object at the root of the active scene (or under `parent`).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // An inactive prototype (template) that never wakes; loaders build templates with it.
    static GameObject* CreatePrototype(const std::string& name);
    // An object at the root of `scene` (a scene being built stays asleep until activated).
    static GameObject* CreateInScene(const std::string& name, Scene* scene);
    // Finds an active object by name anywhere in the loaded scenes (first in hierarchy order).
    static GameObject* Find(const std::string& name);

    ~GameObject() override;

    std::string GetName() const override { return name; }
    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Templates (prototypes) never wake or run.
    bool IsPrototype() const { return prototype_; }

    int GetLayer() const { return layer_; }
    void SetLayer(int layer);

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponentOfType(TypeOf<T>()));
    }
    Component* AddComponentOfType(const TypeInfo& type);
    // Bumped whenever a component is added to or removed from any existing object: what caches
    // a view of an object's components (which of them hear physics callbacks) checks it.
    static uint64_t ComponentSetVersion();
    static void NoteComponentSetChanged();

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then ancestors. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Self first, then descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    GameObject* ParentObject() const;
    size_t ChildCount() const;
    GameObject* ChildObject(size_t index) const;

    std::string name;
    std::string tag = "Untagged";

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    friend class Cloner;
    friend class Component;
    GameObject();
    template <class T>
    static const TypeInfo& TypeOf();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children answer their root's scene
    int layer_ = 0;
    bool activeSelf_ = true;
    bool prototype_ = false;
    bool everActive_ = false;
    size_t storageIndex_ = 0;
    uint64_t sequence_ = 0;
};

}  // namespace engine

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
const TypeInfo& GameObject::TypeOf() {
    return TypeRegistry::Get<T>();
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    for (size_t i = 0, n = ChildCount(); i < n; ++i) {
        ChildObject(i)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace engine
