#pragma once
// On a particle effect template: restarts the effect each time the object is enabled and gives
// the object back to the pool (or destroys it when there is no pool) once every particle, children
// included, has died.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/fx/ParticleSystem.h"

namespace Gameplay::Components {

class ParticleSystemAutoReturn : public engine::Behaviour {
    TY_TYPE(ParticleSystemAutoReturn)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Coroutine WaitForParticles();
    void GiveBack();

    engine::Ref<engine::ParticleSystem> mainPS;
    engine::CoroutineId recycleRoutine;
};

}  // namespace Gameplay::Components
