/*
 * Keeps pause and slow motion as two separately named factors on the engine's time scale. No state
 * is held here: the getters read a factor back and the setters write it, so pausing leaves the
 * chosen speed untouched.
 */
#include "game/Core/Managers/WorldTime.h"

#include <iterator>
#include <string>

#include "engine/core/Time.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

namespace {
// The names of the player's factors on the engine's time scale.
constexpr const char* kPauseFactor = "player pause";
constexpr const char* kSpeedFactor = "player speed";
}  // namespace

bool WorldTime::IsPaused() {
    return engine::Time::ScaleFactor(kPauseFactor) == 0;
}

void WorldTime::SetPaused(bool paused) {
    // Asking for the current state changes nothing and logs nothing.
    if (paused == IsPaused()) return;
    engine::Time::SetScaleFactor(kPauseFactor, paused ? 0.0f : 1.0f);
    Utils::GameLogger::Info(paused ? "[WorldTime] paused" : "[WorldTime] resumed");
}

void WorldTime::TogglePause() {
    SetPaused(!IsPaused());
}

void WorldTime::Step() {
    SetPaused(true);
    engine::Time::RequestFixedStep();
}

float WorldTime::Speed() {
    return engine::Time::ScaleFactor(kSpeedFactor);
}

bool WorldTime::SetSpeed(float speed) {
    // Exact comparison works because 1, 0.5 and 0.25 have exact float values. A speed of 0.3
    // matches none and leaves the factor alone.
    for (float allowed : kSpeeds)
        if (speed == allowed) {
            engine::Time::SetScaleFactor(kSpeedFactor, speed);
            Utils::GameLogger::Info("[WorldTime] speed " + std::to_string(speed));
            return true;
        }
    Utils::GameLogger::Warning("[WorldTime] no such speed: " + std::to_string(speed));
    return false;
}

float WorldTime::CycleSpeed() {
    const float now = Speed();
    constexpr size_t kCount = std::size(kSpeeds);
    // Stays 0, full speed, if the current speed is not in the table. From 0.25, index 2, the next
    // is (2 + 1) % 3 = 0.
    size_t next = 0;
    for (size_t i = 0; i < kCount; ++i)
        if (kSpeeds[i] == now) next = (i + 1) % kCount;
    SetSpeed(kSpeeds[next]);
    return kSpeeds[next];
}

}  // namespace Core::Managers
