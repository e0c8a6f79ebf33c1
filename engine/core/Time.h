#pragma once
// Game time, read through static accessors like the rest of the game expects. Inside
// FixedUpdate and physics callbacks, deltaTime is the fixed step and time the fixed-step clock.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;           // scaled game time at the start of this frame
    double fixedTime = 0;      // game time of the current/last fixed step
    double unscaledTime = 0;   // real time since start-up
    float deltaTime = 0;       // scaled length of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 0.3333333f;  // a long frame counts as at most this much game time
    int maxFixedStepsPerFrame = 5;        // no spiral of death: extra time is dropped
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    uint64_t tickId = 0;  // bumped at the start of every frame: "next frame" waits compare it
    bool inFixedTimeStep = false;
};

class Time {
public:
    static float time();
    static float deltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static bool inFixedTimeStep();
    // Double-precision clocks for long runs and schedulers.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static TimeState& State();
};

}  // namespace engine
