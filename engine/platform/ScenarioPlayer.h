#pragma once
// ScenarioPlayer: runs a Scenario on a manual clock. It pushes each step's input into Input and
// runs frames through a frame runner (App::RunFrame in the app; a test's own loop in tests), and
// writes screenshots through a screenshot function (App::SaveScreenshot by default). Checks a
// game or test needs at given moments are registered by name and called from "call" steps.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Scenario.h"

namespace engine {

class App;

class ScenarioPlayer {
public:
    // Runs one frame of `seconds`; false when the app quit.
    using FrameRunner = std::function<bool(double seconds)>;
    using Screenshotter =
        std::function<bool(const std::string& path, int width, int height, std::string* error)>;
    // A named check: false with *error to fail the run (the run goes on).
    using Call = std::function<bool(const std::string& argument, std::string* error)>;

    ScenarioPlayer(Scenario scenario, FrameRunner runFrame, Screenshotter screenshot);
    // Plays through `app` (its frames and its screenshots).
    ScenarioPlayer(Scenario scenario, App& app);

    void RegisterCall(const std::string& name, Call call);

    // Runs every step (stops early if the app quits). False when any step failed; errors() says
    // which and why.
    bool Run();

    double time() const { return time_; }
    int frames() const { return frames_; }
    bool quitEarly() const { return quit_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // Files written by screenshot steps, in order.
    const std::vector<std::string>& screenshots() const { return shots_; }

private:
    bool Frame();
    bool WaitUntil(double t);
    bool RunStep(const ScenarioStep& s);
    bool Push(int id, PointerPhase phase, Vector2 screen);
    bool Resolve(const ScenarioStep& s, const ScenarioPoint& p, Vector2& out);
    void Fail(const ScenarioStep& s, const std::string& message);

    Scenario scenario_;
    FrameRunner runFrame_;
    Screenshotter screenshot_;
    std::map<std::string, Call> calls_;
    std::map<int, Vector2> lastPoint_;
    std::vector<std::string> errors_;
    std::vector<std::string> shots_;
    double time_ = 0;
    int frames_ = 0;
    bool quit_ = false;
};

}  // namespace engine
