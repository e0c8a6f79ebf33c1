#pragma once
// Delivering an event to the handlers of an object: every active and enabled component of the
// object that implements the handler interface gets it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    template <class H>
    static std::vector<H*> Handlers(const GameObject* go) {
        std::vector<H*> out;
        if (!go || !go->activeInHierarchy()) return out;
        for (auto& c : go->Components()) {
            auto* h = dynamic_cast<H*>(c.get());
            if (h && c->IsActiveAndEnabled()) out.push_back(h);
        }
        return out;
    }

    template <class H>
    static bool CanHandle(const GameObject* go) {
        return !Handlers<H>(go).empty();
    }

    // Calls `f(handler)` on each handler of `go`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& f) {
        auto handlers = Handlers<H>(go);
        for (H* h : handlers) f(*h);
        return !handlers.empty();
    }

    // The object itself or its nearest ancestor that has a handler.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->ParentObject())
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }

    // Sends to the nearest handler up the hierarchy; returns the object that took it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, f);
        return target;
    }
};

}  // namespace engine
