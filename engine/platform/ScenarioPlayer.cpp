/*
 * Plays a parsed scenario: Run takes the steps in order, and RunStep turns each into input events,
 * frames, screenshots or registered checks. Frames go through Frame, which alone moves the clock,
 * and pointer events go through Push, which also runs the frame that sees them. The bool passed up
 * from Frame, WaitUntil, Push and RunStep says whether the app is still running, not whether the
 * step worked; failures are collected by Fail and let the run go on.
 */
#include "engine/platform/ScenarioPlayer.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"

namespace engine {

ScenarioPlayer::ScenarioPlayer(Scenario scenario, FrameRunner runFrame, Screenshotter screenshot)
    : scenario_(std::move(scenario)), runFrame_(std::move(runFrame)), screenshot_(std::move(screenshot)) {}

// Both functions hold app by reference, so it must outlive the player.
ScenarioPlayer::ScenarioPlayer(Scenario scenario, App& app)
    : ScenarioPlayer(
          std::move(scenario), [&app](double s) { return app.RunFrame(s); },
          [&app](const std::string& path, int w, int h, std::string* error) {
              return app.SaveScreenshot(path, w, h, error);
          }) {}

void ScenarioPlayer::RegisterCall(const std::string& name, Call call) {
    calls_[name] = std::move(call);
}

void ScenarioPlayer::Fail(const ScenarioStep& s, const std::string& message) {
    errors_.push_back(s.where + ": " + message);
    Log::Error("scenario: " + errors_.back());
}

bool ScenarioPlayer::Frame() {
    // Once the app has quit no more frames run; the frame in which it quit is still counted.
    if (quit_) return false;
    if (!runFrame_(scenario_.frameSeconds)) quit_ = true;
    ++frames_;
    // Counted in frames, so the clock does not drift by rounding.
    time_ = frames_ * scenario_.frameSeconds;
    return !quit_;
}

// At 1/60 s per frame a wait from 0 to 0.5 stops after 30 frames, since 0.5 + 0.0083 is no longer
// below 0.5, while after 29 the sum was 0.4917. A time already reached runs no frame.
bool ScenarioPlayer::WaitUntil(double t) {
    // Half a frame of slack: a wait of exactly n frames runs n frames.
    while (time_ + scenario_.frameSeconds * 0.5 < t)
        if (!Frame()) return false;
    return true;
}

bool ScenarioPlayer::Resolve(const ScenarioStep& s, const ScenarioPoint& p, Vector2& out) {
    if (!p.world) {
        out = p.value;
        return true;
    }
    Camera* cam = Camera::main();
    if (!cam) {
        Fail(s, "a world point needs a camera, and there is none");
        return false;
    }
    out = cam->WorldToScreenPoint(p.value);
    return true;
}

bool ScenarioPlayer::Push(int id, PointerPhase phase, Vector2 screen) {
    Input::PushPointer({id, phase, screen});
    lastPoint_[id] = screen;
    return Frame();
}

bool ScenarioPlayer::RunStep(const ScenarioStep& s) {
    using K = ScenarioStep::Kind;
    if (s.time >= 0 && !WaitUntil(s.time)) return false;
    Vector2 a, b;
    switch (s.kind) {
        case K::Wait:
            return WaitUntil(time_ + s.seconds);
        case K::Frames:
            for (int i = 0; i < s.frames; ++i)
                if (!Frame()) return false;
            return true;
        case K::Down:
        case K::Move:
            if (!Resolve(s, s.point, a)) return true;
            return Push(s.pointerId, s.kind == K::Down ? PointerPhase::Down : PointerPhase::Move, a);
        case K::Up:
            if (s.hasPoint && !Resolve(s, s.point, a)) return true;
            if (!s.hasPoint) a = lastPoint_[s.pointerId];
            return Push(s.pointerId, PointerPhase::Up, a);
        case K::Tap:
            if (!Resolve(s, s.point, a)) return true;
            return Push(s.pointerId, PointerPhase::Down, a) && Push(s.pointerId, PointerPhase::Up, a);
        case K::Drag: {
            // Both ends are resolved before the first frame, so a camera that moves during the
            // drag does not bend its path.
            if (!Resolve(s, s.point, a) || !Resolve(s, s.to, b)) return true;
            if (!Push(s.pointerId, PointerPhase::Down, a)) return false;
            // 0.5 s at 1/60 s per frame gives 30 moves, the first a thirtieth of the way and the
            // last at b; with press and release the drag takes 32 frames. The minimum of 1 keeps
            // the division by steps valid for a drag of 0 s.
            int steps = std::max(1, int(std::lround(s.seconds / scenario_.frameSeconds)));
            for (int i = 1; i <= steps; ++i)
                if (!Push(s.pointerId, PointerPhase::Move, Vector2::Lerp(a, b, float(i) / steps)))
                    return false;
            return Push(s.pointerId, PointerPhase::Up, b);
        }
        case K::Key:
            for (Key m : s.modifiers) Input::PushKey(m, true);
            Input::PushKey(s.key, true);
            if (!Frame()) return false;
            // The key goes up before its modifiers, the reverse of the press, where they went down
            // first.
            Input::PushKey(s.key, false);
            for (Key m : s.modifiers) Input::PushKey(m, false);
            return Frame();
        case K::Screenshot: {
            std::error_code ec;
            std::filesystem::path parent = std::filesystem::path(s.text).parent_path();
            // ec keeps this from throwing. It is not looked at afterwards, so the step's outcome
            // rests on the screenshot function alone.
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            std::string err;
            if (screenshot_ && screenshot_(s.text, s.width, s.height, &err))
                shots_.push_back(s.text);
            else
                Fail(s, err.empty() ? "no screenshot function" : err);
            return true;
        }
        case K::Call: {
            auto it = calls_.find(s.text);
            if (it == calls_.end()) {
                Fail(s, "no check named '" + s.text + "' is registered");
                return true;
            }
            std::string err;
            if (!it->second(s.argument, &err)) Fail(s, "'" + s.text + "' failed: " + err);
            return true;
        }
    }
    return true;
}

bool ScenarioPlayer::Run() {
    if (scenario_.hasSeed) Random::InitState(scenario_.seed);
    for (const ScenarioStep& s : scenario_.steps)
        if (!RunStep(s)) {
            Log::Info("scenario: the app quit at " + s.where);
            break;
        }
    // An early quit is not a failure by itself: the result is still true if no step failed, and
    // quitEarly() tells the two apart.
    return errors_.empty();
}

}  // namespace engine
