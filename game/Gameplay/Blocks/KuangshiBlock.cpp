/*
 * Rolls a block's look and its loot once, in Awake, and keeps the outcome in needCraft until the
 * damageable reports a death. The death listener is added on enable and removed on disable, so
 * Awake must have found the damageable first. DropLoot then turns the stored outcome into at most
 * one spawn.
 */
#include "game/Gameplay/Blocks/KuangshiBlock.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Components/DamageableItem.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Blocks {

TY_REGISTER(KuangshiBlock) {
    type.Base<engine::Behaviour>();
    type.Field("sprites", &KuangshiBlock::sprites);
    type.Field("craftPrefab", &KuangshiBlock::craftPrefab);
    type.Field("craftPrefabRates", &KuangshiBlock::craftPrefabRates);
    type.Field("craftRates", &KuangshiBlock::craftRates);
}

// Weights need not add up to 1: with {0.5, 0.3}, a draw of 0.6 passes 0.5, falls under 0.8 and
// gives 1, while 0.9 gives -1.
int KuangshiBlock::PickLook(const std::vector<float>& weights, float r) {
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (r < sum) return static_cast<int>(i);
    }
    return -1;
}

void KuangshiBlock::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    damageable = GetComponent<Gameplay::Components::DamageableItem>();
    if (craftPrefabRates.size() != craftRates.size() || !spriteRenderer || sprites.empty()) return;
    const float r = engine::Random::value();
    Utils::GameLogger::Info("rate: " + Utils::GameLogger::ToText(r));
    chosenLook = PickLook(craftPrefabRates, r);
    if (chosenLook < 0) return;
    const size_t i = static_cast<size_t>(chosenLook);
    // The strict comparison means a chance of 0 never wins.
    needCraft = craftRates[i] > engine::Random::value();
    if (i < sprites.size()) spriteRenderer->SetSprite(sprites[i].Get());
}

void KuangshiBlock::OnEnable() {
    if (auto* d = damageable.Get()) deathListener = d->OnDeath.AddListener([this] { DropLoot(); });
}

void KuangshiBlock::OnDisable() {
    if (auto* d = damageable.Get()) d->OnDeath.RemoveListener(deathListener);
    deathListener = {};
}

void KuangshiBlock::DropLoot() {
    if (dropped || !needCraft || !craftPrefab.Get()) return;
    // Set before spawning, so a repeated death event cannot drop a second piece.
    dropped = true;
    if (auto* spawner = Core::Managers::ObjectSpawner::Instance())
        spawner->SpawnCraft(craftPrefab.Get(), transform()->position());
}

}  // namespace Gameplay::Blocks
