#pragma once
// The subsystem that plays every tween of a Runtime, once per frame after Update and the
// coroutines (see Runtime.h). Made on first use; tweens created during a frame start counting
// time from the moment they were made.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

class TweenRunner final : public Subsystem {
public:
    // The runner of the current Runtime (made if needed).
    static TweenRunner& Current();

    void Update() override;

    // Starts playing a tween that nobody plays yet; it counts time from now.
    void Add(const std::shared_ptr<detail::TweenCore>& tween);

    // Kills the tweens bound to `target` (or to a component of it when it is a game object),
    // including sequences that animate it. Returns how many were killed.
    int Kill(const Object* target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    // Tweens still playing or waiting (sequences count once).
    size_t ActiveCount() const;

    // The ease new tweens get (OutQuad unless changed).
    Ease defaultEase = kDefaultEase;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
