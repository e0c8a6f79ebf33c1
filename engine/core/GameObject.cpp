/*
 * Creates objects, answers questions about their place in the tree and reports changes to the
 * Runtime. The Runtime makes each object; the factories for live objects then give it a parent or
 * a slot among a scene's roots, and activate it only after that, because activity depends on where
 * the object hangs. Scene and hierarchy activity are worked out by walking the parent links on
 * each call, so moving a subtree leaves no stored answer to refresh.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Runtime& rt = Runtime::Current();
    GameObject* go = rt.NewObject(name, false);
    if (parent) {
        go->transform_->AttachTo(parent, -1);
    } else {
        rt.AddRoot(rt.activeScene, go);
    }
    rt.Activate(go);
    return go;
}

GameObject* GameObject::CreatePrototype(const std::string& name) {
    return Runtime::Current().NewObject(name, true);
}

GameObject* GameObject::CreateInScene(const std::string& name, Scene* scene) {
    Runtime& rt = Runtime::Current();
    GameObject* go = rt.NewObject(name, false);
    rt.AddRoot(scene ? scene : rt.activeScene, go);
    rt.Activate(go);
    return go;
}

GameObject* GameObject::Find(const std::string& name) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    // Depth-first over the scenes in load order, the persistent scene last.
    std::function<GameObject*(GameObject*)> visit = [&](GameObject* go) -> GameObject* {
        // An inactive object hides its whole subtree from the search.
        if (!go->activeInHierarchy()) return nullptr;
        // An object awaiting destruction cannot match, but its children are still visited.
        if (go->name == name && !go->IsDestroyRequested()) return go;
        for (Transform* c : go->transform()->children())
            if (GameObject* hit = visit(c->gameObject())) return hit;
        return nullptr;
    };
    for (auto& scene : rt->scenes)
        for (GameObject* root : scene->roots())
            if (GameObject* hit = visit(root)) return hit;
    return nullptr;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

size_t GameObject::ChildCount() const {
    return transform_->children().size();
}

GameObject* GameObject::ChildObject(size_t index) const {
    return transform_->children()[index]->gameObject();
}

Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

bool GameObject::activeInHierarchy() const {
    const Transform* t = transform_;
    while (true) {
        const GameObject* go = t->gameObject();
        if (!go->activeSelf_) return false;
        // Reached only when each flag up to the root is on. A prototype's root then needs no
        // scene, while any other root needs an activated one.
        if (!t->parent()) return go->prototype_ || (go->scene_ && go->scene_->isActivated());
        t = t->parent();
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    Runtime* rt = Runtime::TryCurrent();
    if (!value) {
        // Read before the flag changes, since afterwards the answer is false in any case. Under an
        // inactive parent it is already false, so the flag flips and the Runtime is not told.
        bool wasActive = activeInHierarchy();
        activeSelf_ = false;
        if (wasActive && rt && !prototype_) rt->Deactivate(this);
        return;
    }
    activeSelf_ = true;
    if (rt && !prototype_ && activeInHierarchy()) rt->Activate(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) return;
    if (layer_ == layer) return;
    layer_ = layer;
    // Physics reads the layer when it rebuilds filters; tell it the object changed.
    for (auto& c : components_) c->OnTransformChanged();
}

namespace {
// One counter for all objects. It starts at 1, so a cache that begins at 0 is stale on its first
// check.
uint64_t g_componentSetVersion = 1;
}

uint64_t GameObject::ComponentSetVersion() {
    return g_componentSetVersion;
}

void GameObject::NoteComponentSetChanged() {
    ++g_componentSetVersion;
}

Component* GameObject::AddComponentOfType(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("AddComponent: type " + type.name + " cannot be created");
    std::unique_ptr<Component> owned = type.create();
    Component* c = owned.get();
    // The back pointers must be in place before OnComponentAdded receives the component. Until
    // push_back takes ownership, a throw frees it through owned.
    c->gameObject_ = this;
    c->type_ = &type;
    if (auto* t = dynamic_cast<Transform*>(c)) {
        if (transform_) throw std::logic_error("AddComponent: an object has one Transform");
        // Set before the assignment below, so that a Transform's own transform_ points to itself.
        transform_ = t;
    }
    c->transform_ = transform_;
    components_.push_back(std::move(owned));
    NoteComponentSetChanged();
    if (Runtime* rt = Runtime::TryCurrent()) rt->OnComponentAdded(c);
    return c;
}

}  // namespace engine
