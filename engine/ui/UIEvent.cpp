/*
 * Turns listeners stored as text into calls. Each one is resolved in steps: the target object, the
 * type name in the TypeRegistry, a component of that type on the object, then the method by name.
 * A step that fails logs a warning and the loop goes on with the next listener. Nothing resolved
 * is kept, so every invocation looks up afresh. UIEvent::Invoke runs this part first and uses the
 * same Guard for its run-time listeners.
 */
#include "engine/ui/UIEvent.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

TY_REGISTER(PersistentCall) {
    type.Field("target", &PersistentCall::target);
    type.Field("component", &PersistentCall::component);
    type.Field("method", &PersistentCall::method);
    type.Field("argument", &PersistentCall::argument);
}

TY_REGISTER(UIEventBase) {
    type.Field("persistentCalls", &UIEventBase::persistentCalls);
}

void UIEventBase::AddPersistentCall(Ref<GameObject> target, std::string component, std::string method,
                                    std::string argument) {
    PersistentCall call;
    call.target = target;
    call.component = std::move(component);
    call.method = std::move(method);
    call.argument = std::move(argument);
    persistentCalls.push_back(std::move(call));
}

namespace {

std::string Describe(const PersistentCall& call) {
    return call.component + "." + call.method;
}

// The first component on `go` whose reflected type is `typeName` or derives from it.
Component* FindComponentOfType(GameObject* go, const TypeInfo& type) {
    for (auto& c : go->Components())
        if (c->GetType() && c->GetType()->IsA(type)) return c.get();
    return nullptr;
}

}  // namespace

void UIEventBase::InvokePersistent(const std::string& ownerName) const {
    if (persistentCalls.empty()) return;
    // A listener that calls AddPersistentCall on this event may make the vector reallocate, which
    // would break a loop over the member itself. Unlike the run-time listeners, these calls are
    // not checked again, so one removed during the loop still runs.
    auto snapshot = persistentCalls;
    std::string prefix = "[UIEvent] " + (ownerName.empty() ? std::string() : ownerName + ": ");
    for (const PersistentCall& call : snapshot) {
        GameObject* go = call.target.Get();
        if (!go) {
            Log::Warning(prefix + "listener " + Describe(call) + " has no target object");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(call.component);
        if (!type) {
            Log::Warning(prefix + "listener " + Describe(call) + ": unknown component type '" +
                         call.component + "'");
            continue;
        }
        Component* target = FindComponentOfType(go, *type);
        if (!target) {
            Log::Warning(prefix + "listener " + Describe(call) + ": object '" + go->name + "' has no " +
                         call.component);
            continue;
        }
        // The lookup uses the type of the component found, which may derive from the one named in
        // the call. GetType() is not null here, because FindComponentOfType passes over components
        // without a type.
        const MethodFn* fn = target->GetType()->FindMethod(call.method);
        if (!fn) {
            Log::Warning(prefix + "listener " + Describe(call) + ": " + target->GetType()->name +
                         " has no method '" + call.method + "'");
            continue;
        }
        const std::string& argument = call.argument;
        Guard(ownerName, [&] { (*fn)(target, argument); });
    }
}

// Exceptions end here, so the caller's loop goes on. The second handler takes thrown values that
// do not derive from std::exception and so have no text to log.
void UIEventBase::Guard(const std::string& ownerName, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("[UIEvent] " + (ownerName.empty() ? std::string() : ownerName + ": ") +
                   "listener threw: " + e.what());
    } catch (...) {
        Log::Error("[UIEvent] " + (ownerName.empty() ? std::string() : ownerName + ": ") + "listener threw");
    }
}

}  // namespace engine
