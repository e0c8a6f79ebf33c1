#pragma once
// Breaks a damageable item when it dies: its break sound, then either its break effect or debris
// pieces that fly away from the hit and disappear after a while, then the item itself goes.
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Gameplay::Components {

class DamageableItem;

class DestructibleItem : public engine::Behaviour {
    TY_TYPE(DestructibleItem)
public:
    engine::TemplateRef breakEffect;  // when set, no debris is made
    engine::AssetRef<engine::AudioClip> breakSound;
    engine::TemplateRef debrisPrefab;  // one piece (copied debrisCount times) or a container of pieces
    int debrisCount = 3;
    float debrisExplosionForce = 2;
    float debrisLifetime = 10;  // seconds; 0 keeps the pieces
    float minScale = 0.5f;
    float maxScale = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The death handler: sound, effect or debris, then the item is destroyed.
    virtual void OnItemDeath();

protected:
    void SpawnDebris(engine::Vector3 position, const engine::Quaternion& rotation, engine::Transform* parent);
    // Velocity, push and lifetime of one piece placed `offset` from the item.
    void SetupPiece(engine::GameObject* piece, engine::Vector2 offset);

    engine::Ref<DamageableItem> damageable;

private:
    engine::ListenerId deathListener;
};

}  // namespace Gameplay::Components
