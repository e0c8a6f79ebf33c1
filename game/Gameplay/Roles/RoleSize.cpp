// Role: size changes, the glide, physics on and off, and the factors by which size scales damage,
// defence, reach and force. One animation at a time: a size change or a glide sets isScaling for
// its length, switches the parts' simulation off and drives the role's transform; the others wait
// for it to end instead of fighting over simulation and scale.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"

namespace Gameplay::Roles {

namespace {

constexpr ROLE_BODY_PART_TYPE kParts[] = {ROLE_BODY_PART_TYPE::HEAD,      ROLE_BODY_PART_TYPE::BODY,
                                          ROLE_BODY_PART_TYPE::LEFT_HAND, ROLE_BODY_PART_TYPE::RIGHT_HAND,
                                          ROLE_BODY_PART_TYPE::LEFT_LEG,  ROLE_BODY_PART_TYPE::RIGHT_LEG};

void PlayBigger() {
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(Core::Data::AudioName::Bigger);
}

}  // namespace

float Role::GetScaleDamageFactor() const {
    float s = currentScale;
    return s <= 1 ? s : s * s;
}

float Role::GetScaleDefenseFactor() const {
    float s = currentScale;
    return s <= 1 ? 2 - s : 1 / (s * s);
}

float Role::GetScaleAttackRangeFactor() const {
    return currentScale;
}

float Role::GetScaleForceFactor() const {
    float s = currentScale;
    return s <= 1 ? s : 1 / s;
}

void Role::KillRigidbody() {
    for (ROLE_BODY_PART_TYPE t : kParts)
        if (engine::Rigidbody2D* rb = GetPartRb(t)) rb->SetSimulated(false);
}

void Role::ResetRigidbody() {
    for (ROLE_BODY_PART_TYPE t : kParts)
        if (engine::Rigidbody2D* rb = GetPartRb(t)) rb->SetSimulated(true);
}

void Role::FinishScaling() {
    ResetRigidbody();
    isScaling = false;
}

// The root stays where the role was spawned while its parts wander off with the physics; moving it
// onto the body first makes a scale grow the role about itself and a glide end where it was sent.
void Role::CentreOnBody() {
    engine::Vector2 body = GetBodyPosition();
    engine::Vector3 root = transform()->position();
    engine::Vector3 delta{body.x - root.x, body.y - root.y, 0};
    if (delta.x == 0 && delta.y == 0) return;
    std::vector<engine::Transform*> children = transform()->children();
    std::vector<engine::Vector3> poses;
    for (engine::Transform* c : children) poses.push_back(c->position());
    transform()->SetPosition(root + delta);
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetPosition(poses[i]);
}

void Role::Bigger() {
    if (currentScale >= maxScale || isScaling) return;
    isScaling = true;
    currentScale = std::min(currentScale < 1 ? currentScale + 0.25f : currentScale + 1, maxScale);
    PlayBigger();
    KillRigidbody();
    CentreOnBody();
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    engine::Tweens::NewSequence(this)
        .Append(engine::DOMove(t, {p.x, p.y + 3, 0}, 0.15f))
        .Append(engine::DOScale(t, originalScale * currentScale, 0.25f))
        .AppendCallback([this] { FinishScaling(); });
}

void Role::Smaller() {
    if (currentScale <= minScale || isScaling) return;
    isScaling = true;
    currentScale = std::max(currentScale > 1 ? currentScale - 1 : currentScale - 0.25f, minScale);
    PlayBigger();
    KillRigidbody();
    CentreOnBody();
    engine::DOScale(transform(), originalScale * currentScale, 0.25f).BindTo(this).OnComplete([this] {
        FinishScaling();
    });
}

void Role::BigHead() {
    RoleBodyPart* head = GetPart(ROLE_BODY_PART_TYPE::HEAD);
    if (!head || isScaling || head->transform()->localScale().x > 1) return;
    isScaling = true;
    PlayBigger();
    KillRigidbody();
    engine::DOScale(head->transform(), engine::Vector3{2, 2, 2}, 0.25f).BindTo(this).OnComplete([this] {
        FinishScaling();
    });
}

void Role::MoveTo(engine::Vector3 targetPosition) {
    if (isScaling) return;
    isScaling = true;
    KillRigidbody();
    CentreOnBody();
    engine::DOMove(transform(), targetPosition, 0.5f).BindTo(this).OnComplete([this] { FinishScaling(); });
}

}  // namespace Gameplay::Roles
