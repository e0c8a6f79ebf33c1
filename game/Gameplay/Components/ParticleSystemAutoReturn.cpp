/*
 * Enabling clears and replays the particle system, then starts a coroutine that checks it once a
 * frame. When nothing is alive any more, the object is deactivated and handed to the pool.
 * Disabling clears the effect and stops the coroutine, so a reused object starts without old
 * particles or a second waiting loop.
 */
#include "game/Gameplay/Components/ParticleSystemAutoReturn.h"

#include "engine/core/GameObject.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Components {

TY_REGISTER(ParticleSystemAutoReturn) {
    type.Base<engine::Behaviour>();
}

void ParticleSystemAutoReturn::Awake() {
    mainPS = GetComponent<engine::ParticleSystem>();
}

void ParticleSystemAutoReturn::OnEnable() {
    if (engine::ParticleSystem* ps = mainPS.Get()) {
        ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        ps->Clear(true);
        ps->Play(true);
    }
    if (recycleRoutine) StopCoroutine(recycleRoutine);
    recycleRoutine = StartCoroutine(WaitForParticles());
}

void ParticleSystemAutoReturn::OnDisable() {
    if (engine::ParticleSystem* ps = mainPS.Get()) {
        ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        ps->Clear(true);
    }
    if (recycleRoutine) StopCoroutine(recycleRoutine);
    recycleRoutine = {};
}

engine::Coroutine ParticleSystemAutoReturn::WaitForParticles() {
    while (true) {
        engine::ParticleSystem* ps = mainPS.Get();
        // With no particle system the loop ends at its first check, so the object is still given
        // back.
        if (!ps || !ps->IsAlive(true)) break;
        co_await engine::NextFrame();
    }
    // Forget the routine before GiveBack: deactivating the object can lead to OnDisable, which
    // would otherwise stop the coroutine still running here.
    recycleRoutine = {};
    GiveBack();
}

void ParticleSystemAutoReturn::GiveBack() {
    engine::GameObject* go = gameObject();
    if (!go->activeInHierarchy()) return;
    if (auto* pool = Core::Managers::PoolManager::Instance()) {
        go->SetActive(false);
        pool->Return(go);
        return;
    }
    Utils::GameLogger::Warning("[ParticleSystemAutoReturn] PoolManager 实例不存在，直接销毁 " + go->name);
    engine::Object::Destroy(go);
}

}  // namespace Gameplay::Components
