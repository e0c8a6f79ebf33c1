#pragma once
// The timeline behind a Sequence: child tweens at start times and callbacks at moments. Moving
// the timeline forward visits every start, end and callback moment in between in time order, so
// callbacks and completions fire in order even when one frame jumps over several of them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore : public TweenCore {
public:
    // False (with a warning) when the tween cannot join: it is running, already in a sequence,
    // this sequence itself, or this sequence has started.
    bool AddChild(const std::shared_ptr<TweenCore>& child, double at);
    bool AddCallback(std::function<void()> fn, double at);
    // Moves every item later by `seconds` (prepending).
    void Shift(double seconds);
    void Extend(double endTime);

    // End of the last item (the next Append goes there).
    double End() const;
    double lastInsert = 0;  // where the last item went (Join goes there too)

    bool LinksAlive() const override;
    bool References(const Object* target) const override;
    bool Contains(const TweenCore* tween) const;

protected:
    void Begin() override;
    void Render(int loop, double local) override;
    void ShowStart() override { RewindChildren(); }
    void OnLoopStart(int loop) override;

private:
    struct Child {
        std::shared_ptr<TweenCore> tween;
        double start;
    };
    struct Callback {
        std::function<void()> fn;
        double time;
    };
    bool CanAdd(const char* what) const;
    void StepTo(double prev, double at);
    void RewindChildren();

    std::vector<Child> children_;
    std::vector<Callback> callbacks_;
    double minEnd_ = 0;  // from intervals
    double shown_ = -1;  // timeline moment shown last; -1 before the first
};

}  // namespace engine::detail
