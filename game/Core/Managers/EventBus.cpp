#include "game/Core/Managers/EventBus.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <unordered_map>

#include "game/Utils/GameLogger.h"

namespace Core::Managers::detail {

namespace {

using ListenerList = std::vector<std::shared_ptr<BusListener>>;

struct ListenerEntry {
    ListenerList list;
    uint32_t highestId = 0;  // the newest subscriber ever added
    size_t sweepAt = 0;      // a subscription sweeps out destroyed subscribers once the list is this long
};

// Created on first use and never cleared; a type's list, once made, stays (possibly empty).
std::unordered_map<std::type_index, ListenerEntry>& Registry() {
    static auto* registry = new std::unordered_map<std::type_index, ListenerEntry>();
    return *registry;
}

bool IsGone(const std::shared_ptr<BusListener>& l) {
    return l->removed || !l->subscriber;
}

// Drops the entries of destroyed subscribers so that their ids cannot pile up.
void Prune(ListenerList& list) {
    for (auto& l : list)
        if (!l->subscriber) l->removed = true;
    std::erase_if(list, [](const auto& l) { return l->removed; });
}

std::string Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : mangled;
    std::free(text);
    return out;
}

std::string Describe(const std::exception& e) {
    return Demangle(typeid(e).name()) + ": " + e.what();
}

}  // namespace

// A subscription costs the same however many listen: destroyed subscribers are swept out once the
// list has doubled since the last sweep (publishing sweeps too), and since ids only grow, a
// subscriber newer than all in the list cannot be in it already.
void BusRegistry::Add(std::type_index eventType, std::shared_ptr<BusListener> listener) {
    ListenerEntry& entry = Registry()[eventType];
    ListenerList& list = entry.list;
    if (list.size() >= entry.sweepAt) {
        Prune(list);
        entry.sweepAt = 2 * list.size() + 16;
    }
    if (listener->subscriberId <= entry.highestId)
        for (const auto& l : list)
            if (l->Same(listener->subscriberId, listener->handlerClass, listener->handlerKey)) return;
    entry.highestId = std::max(entry.highestId, listener->subscriberId);
    list.push_back(std::move(listener));
}

void BusRegistry::Remove(std::type_index eventType, uint32_t subscriberId, std::type_index handlerClass,
                         const std::string& handlerKey) {
    auto it = Registry().find(eventType);
    if (it == Registry().end()) return;
    ListenerList& list = it->second.list;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& l) {
        return !l->removed && l->Same(subscriberId, handlerClass, handlerKey);
    });
    if (found == list.end()) return;
    (*found)->removed = true;  // a walk in progress holds it too and skips it from now on
    list.erase(found);
}

void BusRegistry::Publish(std::type_index eventType, const std::type_info& info, const void* event) {
    auto it = Registry().find(eventType);
    if (it == Registry().end()) return;
    Prune(it->second.list);
    // The walk goes over the list as it was when the publish began; entries removed meanwhile are
    // flagged and skipped, so a change of the list during a call neither repeats nor skips anyone.
    const ListenerList snapshot = it->second.list;
    for (size_t i = snapshot.size(); i-- > 0;) {
        const auto& listener = snapshot[i];
        if (IsGone(listener)) continue;
        try {
            listener->invoke(event);
        } catch (const std::exception& e) {
            Utils::GameLogger::Error("EventBus Error processing " + ShortName(info) + ": " + Describe(e));
        } catch (...) {
            Utils::GameLogger::Error("EventBus Error processing " + ShortName(info) + ": unknown exception");
        }
    }
}

std::optional<size_t> BusRegistry::Count(std::type_index eventType) {
    auto it = Registry().find(eventType);
    if (it == Registry().end()) return std::nullopt;
    Prune(it->second.list);
    return it->second.list.size();
}

std::string BusRegistry::ShortName(const std::type_info& info) {
    std::string name = Demangle(info.name());
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Core::Managers::detail
