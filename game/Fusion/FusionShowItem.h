#pragma once
// One formula slot of the fusion panel, with a view per formula state: unlocked (the result with
// its category badge, description and material rows), locked (the result and description over
// anonymous placeholders, with a button that unlocks it for a rewarded video) and secret (only
// the description over anonymous placeholders). The placeholders are inactive children laid out in
// the template: a requirement list longer than them shows as many as there are (and logs it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Data/FusionFormulaData.h"
#include "game/Core/Data/ItemCategory.h"

namespace Fusion {

class FusionShowItem : public engine::Behaviour {
    TY_TYPE(FusionShowItem)
public:
    // The row of a requirement whose itemID is -1 (any zombie) shows the icon of the catalogue item
    // with this id (the shipped slot names the zombie's).
    static constexpr int32_t kAnyZombieIconId = 6002;
    static constexpr const char* kAnyZombieName = "任意僵尸";
    static constexpr const char* kUnlockToastPrefix = "恭喜解锁新的配方： ";

    engine::Ref<engine::GameObject> unlockedNode;
    engine::Ref<engine::GameObject> lockedNode;
    engine::Ref<engine::GameObject> secretNode;
    // Category badges: 0 Character, 1 Weapon, 2 Clothing, 3 Prop.
    std::vector<engine::AssetRef<engine::Sprite>> itemsTypeSprite;
    engine::TemplateRef itemPrefab;  // one material row (NeedMaterialItem on its root)
    int32_t anyZombieIconId = kAnyZombieIconId;
    engine::Ref<engine::UIImage> targetItemIcon;
    engine::Ref<engine::Text> targetItemName;
    engine::Ref<engine::UIImage> targetItemCategoryIcon;
    engine::Ref<engine::Transform> needMaterialRoot;
    engine::Ref<engine::Text> targetItemIntro;
    engine::Ref<engine::UIImage> targetItemIconLocked;
    engine::Ref<engine::UIImage> targetItemCategoryIconLocked;
    engine::Ref<engine::Transform> needMaterialRootLocked;
    engine::Ref<engine::Text> targetItemNameLocked;
    engine::Ref<engine::Text> targetItemIntroLocked;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Transform> needMaterialRootSecret;
    engine::Ref<engine::Text> targetItemIntroSecret;

    int32_t formulaID = 0;
    std::string formulaName;  // the result's catalogue name, for the unlock toast

    void Init(const Core::Data::FusionFormulaData& formula);
    // Shows the view of the formula's current state.
    void UpdateSlotState();
    void OnClickUnlock();

    void OnDestroy() override;

private:
    struct Material {
        std::shared_ptr<engine::Sprite> icon;
        std::string name;
    };
    Material FindMaterial(int32_t itemID) const;
    std::shared_ptr<engine::Sprite> BadgeFor(Core::Data::ItemCategory category) const;
    void AddMaterialRows(const Core::Data::FusionFormulaData& formula);
    void ShowPlaceholders(engine::Transform* root, size_t count, const char* view) const;
    void ShowView(engine::GameObject* shown);
    static void OnVideoRewarded(engine::Ref<FusionShowItem> slot, int32_t id, const std::string& name);

    engine::ClickHook unlock_;
};

}  // namespace Fusion
