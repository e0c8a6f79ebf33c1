#pragma once
// A fan switched on by a knock: the first collision spins it up for kSpinUpSeconds (real time)
// with the Wind1 sound and its spin-up particles, then it blows for good: the wind zone's area
// effector pushes what is inside, the wind particles show and Wind2 loops.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/fx/ParticleSystem.h"
#include "game/Core/Data/AudioName.h"

namespace Gameplay::Props {

class Fan : public engine::Behaviour {
    TY_TYPE(Fan)
public:
    static constexpr float kSpinUpSeconds = 3;

    engine::Ref<engine::Collider2D> triggerCollider;
    engine::Ref<engine::ParticleSystem> fanParticle;
    engine::Ref<engine::ParticleSystem> fanEffectParticle;
    engine::Ref<engine::AreaEffector2D> areaEffector;
    engine::Ref<engine::AudioSource> audioSource;
    bool isFan = false;
    bool isActiving = false;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

    bool IsBlowing() const { return isFan; }
    bool IsSpinningUp() const { return isActiving; }

private:
    void SpinUp();
    void StartBlowing();
    void PlayOnSource(Core::Data::AudioName name, bool loop);

    engine::TimerId spinUpTimer;
};

}  // namespace Gameplay::Props
