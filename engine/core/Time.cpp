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
    if (seconds > 0) State().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

}  // namespace engine
