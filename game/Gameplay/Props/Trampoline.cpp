/*
 * Launches bodies that enter the trigger, on one of two paths. Plain items have only the touching
 * body launched, while a character goes through AlreadyBounced and then LaunchRole, which handles
 * all its parts. The list of recent launches is what ties together the separate trigger events of
 * one character's limbs. Feedback runs only after a real launch.
 */
#include "game/Gameplay/Props/Trampoline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Gameplay/Roles/Role.h"

namespace Gameplay::Props {

using Core::Data::ItemCategory;
using Core::Data::ItemInfo;
using Roles::ROLE_BODY_PART_TYPE;

TY_REGISTER(Trampoline) {
    type.Base<engine::Behaviour>();
    type.Field("baseBounceVelocity", &Trampoline::baseBounceVelocity);
    type.Field("roleBounceVelocity", &Trampoline::roleBounceVelocity);
    type.Field("spriteTransform", &Trampoline::spriteTransform);
    type.Field("audioSource", &Trampoline::audioSource);
}

void Trampoline::OnTriggerEnter2D(engine::Collider2D* other) {
    // Another trigger (a wind zone, a portal) overlapping this one is not something falling in.
    if (!other || other->isTrigger()) return;
    engine::Rigidbody2D* rb = other->attachedRigidbody();
    if (!rb || rb->gameObject() == gameObject()) return;
    const ItemInfo* info = rb->GetComponentInParent<ItemInfo>(true);
    if (!info || info->category == ItemCategory::Block || info->category == ItemCategory::Clothing) return;

    engine::Vector3 up3 = transform()->up();
    engine::Vector2 up{up3.x, up3.y};
    if (info->category == ItemCategory::Character) {
        Roles::Role* role = info->GetComponent<Roles::Role>();
        if (!role) return;
        // This check also records the character, so it comes last, directly before the launch.
        if (AlreadyBounced(role)) return;
        LaunchRole(role, up);
    } else {
        // Stopping the body first makes the launch independent of its falling speed. The impulse
        // is mass times speed: a mass of 2 at 15 takes 30 and leaves at 15.
        rb->SetVelocity({0, 0});
        rb->AddForce(up * (rb->mass() * baseBounceVelocity), engine::ForceMode2D::Impulse);
    }
    Feedback();
}

bool Trampoline::AlreadyBounced(Roles::Role* role) {
    const double now = engine::Time::timeAsDouble();
    // Expired entries and those whose character is gone are dropped on each call, which keeps the
    // list short.
    std::erase_if(recent,
                  [now](const RecentBounce& r) { return !r.role || now - r.time > kRoleBounceWindow; });
    // A repeated touch does not renew the time. After a launch at 10.0, a limb at 10.2 is ignored,
    // and one at 10.3 launches the character again.
    for (const RecentBounce& r : recent)
        if (r.role.Get() == role) return true;
    recent.push_back({engine::Ref<Roles::Role>(role), now});
    return false;
}

// The whole character takes the impulse of its total mass: each attached part is stopped and
// given its share, so the character leaves at the launch speed however many limbs touched.
void Trampoline::LaunchRole(Roles::Role* role, engine::Vector2 up) {
    static constexpr ROLE_BODY_PART_TYPE kParts[] = {
        ROLE_BODY_PART_TYPE::HEAD,       ROLE_BODY_PART_TYPE::BODY,     ROLE_BODY_PART_TYPE::LEFT_HAND,
        ROLE_BODY_PART_TYPE::RIGHT_HAND, ROLE_BODY_PART_TYPE::LEFT_LEG, ROLE_BODY_PART_TYPE::RIGHT_LEG};
    for (ROLE_BODY_PART_TYPE type : kParts) {
        engine::Rigidbody2D* part = role->GetPartRb(type);
        // A part without a body is skipped and the rest still launch.
        if (!part) continue;
        part->SetVelocity({0, 0});
        // Dividing out the mass leaves gravityScale times roleBounceVelocity, so a part with
        // gravity scale 1 leaves at 11 by default.
        part->AddForce(up * (part->mass() * part->gravityScale() * roleBounceVelocity),
                       engine::ForceMode2D::Impulse);
    }
}

void Trampoline::Feedback() {
    if (engine::Transform* sprite = spriteTransform.Get()) {
        // A punch still running is killed and the scale reset, otherwise quick bounces would start
        // from a half-squashed mat. The new punch widens x by 0.1 and flattens y by 0.2.
        engine::Tweens::Kill(sprite);
        sprite->SetLocalScale({1, 1, 1});
        engine::DOPunchScale(sprite, {0.1f, -0.2f, 0}, 0.1f, 10, 1);
    }
    engine::AudioSource* source = audioSource.Get();
    Core::Managers::AudioManager* audio = Core::Managers::AudioManager::Instance();
    if (source && audio) source->PlayOneShot(audio->GetSFX(Core::Data::AudioName::Bounce));
}

}  // namespace Gameplay::Props
