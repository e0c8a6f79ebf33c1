/*
 * Turns state changes on components into calls to the current Runtime, which does the enabling,
 * hook pausing and coroutine work. Without a runtime the flags still change, but nothing is
 * notified and no coroutine starts.
 */
#include "engine/core/Component.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

std::string Component::GetName() const {
    return gameObject_ ? gameObject_->name : std::string();
}

void Component::PauseFrameHooks() {
    if (hooksPaused_) return;
    // The pause is a flag and not a count, so two pauses are undone by one resume.
    hooksPaused_ = true;
    if (Runtime* rt = Runtime::TryCurrent()) rt->PauseHooks(this);
}

void Component::ResumeFrameHooks() {
    if (!hooksPaused_) return;
    hooksPaused_ = false;
    if (Runtime* rt = Runtime::TryCurrent()) rt->ResumeHooks(this);
}

bool Component::IsActiveAndEnabled() const {
    return gameObject_ && IsEnabledSelf() && gameObject_->activeInHierarchy() && !gameObject_->IsPrototype();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Runtime* rt = Runtime::TryCurrent();
    // Before Awake only the flag is stored, since the runtime is told of switches on woken
    // components alone.
    if (!rt || !gameObject() || !awoken_) return;
    if (value)
        rt->EnableComponent(this);
    else
        rt->DisableComponent(this);
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    // On refusal the routine is dropped with the parameter and the returned id is empty, so none
    // of its body is run by the scheduler.
    Runtime* rt = Runtime::TryCurrent();
    // An inactive object cannot run coroutines (the frame would never resume).
    if (!rt || !gameObject() || !gameObject()->activeInHierarchy() || IsDestroyRequested()) return {};
    return CoroutineId{rt->coroutines().Start(this, std::move(routine))};
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->coroutines().Stop(id.value);
}

void Behaviour::StopAllCoroutines() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->coroutines().StopAll(this);
}

TY_REGISTER(Component) {}
TY_REGISTER(Behaviour) {
    type.Base<Component>();
    type.Field("enabled", &Behaviour::enabled);
}

}  // namespace engine
