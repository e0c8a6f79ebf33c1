/*
 * Passes each call on a sequence handle to the shared SequenceCore. A builder picks the time, from
 * End(), lastInsert, the caller or zero, and the core checks and stores the item. With an empty
 * handle nothing is stored, and the handle is returned either way so calls chain.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::seq() const {
    return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = seq()) s->AddChild(tween.shared(), s->End());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = seq()) s->AddChild(tween.shared(), s->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* s = seq()) s->AddChild(tween.shared(), atSeconds);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    auto* s = seq();
    if (!s || !tween.core() || tween.core()->nested || tween.core()->HasStarted()) {
        if (s) s->AddChild(tween.shared(), 0);  // reports why it cannot
        return *this;
    }
    if (tween.core()->loops < 0) tween.core()->loops = 1;  // as AddChild would
    // The shift comes first, or the new tween would be moved along with the rest. Prepending 0.5 s
    // moves an item at 0.2 to 0.7, then the tween goes in at 0.
    s->Shift(tween.core()->FullDuration());
    s->AddChild(tween.shared(), 0);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = seq()) {
        // Read before Extend() so that Join lands where the interval begins: with the end at 0.5,
        // a 0.2 s interval moves End() to 0.7 and lastInsert to 0.5.
        double end = s->End();
        s->Extend(end + (seconds > 0 ? seconds : 0));
        s->lastInsert = end;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = seq()) {
        s->Shift(seconds);
        s->lastInsert = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->AddCallback(std::move(fn), s->End());
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto* s = seq()) s->AddCallback(std::move(fn), atSeconds);
    return *this;
}

}  // namespace engine
