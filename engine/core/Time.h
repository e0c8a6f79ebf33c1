#pragma once
// Game time, read through static accessors like the rest of the game expects. Inside
// FixedUpdate and physics callbacks, deltaTime is the fixed step and time the fixed-step clock.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct TimeState {
    double time = 0;          // scaled game time at the start of this frame
    double fixedTime = 0;     // game time of the current/last fixed step
    double unscaledTime = 0;  // real time since start-up
    float deltaTime = 0;      // scaled length of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;      // what the frame loop applies: baseTimeScale times every factor
    float baseTimeScale = 1;  // SetTimeScale's value
    // Named factors on the time scale (Time::SetScaleFactor), so that independent owners compose.
    std::vector<std::pair<std::string, float>> scaleFactors;
    int requestedSteps = 0;               // fixed steps asked for while the scale is 0, one a frame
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
    // The scale the frame loop applies: SetTimeScale's value times every factor set.
    static float timeScale();
    static void SetTimeScale(float scale);
    static float baseTimeScale();
    // A factor on the time scale under a name: independent owners (a player's pause, an advert's
    // pause) each set and clear only their own, and what one clears never undoes another's.
    // A factor of 1 removes the name; negatives count as 0.
    static void SetScaleFactor(std::string_view name, float factor);
    static float ScaleFactor(std::string_view name);  // 1 when the name has none
    // While the time scale is 0, the next frame runs exactly one fixed step and advances the game
    // clock by that step (one request a frame; requests made while time runs are dropped).
    static void RequestFixedStep();
    static uint64_t frameCount();
    static bool inFixedTimeStep();
    // Double-precision clocks for long runs and schedulers.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static TimeState& State();
};

}  // namespace engine
