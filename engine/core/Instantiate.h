#pragma once
// Instantiate: clones an object tree (a template or a live object). Reflected fields are copied;
// every Ref that points inside the cloned tree is remapped to the clone, references to outside
// objects are kept. Engine components create their backend objects when the clone wakes.
#include "engine/core/GameObject.h"
#include "engine/core/Math3D.h"

namespace engine {

// Keeps the original's local pose, under `parent` (or at the root of the active scene).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Places the clone at a world position and rotation.
GameObject* Instantiate(const GameObject* original, Vector3 position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// A clone for loaders: placed at the root of `scene` or under `parent` and woken only if that
// place is active (a scene being built stays asleep).
GameObject* InstantiateInto(const GameObject* original, Scene* scene, Transform* parent, bool asPrototype = false);

// The component of the same type on the clone of the component's object.
template <class T>
T* Instantiate(const T* component, Vector3 position, const Quaternion& rotation, Transform* parent = nullptr) {
    if (!component) return nullptr;
    GameObject* clone = Instantiate(component->gameObject(), position, rotation, parent);
    return clone ? clone->template GetComponent<T>() : nullptr;
}

}  // namespace engine
