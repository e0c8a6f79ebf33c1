#pragma once
// A stand that takes a weapon thrown against it onto its hinge and, in battle mode (with no dance
// on), turns it toward the nearest enemy in a 60-degree sector in front of it and fires it on its
// own: a fan of the weapon's bullets, 10 degrees apart, every 1 / attack speed seconds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Gameplay::Roles {
class Role;
}
namespace Gameplay::Weapons {
class WeaponBase;
}

namespace Gameplay::Props {

class GunRack : public engine::Behaviour {
    TY_TYPE(GunRack)
public:
    static constexpr float kSectorAngle = 60;
    static constexpr float kFanStep = 10;
    static constexpr float kMountedDrag = 20;
    static constexpr float kLooseDrag = 1;

    // --- set in the template ---
    engine::Ref<engine::HingeJoint2D> joint;
    float targetFindInterval = 0.5f;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Looks for the enemy to aim at (none while battle is off or a dance is on).
    void FindTargetContinious();
    bool IsAttach() const { return isAttach; }
    Weapons::WeaponBase* ConnectedWeapon() const { return connectedWeapon.Get(); }
    Roles::Role* TargetRole() const { return targetRole.Get(); }

    // The directions, in degrees, of a fan of n bullets around angle a.
    static std::vector<float> FanAngles(float a, int n);

private:
    void Equip(Weapons::WeaponBase* weapon);
    void Detach();
    void Search(float step);
    void Aim();
    void Fire(float step);
    void Shoot();
    void IgnoreOwnBoard(engine::GameObject* bullet) const;
    struct WeaponShot {
        float damage, speed, explosionRadius;
    };
    // Starts one pooled bullet from the muzzle in that direction; false when the object is no
    // bullet (it is skipped).
    static bool LaunchBullet(engine::GameObject* bullet, const WeaponShot& shot, engine::Vector3 from,
                             float degrees);

    float targetFindTimer = 0;
    float fireTimer = 0;
    engine::Ref<Weapons::WeaponBase> connectedWeapon;
    engine::Ref<engine::Rigidbody2D> weaponRb;
    engine::Ref<engine::Rigidbody2D> rackRb;
    engine::Ref<Roles::Role> targetRole;
    bool isAttach = false;
};

}  // namespace Gameplay::Props
