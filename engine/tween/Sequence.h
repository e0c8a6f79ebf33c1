#pragma once
// Sequence: tweens and callbacks on one timeline, played as one tween. Build it before it starts
// (the frame after it was made):
//
//   auto seq = engine::Tweens::NewSequence(this);
//   seq.Append(engine::DOScale(t, 1.3f, 0.1f)).Append(engine::DOScale(t, 1.0f, 0.1f))
//      .Join(engine::DOLocalMoveY(t, 0, 0.1f)).AppendCallback([this] { Land(); });
//
// Append puts an item at the end; Join at the start of the item added last (tween, callback or
// interval); Insert at a given time. The timeline itself runs linearly (its ease is not used);
// its loops restart from the beginning (Yoyo plays as Restart). A sequence dies when its owner
// or the target of any of its tweens is destroyed.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    // Puts the tween at the start, moving everything else later.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    detail::SequenceCore* seq() const;
};

}  // namespace engine
