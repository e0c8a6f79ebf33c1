#pragma once
// Components: the pieces attached to a game object. Every component gets the lifecycle hooks;
// Behaviour adds the `enabled` switch. The engine calls the hooks at fixed moments of the frame
// loop (see Runtime): Awake when the object first becomes active (for disabled components too),
// OnEnable/OnDisable as the component becomes active-and-enabled or stops being so, Start before
// the first FixedUpdate or Update, and OnDestroy at the flush that destroys it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Coroutine;

// Identifies a running coroutine; empty (0) when none was started.
struct CoroutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

class Component : public Object {
    TY_TYPE(Component)
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    // The object's transform, kept beside the object pointer: per-step passes read it for every
    // body and collider, and one pointer less to follow is one cache miss less.
    Transform* transform() const { return transform_; }
    std::string GetName() const override;
    const TypeInfo* GetType() const { return type_; }

    // Enabled flag; always true for components without a switch (transforms, bodies).
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // A component with nothing to do in its frame hooks for a while (a character lying asleep, an
    // idle brain) leaves the lists of FixedUpdate, Update and LateUpdate and costs nothing per
    // frame; resuming puts it back in update order from the next walk of each list on. Other
    // hooks (Start, physics callbacks, OnEnable/OnDisable) are not affected, and the pause
    // outlasts a disable and enable.
    void PauseFrameHooks();
    void ResumeFrameHooks();
    bool FrameHooksPaused() const { return hooksPaused_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // At the destroy flush, on every woken component of a tree about to go, parents first and
    // before any OnDisable or OnDestroy of it: what is moved out of the tree here stays (a
    // character lets go of its weapon before its hand is destroyed).
    virtual void OnDestroying() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Physics callbacks, delivered after each physics step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // Called on every component of an object when its transform (or an ancestor's) was changed by
    // code; bodies use it to teleport. Cheap no-op by default.
    virtual void OnTransformChanged() {}
    // Called on a clone right after its fields were copied, before it wakes.
    virtual void OnCloned(const Component& /*source*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    friend class Cloner;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // gameObject_'s transform (set with gameObject_)
    const TypeInfo* type_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, for a stable update order within one execution order
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool inLiveList_ = false;    // active and enabled: gets the update hooks
    bool inLiveVector_ = false;  // still stored in the runtime's list (removal is lazy)
    uint8_t hookListed_ = 0;     // which of the runtime's update lists hold it (removal is lazy)
    bool releasing_ = false;     // about to be deleted by the destroy flush
    bool destroyNotified_ = false;
    bool hooksPaused_ = false;  // out of the frame hook lists (PauseFrameHooks)
};

// A component with an `enabled` switch. Coroutines are owned by behaviours.
class Behaviour : public Component {
    TY_TYPE(Behaviour)
public:
    bool IsEnabledSelf() const override { return enabled; }
    void SetEnabled(bool value);

    bool enabled = true;  // serialized as "enabled"; change it at run time through SetEnabled

    // Runs the coroutine up to its first suspension now, then from the frame loop. It stops when
    // this behaviour is destroyed or its object deactivated (not when only `enabled` goes false),
    // and a stopped coroutine never restarts by itself.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
