#pragma once
// A crate with zombies inside. In battle mode, with a player character within 50 units, it knocks
// every KnockInterval seconds (Bang1, Bang2, then Bang3, each with a click); the knock that
// reaches KnockCountNeed bursts the door on the player's side open (OpenDoor and Boom, the door
// swinging from edge-on to flat in 0.5 s), and from then on it releases a zombie at once and one
// every GenerateZombieInterval seconds, each walking to its side's target point first, up to
// GenerateZombieMaxCount of its own and never while the world holds that many characters. Its
// sounds play on its own source, in the effects group. The door tween dies with the box.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/Core/Data/AudioName.h"

namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Props {

class ZombieBox : public engine::Behaviour {
    TY_TYPE(ZombieBox)
public:
    static constexpr float kPlayerRadius = 50;
    static constexpr float kDoorOpenSeconds = 0.5f;

    // --- set in the template ---
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> doorRight, doorLeft;
    engine::Ref<engine::Transform> zombieSpawnPointRight, zombieSpawnPointLeft;
    engine::Ref<engine::Transform> zombieTargetPointRight, zombieTargetPointLeft;
    float GenerateZombieInterval = 5;
    int GenerateZombieMaxCount = 120;
    int KnockCountNeed = 6;
    float KnockInterval = 2;

    void Awake() override;
    void Update() override;

    int KnockCount() const { return knockCount; }
    int ZombieCount() const { return zombieCount; }
    bool IsDoorOpen() const { return isDoorOpen; }
    bool IsOpeningDoor() const { return isOpenDoor; }
    bool IsRight() const { return isRight; }

private:
    void KnockTick(float dt);
    void Knock(bool right);
    void OpenDoor(bool right);
    void OnDoorOpen();
    void ReleaseTick(float dt);
    void GenerateZombie();
    void PlayOneShot(Core::Data::AudioName name);

    engine::Ref<engine::Rigidbody2D> rb, doorRightRb, doorLeftRb;
    engine::Ref<engine::Collider2D> col, doorRightCol, doorLeftCol;
    engine::Ref<Roles::Role> targetPlayer;
    float knockDoorTimer = 0;
    float generateZombieTimer = 0;
    int knockCount = 0;
    int zombieCount = 0;
    bool isDoorOpen = false;
    bool isOpenDoor = false;
    bool isRight = true;
    engine::Tween doorTween;
};

}  // namespace Gameplay::Props
