#pragma once
// The one place gameplay plays a visual effect at a position. Effects come from the object pool when
// there is one (their template carries an auto-return component that gives them back when done),
// else they are instantiated. Played effects go under particleRoot when it is set. Lives with the
// game scene; one instance.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math3D.h"
#include "engine/core/Ref.h"

namespace Core::Managers {

class ParticleManager : public engine::Behaviour {
    TY_TYPE(ParticleManager)
public:
    static ParticleManager* Instance() { return instance.Get(); }

    engine::Ref<engine::Transform> particleRoot;  // may be unset
    engine::TemplateRef bulletHitEnemy;
    engine::TemplateRef bullerHitBlock;  // spelled so
    engine::TemplateRef meleeHitEnemy;
    engine::TemplateRef enemyDie;
    engine::TemplateRef generate;
    engine::TemplateRef deleteEffect;  // the scene field "delete" (a C++ keyword)

    void Awake() override;
    void OnDestroy() override;

    // Each returns the played instance (null for no template).
    engine::GameObject* PlayEffect(const engine::GameObject* prefab, engine::Vector3 position,
                                   const engine::Quaternion& rotation);
    engine::GameObject* PlayEffect(const engine::GameObject* prefab, engine::Vector3 position);
    // Under `parent` (when given) instead of particleRoot.
    engine::GameObject* PlayEffect(const engine::GameObject* prefab, engine::Vector3 position,
                                   const engine::Quaternion& rotation, engine::Transform* parent);
    // With this local scale instead of (1, 1, 1).
    engine::GameObject* PlayEffect(const engine::GameObject* prefab, engine::Vector3 position,
                                   const engine::Quaternion& rotation, engine::Vector3 scale);

    void PlayBulletHitEnemy(engine::Vector3 position, const engine::Quaternion& rotation);
    void PlayBulletHitBlock(engine::Vector3 position, const engine::Quaternion& rotation);
    void PlayMeleeHitEnemy(engine::Vector3 position, const engine::Quaternion& rotation);
    void PlayEnemyDie(engine::Vector3 position);
    void PlayGenerate(engine::Vector3 position);
    void PlayDelete(engine::Vector3 position);

private:
    engine::GameObject* Play(const engine::GameObject* prefab, engine::Vector3 position,
                             const engine::Quaternion& rotation, engine::Transform* parent,
                             engine::Vector3 scale);

    static inline engine::Ref<ParticleManager> instance;
};

}  // namespace Core::Managers
