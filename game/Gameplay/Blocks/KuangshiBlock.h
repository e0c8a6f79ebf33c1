#pragma once
// An ore block: when it is made it picks one of its looks by weighted chance, and with that look's
// chance it carries a loot piece. The loot drops when the block breaks or the player deletes it,
// never when a map load or reset clears the world.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class SpriteRenderer;
}
namespace Gameplay::Components {
class DamageableItem;
}

namespace Gameplay::Blocks {

class KuangshiBlock : public engine::Behaviour {
    TY_TYPE(KuangshiBlock)
public:
    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    engine::TemplateRef craftPrefab;
    std::vector<float> craftPrefabRates;  // weight of each look, summed in order
    std::vector<float> craftRates;        // chance of loot for each look

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool NeedCraft() const { return needCraft; }
    int ChosenLook() const { return chosenLook; }
    // The look for a draw r in [0, 1]: the first index whose running sum of weights exceeds r (-1: none).
    static int PickLook(const std::vector<float>& weights, float r);

private:
    void DropLoot();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Gameplay::Components::DamageableItem> damageable;
    engine::ListenerId deathListener;
    bool needCraft = false;
    bool dropped = false;
    int chosenLook = -1;
};

}  // namespace Gameplay::Blocks
