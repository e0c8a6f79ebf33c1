#pragma once
// Events that UI controls raise (a button's click, a slider's new value). Two kinds of listener:
// persistent calls set in templates and scenes (a target object, a component type and a method
// registered by name with TypeBuilder::Method, with an optional string argument), and listeners that
// code adds and removes at run time. Invoke calls the persistent ones first, then the run-time ones,
// each over a snapshot so that a listener may add or remove listeners while it runs.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// One editor-set listener: calls `method` on the `component` of `target` (the first component whose
// type is or derives from that type name), passing `argument` to methods that take a string.
struct PersistentCall {
    TY_TYPE(PersistentCall)
public:
    Ref<GameObject> target;
    std::string component;
    std::string method;
    std::string argument;
};

// Identifies a run-time listener for RemoveListener.
struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

// The serialized part of every event: its persistent calls.
class UIEventBase {
    TY_TYPE(UIEventBase)
public:
    std::vector<PersistentCall> persistentCalls;

    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
    void AddPersistentCall(Ref<GameObject> target, std::string component, std::string method,
                           std::string argument = {});
    // Calls every persistent listener. A missing target, component or method is logged as a
    // warning naming the call and skipped; an exception from a listener is logged and swallowed so
    // that the remaining listeners still run.
    void InvokePersistent(const std::string& ownerName) const;

protected:
    static void Guard(const std::string& ownerName, const std::function<void()>& call);
};

template <class... Args>
class UIEvent : public UIEventBase {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        ListenerId id{++nextId_};
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    // Removes the run-time listeners only; persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // `ownerName` names the control in log lines.
    void Invoke(Args... args, const std::string& ownerName = {}) const {
        InvokePersistent(ownerName);
        auto snapshot = listeners_;
        for (auto& entry : snapshot) {
            if (!StillListening(entry.first)) continue;  // removed by an earlier listener
            // A named reference, not a structured binding: lambdas may not capture those before C++20
            // compilers caught up (clang 14 refuses).
            auto& fn = entry.second;
            Guard(ownerName, [&] { fn(args...); });
        }
    }

private:
    bool StillListening(ListenerId id) const {
        for (auto& l : listeners_)
            if (l.first == id) return true;
        return false;
    }
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    uint64_t nextId_ = 0;
};

// Reflects an event member: its persistent calls load from and clone with the owner's fields
// (run-time listeners are never copied).
template <class T, class... Args>
void ReflectEvent(TypeBuilder<T>& type, const char* name, UIEvent<Args...> T::*member) {
    FieldInfo f;
    f.name = name;
    detail::FillField<UIEventBase>(f);
    f.access = [member](void* o) -> void* {
        return static_cast<UIEventBase*>(&(static_cast<T*>(o)->*member));
    };
    type.info().fields.push_back(std::move(f));
}

}  // namespace engine
