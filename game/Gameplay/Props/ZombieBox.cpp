/*
 * Runs a small state machine from Update: knocking, door opening, releasing. KnockTick counts
 * knocks until OpenDoor starts the swing, and OnDoorOpen switches over to ReleaseTick. Two flags
 * hold the state: isOpenDoor is true while the door is still swinging, isDoorOpen once it has
 * finished. The side chosen at the last knock stays in isRight and decides where zombies appear
 * and walk to.
 */
#include "game/Gameplay/Props/ZombieBox.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/SpawnHooks.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Utils/GameLogger.h"
#include "game/native/AdManager.h"

namespace Gameplay::Props {

using Core::Data::AudioName;
using Roles::RoleManager;
using Utils::GameLogger;

TY_REGISTER(ZombieBox) {
    type.Base<engine::Behaviour>();
    type.Field("audioSource", &ZombieBox::audioSource);
    type.Field("doorRight", &ZombieBox::doorRight);
    type.Field("doorLeft", &ZombieBox::doorLeft);
    type.Field("zombieSpawnPointRight", &ZombieBox::zombieSpawnPointRight);
    type.Field("zombieSpawnPointLeft", &ZombieBox::zombieSpawnPointLeft);
    type.Field("zombieTargetPointRight", &ZombieBox::zombieTargetPointRight);
    type.Field("zombieTargetPointLeft", &ZombieBox::zombieTargetPointLeft);
    type.Field("GenerateZombieInterval", &ZombieBox::GenerateZombieInterval);
    type.Field("GenerateZombieMaxCount", &ZombieBox::GenerateZombieMaxCount);
    type.Field("KnockCountNeed", &ZombieBox::KnockCountNeed);
    type.Field("KnockInterval", &ZombieBox::KnockInterval);
}

namespace {

// Hides a door edge-on (turned a quarter about its own vertical axis).
void HideDoor(engine::GameObject* door, float yDegrees) {
    if (!door) return;
    door->transform()->SetLocalEulerAngles({0, yDegrees, 0});
    door->SetActive(false);
}

}  // namespace

void ZombieBox::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::Collider2D>();
    if (engine::GameObject* door = doorRight.Get()) {
        doorRightRb = door->GetComponent<engine::Rigidbody2D>();
        doorRightCol = door->GetComponent<engine::Collider2D>();
    }
    if (engine::GameObject* door = doorLeft.Get()) {
        doorLeftRb = door->GetComponent<engine::Rigidbody2D>();
        doorLeftCol = door->GetComponent<engine::Collider2D>();
    }
    // The doors start turned edge-on and inactive; OpenDoor later turns one of them back to zero.
    HideDoor(doorRight.Get(), -90);
    HideDoor(doorLeft.Get(), 90);
    // A door swings right against the box, so collisions between them are ignored to keep them
    // from shoving each other.
    if (col && doorRightCol) engine::Physics2D::IgnoreCollision(col.Get(), doorRightCol.Get());
    if (col && doorLeftCol) engine::Physics2D::IgnoreCollision(col.Get(), doorLeftCol.Get());
}

void ZombieBox::Update() {
    // While the door swings neither timer runs, and the tween's completion moves the box on.
    if (isOpenDoor) return;
    const float dt = engine::Time::deltaTime();
    if (isDoorOpen)
        ReleaseTick(dt);
    else
        KnockTick(dt);
}

void ZombieBox::KnockTick(float dt) {
    knockDoorTimer += dt;
    if (knockDoorTimer < KnockInterval) return;
    // The timer restarts before the checks below, so a failed attempt also waits a full
    // KnockInterval. With the defaults and a player near throughout, the sixth knock falls at
    // about 12 s.
    knockDoorTimer = 0;
    RoleManager& roles = RoleManager::Instance();
    // Outside battle the target is dropped but knockCount stays, so knocking later resumes where
    // it stopped.
    if (!roles.BattleOn()) {
        targetPlayer = nullptr;
        return;
    }
    if (isOpenDoor) return;
    const engine::Vector3 p = transform()->position();
    targetPlayer = roles.GetNearestPlayer({p.x, p.y}, kPlayerRadius);
    Roles::Role* player = targetPlayer.Get();
    if (!player || isDoorOpen) return;
    // The player's side is judged by body position at this knock, and only the opening knock's
    // side has an effect.
    Knock(player->GetBodyPosition().x > p.x);
}

