#pragma once
// On a skeletal-animation effect template: plays its animation once each time the object is
// enabled and gives the object back to the pool when an animation completes. Without a pool the
// object is destroyed, so an effect never lingers.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/fx/SkeletonAnimation.h"

namespace Gameplay::Components {

class SkeletalAnimationAutoReturn : public engine::Behaviour {
    TY_TYPE(SkeletalAnimationAutoReturn)
public:
    std::string animationName;  // empty: what the track already plays
    int trackIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Logs what each track 0..9 plays (the lines of TrackLines, a warning without an animation).
    void DebugTracks() const;
    // The heading and one line per track in use; empty without an animation.
    std::vector<std::string> TrackLines() const;

private:
    void OnAnimationComplete();

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    int completeListener_ = -1;
};

}  // namespace Gameplay::Components
