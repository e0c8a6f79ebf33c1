#pragma once
// The shared state behind a Tween handle: timing (delay, duration, loops), the objects it is
// bound to, and its callbacks. Concrete tweens say how to capture their start value and how to
// show a moment of one loop; sequences drive their children through the same entry points.
// Internal to the tween module and the modules that add tween types; game code uses Tween.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop continues from where the last one ended
};

namespace detail {

// Durations come in as floats and clocks as sums of frame times in double: two moments closer
// than this count as the same one, so a 0.2 s tween ends after ten 0.02 s frames.
inline constexpr double kTimeEpsilon = 1e-6;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings. The handle changes them; most only matter before the tween starts.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1 repeats until killed
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    EaseSettings ease;
    std::vector<Ref<Object>> links;  // the tween dies when any of these is destroyed
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    // Reads both clocks now, so that the first frame only counts time from this moment on.
    void StartClocks();
    // One frame of the runner: advances by the time passed on this tween's clock.
    void Tick(double gameNow, double realNow);
    // Moves forward to `position` (seconds since the tween was made, delay included); never
    // backwards. Fires the callbacks passed on the way.
    void GoTo(double position);
    // Stops the tween; with `complete`, first jumps to its end and fires the remaining callbacks
    // (a tween that repeats forever ends its current loop). Nothing runs once a bound object died.
    void Kill(bool complete);
    // Back to the state before the first loop (the start value is kept). Used by sequence loops
    // and Restart.
    virtual void Rewind();

    bool IsActive() const { return !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsKilled() const { return killed_; }
    bool HasStarted() const { return captured_; }
    bool paused = false;
    bool nested = false;  // owned by a sequence, not by the runner
    bool queued = false;  // in the runner's list

    double Elapsed() const { return elapsed_; }
    int CompletedLoops() const { return loop_ + (complete_ ? 1 : 0); }
    // Delay plus every loop (infinite for endless loops).
    double FullDuration() const;

    // True while every bound object (and every child's, for sequences) exists and is not being
    // destroyed.
    virtual bool LinksAlive() const;
    // True when `target` (an object, or a game object owning a bound component) is bound here.
    virtual bool References(const Object* target) const;
    // Capture the start value now and show it (a tween played "from" its end value).
    virtual void ApplyFromNow() {}
    virtual void SetRelative(bool) {}
    virtual void SetFrom(bool) {}

protected:
    // Read the start value from the target.
    virtual void Begin() {}
    // Show the state before the first loop (Rewind).
    virtual void ShowStart() { Render(0, 0); }
    // Show the moment `local` (0..duration) of loop number `loop`.
    virtual void Render(int loop, double local) = 0;
    // A new loop begins (sequences rewind their children here).
    virtual void OnLoopStart(int /*loop*/) {}
    // Runs a user callback unless a bound object is gone (then the tween dies). False once the
    // tween is no longer running.
    bool Fire(const std::function<void()>& fn);
    void EnsureCaptured();

    bool captured_ = false;

private:
    bool startFired_ = false;
    bool killed_ = false;
    bool complete_ = false;
    double elapsed_ = 0;
    int loop_ = 0;
    int finishAtLoop_ = -1;  // set by Kill(true): the loop to end on
    double lastGame_ = 0, lastReal_ = 0;
};

// True when `obj` is destroyed or about to be (itself, its game object or an ancestor).
bool IsDying(const Object* obj);

}  // namespace detail
}  // namespace engine