void ZombieBox::Knock(bool right) {
    if (isDoorOpen) return;
    const int k = knockCount;
    knockCount = k + 1;
    // With KnockCountNeed 6, knock 1 plays Bang1, knock 2 Bang2, knocks 3 to 5 Bang3 and knock 6
    // OpenDoor.
    if (k == 0)
        PlayOneShot(AudioName::Bang1);
    else if (k == 1)
        PlayOneShot(AudioName::Bang2);
    else if (knockCount < KnockCountNeed)
        PlayOneShot(AudioName::Bang3);
    else
        PlayOneShot(AudioName::OpenDoor);
    GameLogger::Debug("KnockDoor: " + std::to_string(knockCount));
    if (auto* ads = native::AdManager::Instance()) ads->Vibrate(0);
    if (knockCount < KnockCountNeed) {
        PlayOneShot(AudioName::Click);
        return;
    }
    // Testing for equality lets just one knock start the opening.
    if (knockCount == KnockCountNeed) OpenDoor(right);
}

void ZombieBox::OpenDoor(bool right) {
    isRight = right;
    engine::GameObject* door = right ? doorRight.Get() : doorLeft.Get();
    PlayOneShot(AudioName::Boom);
    // Set before the door is looked at, so that Update pauses from this frame on.
    isOpenDoor = true;
    // Without a door object there is nothing to swing, so the box counts as open at once and
    // zombies still come out.
    if (!door) {
        OnDoorOpen();
        return;
    }
    door->SetActive(true);
    // A puff where the door bursts out.
    if (auto* fx = Core::Managers::ParticleManager::Instance())
        fx->PlayGenerate(transform()->position() + engine::Vector3{right ? 0.5f : -0.5f, 0, 0});
    // The completion callback uses this box, so the tween is bound to it and cannot outlive it.
    doorTween =
        engine::DOLocalRotate(door->transform(), {0, 0, 0}, kDoorOpenSeconds).BindTo(this).OnComplete([this] {
            OnDoorOpen();
        });
}

void ZombieBox::OnDoorOpen() {
    isDoorOpen = true;
    isOpenDoor = false;
    // The first zombie does not wait for the timer. With an interval of 5, releases follow at
    // about 0, 5 and 10 s after opening.
    GenerateZombie();
}

void ZombieBox::ReleaseTick(float dt) {
    if (zombieCount >= GenerateZombieMaxCount) return;
    generateZombieTimer += dt;
    if (generateZombieTimer < GenerateZombieInterval) return;
    generateZombieTimer = 0;
    GenerateZombie();
}

void ZombieBox::GenerateZombie() {
    // The limit is checked again here because OnDoorOpen calls this directly, without passing
    // through ReleaseTick.
    if (zombieCount >= GenerateZombieMaxCount) return;
    // The same number also limits all characters in the world. A release refused here is not
    // counted and gets another try after the next interval.
    if (RoleManager::Instance().AllRoleCount() >= GenerateZombieMaxCount) return;
    ++zombieCount;
    GameLogger::Debug("GenerateZombie: " + std::to_string(zombieCount));
    PlayOneShot(AudioName::Growl);
    engine::Transform* spawn = isRight ? zombieSpawnPointRight.Get() : zombieSpawnPointLeft.Get();
    engine::Transform* target = isRight ? zombieTargetPointRight.Get() : zombieTargetPointLeft.Get();
    auto& pickZombie = Core::Managers::SpawnHooks::Get().randomZombie;
    // The zombie to spawn comes from a hook; when none is set there is nothing to spawn.
    engine::GameObject* zombie = pickZombie ? pickZombie() : nullptr;
    auto* spawner = Core::Managers::ObjectSpawner::Instance();
    if (!zombie || !spawner) return;
    // Without a spawn point for this side, the zombie appears at the box itself.
    const engine::Vector3 at = spawn ? spawn->position() : transform()->position();
    // The walk order is given only if spawning returned a character and this side has a target
    // point.
    if (Roles::Role* role = spawner->SpawnZombie(zombie, at))
        if (target) role->MoveTo(target->position());
}

void ZombieBox::PlayOneShot(AudioName name) {
    engine::AudioSource* source = audioSource.Get();
    auto* audio = Core::Managers::AudioManager::Instance();
    if (!source || !audio) return;
    source->group = engine::AudioGroup::Effects;
    if (auto clip = audio->GetSFX(name)) source->PlayOneShot(clip);
}

}  // namespace Gameplay::Props
