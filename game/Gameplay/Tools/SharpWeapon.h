#pragma once
// A stabbing blade held on a slider joint along its length. A stab ties the joint to the body it
// pierced (hurting it by stabDamage, with a hit sound); the blade then slides in and out of it between 0 and
// stabMaxDistance, and comes out when pulled to the end of its travel hard enough, whichever way
// the blade points, or when the pierced body goes away. After a release it rests for stabCooldown.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "game/Gameplay/Tools/Tool.h"

namespace Gameplay::Tools {

class SharpWeapon : public Tool {
    TY_TYPE(SharpWeapon)
public:
    static constexpr float kReleaseSlack = 0.2f;          // short of the full travel that counts as out
    static constexpr float kReleaseForceSquared = 0.25f;  // squared pull (N²) that tears it out
    static constexpr float kStabSpeed = 4;                // speed along the blade that pierces on contact

    float stabDamage = 20;
    float stabCooldown = 0.1f;
    float stabMaxDistance = 5;
    engine::Ref<engine::SliderJoint2D> sliderJoint;  // its own (added when missing) when unset

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Pierces `target`: false while resting, already stabbing, or without a target.
    bool Stab(engine::Rigidbody2D* target);
    bool IsStabbing() const { return isStabbing; }
    float StabTimer() const { return stabTimer; }

private:
    bool ShouldRelease() const;
    void Release();

    float stabTimer = 0;
    bool isStabbing = false;
};

}  // namespace Gameplay::Tools
