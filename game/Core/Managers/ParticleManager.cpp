/*
 * Plays effect templates at a position, taking instances from the pool when there is one and
 * instantiating them otherwise. The PlayEffect overloads and the named effects all come down to
 * Play and differ only in the rotation, parent and scale they fill in. Awake and OnDestroy
 * maintain the single shared instance, which is null outside its lifetime, so callers test it.
 */
#include "game/Core/Managers/ParticleManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

TY_REGISTER(ParticleManager) {
    type.Base<engine::Behaviour>();
    type.Field("particleRoot", &ParticleManager::particleRoot);
    type.Field("bulletHitEnemy", &ParticleManager::bulletHitEnemy);
    type.Field("bullerHitBlock", &ParticleManager::bullerHitBlock);
    type.Field("meleeHitEnemy", &ParticleManager::meleeHitEnemy);
    type.Field("enemyDie", &ParticleManager::enemyDie);
    type.Field("generate", &ParticleManager::generate);
    type.Field("delete", &ParticleManager::deleteEffect);
}

void ParticleManager::Awake() {
    // A second manager removes itself and leaves the first one registered.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ParticleManager::OnDestroy() {
    // The check keeps a discarded duplicate from clearing the pointer to the manager still in use.
    if (instance.Get() == this) instance.Reset();
}

GameObject* ParticleManager::PlayEffect(const GameObject* prefab, Vector3 position,
                                        const Quaternion& rotation) {
    return Play(prefab, position, rotation, particleRoot.Get(), Vector3::One());
}

GameObject* ParticleManager::PlayEffect(const GameObject* prefab, Vector3 position) {
    return Play(prefab, position, Quaternion::Identity(), particleRoot.Get(), Vector3::One());
}

// A null parent is passed on as it is; it does not fall back to particleRoot.
GameObject* ParticleManager::PlayEffect(const GameObject* prefab, Vector3 position,
                                        const Quaternion& rotation, engine::Transform* parent) {
    return Play(prefab, position, rotation, parent, Vector3::One());
}

GameObject* ParticleManager::PlayEffect(const GameObject* prefab, Vector3 position,
                                        const Quaternion& rotation, Vector3 scale) {
    return Play(prefab, position, rotation, particleRoot.Get(), scale);
}

GameObject* ParticleManager::Play(const GameObject* prefab, Vector3 position, const Quaternion& rotation,
                                  engine::Transform* parent, Vector3 scale) {
    // The named effects pass their template fields unchecked, so an unassigned one ends here with
    // a warning and no effect.
    if (!prefab) {
        Utils::GameLogger::Warning("[ParticleManager] 预制体为空，无法播放特效");
        return nullptr;
    }
    PoolManager* pool = PoolManager::Instance();
    // The pool is given only the template, so the pose, scale and parent have to be applied
    // afterwards. A freshly instantiated effect goes through the same steps.
    GameObject* effect = pool ? pool->Get(prefab) : engine::Instantiate(prefab, position, rotation, parent);
    engine::Transform* t = effect->transform();
    t->SetPositionAndRotation(position, rotation);
    // Written on every play, so a reused instance does not keep the scale of its previous use.
    t->SetLocalScale(scale);
    // Without a parent, a pooled effect stays wherever the pool keeps it.
    if (parent) t->SetParent(parent, true);
    return effect;
}

// The named effects drop the returned instance; a caller that needs to hold on to the effect uses
// PlayEffect.
void ParticleManager::PlayBulletHitEnemy(Vector3 position, const Quaternion& rotation) {
    PlayEffect(bulletHitEnemy.Get(), position, rotation);
}

void ParticleManager::PlayBulletHitBlock(Vector3 position, const Quaternion& rotation) {
    PlayEffect(bullerHitBlock.Get(), position, rotation);
}

void ParticleManager::PlayMeleeHitEnemy(Vector3 position, const Quaternion& rotation) {
    PlayEffect(meleeHitEnemy.Get(), position, rotation);
}

// This effect and the two below take no direction and play with the identity rotation.
void ParticleManager::PlayEnemyDie(Vector3 position) {
    PlayEffect(enemyDie.Get(), position);
}
void ParticleManager::PlayGenerate(Vector3 position) {
    PlayEffect(generate.Get(), position);
}
void ParticleManager::PlayDelete(Vector3 position) {
    PlayEffect(deleteEffect.Get(), position);
}

}  // namespace Core::Managers
