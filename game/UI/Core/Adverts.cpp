/*
 * Forwards the interface's advert requests to one shared set of callbacks. Install fills the slot
 * and Uninstall empties it, while every request goes through Bridge, which hands the callbacks out
 * only as long as their owner is alive. Each callback is also tested on its own, so a bridge may
 * leave some of them unset.
 */
#include "game/UI/Core/Adverts.h"

#include <utility>

#include "engine/core/Ref.h"
#include "game/Utils/GameLogger.h"

namespace UI::Core {

namespace {

struct Installed {
    engine::Ref<engine::Object> owner;
    AdvertCalls calls;
};

Installed& Slot() {
    static Installed installed;
    return installed;
}

// The calls of a bridge that still lives, or null.
const AdvertCalls* Bridge() {
    Installed& s = Slot();
    return s.owner ? &s.calls : nullptr;
}

}  // namespace

void Adverts::Install(engine::Object* owner, AdvertCalls calls) {
    Slot() = {engine::Ref<engine::Object>(owner), std::move(calls)};
}

void Adverts::Uninstall(const engine::Object* owner) {
    Installed& s = Slot();
    // A bridge that goes away after another has installed itself must not take the newer calls
    // with it, so only the current owner empties the slot.
    if (s.owner.Get() == owner) s = {};
}

bool Adverts::Available() {
    return Bridge() != nullptr;
}

void Adverts::ShowInsert() {
    if (const AdvertCalls* b = Bridge(); b && b->showInsert) b->showInsert();
}

void Adverts::EnterGame() {
    if (const AdvertCalls* b = Bridge(); b && b->enterGame) b->enterGame();
}

void Adverts::GameOver() {
    if (const AdvertCalls* b = Bridge(); b && b->gameOver) b->gameOver();
}

bool Adverts::ShowVideo(std::function<void()> onSuccess, std::function<void()> onFailure) {
    const AdvertCalls* b = Bridge();
    if (!b || !b->showVideo) {
        Utils::GameLogger::Warning("[Adverts] No advert bridge: no rewarded video is available");
        if (onFailure) onFailure();
        return false;
    }
    b->showVideo(std::move(onSuccess), std::move(onFailure));
    // True means only that the request was handed over; the outcome comes through the callbacks.
    return true;
}

bool Adverts::OnExitRequest(std::function<void()> onExit) {
    const AdvertCalls* b = Bridge();
    if (!b || !b->registerExit) return false;
    b->registerExit(std::move(onExit));
    return true;
}

}  // namespace UI::Core
