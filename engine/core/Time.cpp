/*
 * Static access to the current runtime's clocks and time scale, all read and written through
 * State(). Inside a fixed step, time and deltaTime switch to the fixed clock, so the same game
 * code works in both kinds of update. The effective scale is cached and recomputed whenever the
 * base or a factor changes.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

TimeState& Time::State() {
    static TimeState detached;  // used when no runtime exists (plain unit tests of helpers)
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->time() : detached;
}

float Time::time() {
    const TimeState& s = State();
    return static_cast<float>(s.inFixedTimeStep ? s.fixedTime : s.time);
}
// Keeps the precision that time() loses: from 131072 seconds on, neighbouring floats are 1/64
// second apart.
double Time::timeAsDouble() {
    const TimeState& s = State();
    return s.inFixedTimeStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative steps are ignored and the previous value stays.
    if (seconds > 0) State().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
namespace {
// Base 1 with factors 0.5 and 0 gives 0; removing the 0 factor brings back 0.5, so independent
// callers need not restore each other's values.
void ApplyScale(TimeState& s) {
    float scale = s.baseTimeScale;
    for (const auto& [name, factor] : s.scaleFactors) scale *= factor;
    s.timeScale = scale;
}
}  // namespace

float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    TimeState& s = State();
    s.baseTimeScale = scale < 0 ? 0 : scale;
    ApplyScale(s);
}
float Time::baseTimeScale() { return State().baseTimeScale; }

void Time::SetScaleFactor(std::string_view name, float factor) {
    TimeState& s = State();
    if (factor < 0) factor = 0;
    auto it = s.scaleFactors.begin();
    while (it != s.scaleFactors.end() && it->first != name) ++it;
    // A factor of 1 changes nothing, so its entry is dropped; ScaleFactor returns 1 for absent
    // names.
    if (factor == 1) {
        if (it != s.scaleFactors.end()) s.scaleFactors.erase(it);
    } else if (it != s.scaleFactors.end()) {
        it->second = factor;
    } else {
        s.scaleFactors.emplace_back(std::string(name), factor);
    }
    ApplyScale(s);
}

float Time::ScaleFactor(std::string_view name) {
    for (const auto& [n, factor] : State().scaleFactors)
        if (n == name) return factor;
    return 1;
}

// Requests add up: two calls raise the count by two.
void Time::RequestFixedStep() { ++State().requestedSteps; }
uint64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

}  // namespace engine
