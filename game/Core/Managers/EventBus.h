#pragma once
// The process-wide typed publish/subscribe channel. An event is a small value record; its type alone
// selects the listeners. A listener is (subscriber object, handler method): subscribing the same
// pair twice keeps one entry, and unsubscribing takes the pair again.
//
//   EventBus::Subscribe(this, &ObjectSpawner::OnSpawnItem);    // void OnSpawnItem(SpawnItemEvent e)
//   EventBus::Publish(SpawnItemEvent{position, false});
//   EventBus::Unsubscribe(this, &ObjectSpawner::OnSpawnItem);
//
// Delivery goes from the most recently added listener to the first. Each publish walks the list as
// it stood when the publish began: a listener removed during the walk (by itself or by another) is
// not called, nobody is called twice, and one added during the walk is first called next time.
// The bus holds subscribers weakly: a destroyed subscriber is never called, even if it forgot to
// unsubscribe. A listener that throws is logged ("EventBus Error processing {type}: {failure}") and
// the walk goes on. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Core::Managers {

namespace detail {

struct BusListener {
    engine::Ref<engine::Object> subscriber;
    uint32_t subscriberId = 0;
    std::type_index handlerClass = typeid(void);
    std::string handlerKey;  // the bytes of the member-function pointer
    std::function<void(const void* event)> invoke;
    bool removed = false;

    bool Same(uint32_t id, std::type_index cls, const std::string& key) const {
        return subscriberId == id && handlerClass == cls && handlerKey == key;
    }
};

class BusRegistry {
public:
    static void Add(std::type_index eventType, std::shared_ptr<BusListener> listener);
    static void Remove(std::type_index eventType, uint32_t subscriberId, std::type_index handlerClass,
                       const std::string& handlerKey);
    static void Publish(std::type_index eventType, const std::type_info& info, const void* event);
    static std::optional<size_t> Count(std::type_index eventType);
    // The unqualified name of a type ("SpawnItemEvent" for Core::Data::SpawnItemEvent).
    static std::string ShortName(const std::type_info& info);
};

template <class C, class Arg>
std::string HandlerKey(void (C::*handler)(Arg)) {
    return std::string(reinterpret_cast<const char*>(&handler), sizeof(handler));
}

}  // namespace detail

class EventBus {
public:
    // Adds the listener at the end of its event type's list unless an equal one is there already.
    template <class S, class C, class Arg>
    static void Subscribe(S* subscriber, void (C::*handler)(Arg)) {
        using TEvent = std::remove_cvref_t<Arg>;
        CheckSubscriber<S, C>();
        if (!subscriber || !handler) return;
        auto listener = std::make_shared<detail::BusListener>();
        listener->subscriber = static_cast<engine::Object*>(subscriber);
        listener->subscriberId = static_cast<engine::Object*>(subscriber)->GetInstanceID();
        listener->handlerClass = typeid(C);
        listener->handlerKey = detail::HandlerKey(handler);
        C* target = subscriber;
        listener->invoke = [target, handler](const void* event) {
            (target->*handler)(*static_cast<const TEvent*>(event));
        };
        detail::BusRegistry::Add(typeid(TEvent), std::move(listener));
    }

    // Removes the first equal listener; nothing when there is none.
    template <class S, class C, class Arg>
    static void Unsubscribe(S* subscriber, void (C::*handler)(Arg)) {
        using TEvent = std::remove_cvref_t<Arg>;
        CheckSubscriber<S, C>();
        if (!subscriber || !handler) return;
        detail::BusRegistry::Remove(typeid(TEvent), static_cast<engine::Object*>(subscriber)->GetInstanceID(),
                                    typeid(C), detail::HandlerKey(handler));
    }

    // Delivers a copy of the record to every listener of its type. Nothing is returned or thrown.
    template <class TEvent>
    static void Publish(const TEvent& eventData) {
        detail::BusRegistry::Publish(typeid(TEvent), typeid(TEvent), &eventData);
    }

    // Live listeners of a type; nullopt when nobody ever subscribed to it (its list does not exist).
    template <class TEvent>
    static std::optional<size_t> ListenerCount() {
        return detail::BusRegistry::Count(typeid(TEvent));
    }

private:
    template <class S, class C>
    static constexpr void CheckSubscriber() {
        static_assert(std::is_base_of_v<C, S>, "the handler must be a method of the subscriber");
        static_assert(std::is_base_of_v<engine::Object, S>,
                      "subscribers are engine objects (components), held weakly by the bus");
    }
};

}  // namespace Core::Managers
