/*
 * Listens for the death of the DamageableItem on the same object and replaces the item with an
 * effect or with moving debris. Awake finds that component, and OnEnable and OnDisable add and
 * remove the listener, so a disabled item doesn't break. On death, OnItemDeath plays the sound and
 * spawns the replacement, with SetupPiece taking each piece's motion from the dying body and the
 * last recorded hit. The item is destroyed last, since its transform and body are read until then.
 */
#include "game/Gameplay/Components/DestructibleItem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakCall.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Components/DamageableItem.h"

namespace Gameplay::Components {

using engine::Vector2;
using engine::Vector3;

TY_REGISTER(DestructibleItem) {
    type.Base<engine::Behaviour>();
    type.Field("breakEffect", &DestructibleItem::breakEffect);
    type.Field("breakSound", &DestructibleItem::breakSound);
    type.Field("debrisPrefab", &DestructibleItem::debrisPrefab);
    type.Field("debrisCount", &DestructibleItem::debrisCount);
    type.Field("debrisExplosionForce", &DestructibleItem::debrisExplosionForce);
    type.Field("debrisLifetime", &DestructibleItem::debrisLifetime);
    type.Field("minScale", &DestructibleItem::minScale);
    type.Field("maxScale", &DestructibleItem::maxScale);
}

namespace {

constexpr float kTiny = 1e-10f;

// A random point at or very near the circle's centre gives no usable direction, so straight up
// stands in for it.
Vector2 RandomDirection() {
    Vector2 d = engine::Random::insideUnitCircle().Normalized();
    return d.SqrMagnitude() < kTiny ? Vector2{0, 1} : d;
}

}  // namespace

void DestructibleItem::Awake() {
    damageable = GetComponent<DamageableItem>();
}

void DestructibleItem::OnEnable() {
    // The id returned here is what OnDisable needs to remove this same listener, so it is kept
    // until then.
    if (DamageableItem* d = damageable.Get())
        deathListener = d->OnDeath.AddListener(engine::WeakCall(this, &DestructibleItem::OnItemDeath));
}

void DestructibleItem::OnDisable() {
    if (DamageableItem* d = damageable.Get()) d->OnDeath.RemoveListener(deathListener);
    deathListener = {};
}

void DestructibleItem::OnItemDeath() {
    engine::Transform* t = transform();
    const Vector3 position = t->position();
    const engine::Quaternion rotation = t->rotation();
    auto* audio = Core::Managers::AudioManager::Instance();
    // Only an audio manager that reports muted effects silences the sound; with no manager it
    // still plays.
    if (auto clip = breakSound.Get(); clip && !(audio && audio->IsSFXMuted()))
        engine::AudioSource::PlayClipAtPoint(clip, position, 1);
    // The effect goes under the spawner's container when there is one, while debris stays under
    // the item's own parent.
    if (const engine::GameObject* effect = breakEffect.Get()) {
        auto* spawner = Core::Managers::ObjectSpawner::Instance();
        engine::Instantiate(effect, position, rotation, spawner ? spawner->OtherContainer() : nullptr);
    } else if (debrisPrefab.Get()) {
        SpawnDebris(position, rotation, t->parent());
    }
    engine::Object::Destroy(gameObject());
}

void DestructibleItem::SpawnDebris(Vector3 position, const engine::Quaternion& rotation,
                                   engine::Transform* parent) {
    const engine::GameObject* prefab = debrisPrefab.Get();
    engine::GameObject* first = engine::Instantiate(prefab, position, rotation, parent);
    // The first copy shows which kind of prefab this is. Without children it is a single piece and
    // serves as piece 1, so only debrisCount - 1 more copies are made; a debrisCount of zero or
    // less still leaves that one piece.
    if (first->ChildCount() == 0) {
        const int n = std::max(1, debrisCount);
        for (int k = 1; k <= n; ++k) {
            const Vector2 offset = engine::Random::insideUnitCircle() * 0.5f;
            engine::GameObject* piece =
                k == 1 ? first
                       : engine::Instantiate(prefab, {position.x + offset.x, position.y + offset.y, 0},
                                             rotation, parent);
            SetupPiece(piece, offset);
            // One factor for all three axes varies the size of a piece without distorting its
            // shape.
            const float factor = engine::Random::Range(minScale, maxScale);
            Vector3 s = piece->transform()->localScale();
            piece->transform()->SetLocalScale({s.x * factor, s.y * factor, s.z * factor});
        }
        return;
    }
    // The children are listed first because SetParent takes them out of the container, which would
    // upset a loop over its live child list. Once moved out, they survive the destruction of the
    // empty container below.
    std::vector<engine::GameObject*> pieces;
    for (size_t i = 0; i < first->ChildCount(); ++i) pieces.push_back(first->ChildObject(i));
    for (engine::GameObject* piece : pieces) {
        piece->transform()->SetParent(parent, true);
        SetupPiece(piece, {0, 0});
    }
    engine::Object::Destroy(first);
}

void DestructibleItem::SetupPiece(engine::GameObject* piece, Vector2 offset) {
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    float force = debrisExplosionForce;
    Vector2 point = transform()->position();
    DamageableItem* d = damageable.Get();
    if (engine::Rigidbody2D* own = d ? d->Body() : GetComponent<engine::Rigidbody2D>()) {
        // Pieces take over the item's motion, so the debris of a moving item carries on with it
        // before the push is added.
        body->SetVelocity(own->velocity());
        body->SetAngularVelocity(own->angularVelocity());
    }
    Vector2 dir;
    // A hit point of practically zero length is read as no recorded hit. The piece then flies
    // along its offset, or in a random direction when the offset is zero, as it is for pieces from
    // a container.
    if (!d || d->LastHitPoint().SqrMagnitude() < kTiny) {
        dir = offset.SqrMagnitude() < kTiny ? RandomDirection() : offset.Normalized();
    } else {
        point = d->LastHitPoint();
        Vector2 p = piece->transform()->position();
        if (offset.SqrMagnitude() >= kTiny) p += offset;
        dir = (p - point).Normalized();
        if (d->LastHitForce().SqrMagnitude() >= kTiny) {
            // The direction away from the hit counts twice as much as the direction of the blow.
            // With dir (1, 0) and a force of (0, 12) the sum (1, 0.5) becomes about (0.89, 0.45).
            // The blow's strength is split over debrisCount, so with 3 pieces each gets a push of
            // 4 instead of debrisExplosionForce.
            dir = (dir + d->LastHitForce().Normalized() * 0.5f).Normalized();
            force = d->LastHitForce().Magnitude() / static_cast<float>(std::max(1, debrisCount));
        }
    }
    if (point.SqrMagnitude() < kTiny) {
        body->AddForce(dir * force, engine::ForceMode2D::Impulse);
        body->AddTorque(engine::Random::Range(-5.0f, 5.0f), engine::ForceMode2D::Impulse);
    } else {
        // A push whose line misses the piece's centre of mass also spins it, so no separate torque
        // is added in this branch.
        body->AddForceAtPosition(dir * force, point, engine::ForceMode2D::Impulse);
    }
    if (debrisLifetime > 0) engine::Object::Destroy(piece, debrisLifetime);
}

}  // namespace Gameplay::Components
