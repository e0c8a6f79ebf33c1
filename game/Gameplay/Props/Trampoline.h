#pragma once
// A trampoline: anything that falls into its trigger is launched along the trampoline's up axis,
// items at baseBounceVelocity and characters at roleBounceVelocity, whatever their mass. Blocks
// and clothing pass. The mat squashes and the bounce sound plays on each launch.
//
// A character is launched whole, once per bounce: all its parts leave with the launch speed, and
// limbs of the same character that land a moment later (within kRoleBounceWindow) do not launch
// it again, so a three-limb landing flies as high as a one-limb one.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Props {

class Trampoline : public engine::Behaviour {
    TY_TYPE(Trampoline)
public:
    static constexpr float kRoleBounceWindow = 0.25f;  // game seconds that one bounce lasts

    float baseBounceVelocity = 15;
    float roleBounceVelocity = 11;
    engine::Ref<engine::Transform> spriteTransform;
    engine::Ref<engine::AudioSource> audioSource;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    // True when the character was launched within the current bounce (and remembers it if not).
    bool AlreadyBounced(Roles::Role* role);
    void LaunchRole(Roles::Role* role, engine::Vector2 up);
    void Feedback();

    struct RecentBounce {
        engine::Ref<Roles::Role> role;
        double time = 0;
    };
    std::vector<RecentBounce> recent;
};

}  // namespace Gameplay::Props
