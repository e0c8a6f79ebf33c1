/*
 * Fills one slot of the formula book and unlocks its formula after a rewarded video. Init writes
 * the data into the unlocked, locked and secret views at once, and UpdateSlotState then shows the
 * one that fits the formula's state. An unlock can therefore just switch views, with nothing to
 * fill in again. The click handler copies the formula's id and name into the video callback, so
 * the reward does not depend on this slot still being there.
 */
#include "game/Fusion/FusionShowItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakCall.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Fusion/CatalogueLookup.h"
#include "game/Fusion/FusionPanel.h"
#include "game/Fusion/NeedMaterialItem.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Core/Adverts.h"
#include "game/UI/Core/ToastManager.h"
#include "game/Utils/GameLogger.h"

namespace Fusion {

using Core::Data::FormulaState;
using Core::Data::FusionFormulaData;
using Core::Data::FusionFormulaDataManager;
using Core::Data::ItemCategory;
using Core::Data::MaterialRequirement;
using Utils::GameLogger;

namespace {

const char* CategoryName(ItemCategory c) {
    switch (c) {
        case ItemCategory::Character:
            return "Character";
        case ItemCategory::Weapon:
            return "Weapon";
        case ItemCategory::Explosive:
            return "Explosive";
        case ItemCategory::Prop:
            return "Prop";
        case ItemCategory::Block:
            return "Block";
        case ItemCategory::Clothing:
            return "Clothing";
    }
    // The category reaches this function through a cast from the formula's number, so a value that
    // fits none of the cases ends here.
    return "Unknown";
}

void SetSpriteOf(engine::UIImage* image, std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->SetSprite(std::move(sprite));
}

void SetTextOf(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// A badge image without a sprite would draw as a plain rectangle: it hides instead.
void SetBadge(engine::UIImage* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    image->gameObject()->SetActive(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

}  // namespace

TY_REGISTER(FusionShowItem) {
    type.Base<engine::Behaviour>();
    type.Field("unlockedNode", &FusionShowItem::unlockedNode);
    type.Field("lockedNode", &FusionShowItem::lockedNode);
    type.Field("secretNode", &FusionShowItem::secretNode);
    type.Field("itemsTypeSprite", &FusionShowItem::itemsTypeSprite);
    type.Field("itemPrefab", &FusionShowItem::itemPrefab);
    type.Field("anyZombieIconId", &FusionShowItem::anyZombieIconId);
    type.Field("targetItemIcon", &FusionShowItem::targetItemIcon);
    type.Field("targetItemName", &FusionShowItem::targetItemName);
    type.Field("targetItemCategoryIcon", &FusionShowItem::targetItemCategoryIcon);
    type.Field("needMaterialRoot", &FusionShowItem::needMaterialRoot);
    type.Field("targetItemIntro", &FusionShowItem::targetItemIntro);
    type.Field("targetItemIconLocked", &FusionShowItem::targetItemIconLocked);
    type.Field("targetItemCategoryIconLocked", &FusionShowItem::targetItemCategoryIconLocked);
    type.Field("needMaterialRootLocked", &FusionShowItem::needMaterialRootLocked);
    type.Field("targetItemNameLocked", &FusionShowItem::targetItemNameLocked);
    type.Field("targetItemIntroLocked", &FusionShowItem::targetItemIntroLocked);
    type.Field("unlockButton", &FusionShowItem::unlockButton);
    type.Field("needMaterialRootSecret", &FusionShowItem::needMaterialRootSecret);
    type.Field("targetItemIntroSecret", &FusionShowItem::targetItemIntroSecret);
}

void FusionShowItem::OnDestroy() {
    unlock_.Detach();
}

void FusionShowItem::Init(const FusionFormulaData& formula) {
    // Set before the rest because ShowPlaceholders names it in its warning and UpdateSlotState
    // looks the formula up by it.
    formulaID = formula.id;
    const auto category = static_cast<ItemCategory>(formula.category);
    GameLogger::Debug("targetItemId: " + std::to_string(formula.resultID) +
                      ", type: " + CategoryName(category));
    // A result without a catalogue entry gives a null icon and an empty name; the slot is still
    // filled and shown.
    const Core::Data::WorldItem* entry = CatalogueLookup::GetWorldItemByIdAndType(formula.resultID, category);
    std::shared_ptr<engine::Sprite> icon = entry ? entry->icon.Get() : nullptr;
    formulaName = entry ? entry->name : std::string();

    SetSpriteOf(targetItemIcon.Get(), icon);
    SetTextOf(targetItemName.Get(), formulaName);
    SetBadge(targetItemCategoryIcon.Get(), BadgeFor(category));
    SetTextOf(targetItemIntro.Get(), formula.description);
    // Only the unlocked view lists the actual materials. The locked and secret views get
    // placeholders, which give away no more than how many there are.
    AddMaterialRows(formula);

    SetSpriteOf(targetItemIconLocked.Get(), icon);
    SetTextOf(targetItemNameLocked.Get(), formulaName);
    SetBadge(targetItemCategoryIconLocked.Get(), BadgeFor(category));
    SetTextOf(targetItemIntroLocked.Get(), formula.description);
    ShowPlaceholders(needMaterialRootLocked.Get(), formula.materials.size(), "锁定视图");

    // The description shows even for a formula without requirements.
    SetTextOf(targetItemIntroSecret.Get(), formula.description);
    ShowPlaceholders(needMaterialRootSecret.Get(), formula.materials.size(), "隐藏视图");

    unlock_.Attach(unlockButton.Get(), engine::WeakCall(this, &FusionShowItem::OnClickUnlock));
    UpdateSlotState();
}

// Turns a category into a position in itemsTypeSprite, so the order of that list is fixed:
// character, weapon, clothing, prop.
std::shared_ptr<engine::Sprite> FusionShowItem::BadgeFor(ItemCategory category) const {
    int index = -1;
    switch (category) {
        case ItemCategory::Character:
            index = 0;
            break;
        case ItemCategory::Weapon:
            index = 1;
            break;
        case ItemCategory::Clothing:
            index = 2;
            break;
        case ItemCategory::Prop:
            index = 3;
            break;
        default:
            return nullptr;  // explosives and blocks have no badge
    }
    // A list that is too short gives no badge: a prop asks for index 3, and with three sprites 3 <
    // 3 fails, so null comes back and SetBadge hides the image.
    return static_cast<size_t>(index) < itemsTypeSprite.size() ? itemsTypeSprite[index].Get() : nullptr;
}

// Goes from the item id to its prefab and from the prefab to the catalogue entry that holds icon
// and name. Without a map manager or a prefab the result is an empty Material, which
// AddMaterialRows skips.
FusionShowItem::Material FusionShowItem::FindMaterial(int32_t itemID) const {
    auto* maps = Core::Managers::MapManager::Instance();
    // A requirement for any zombie names no particular item, so the prefab of anyZombieIconId
    // lends its picture and the name is a fixed text.
    const bool anyZombie = itemID == MaterialRequirement::kEnemyItemId;
    engine::GameObject* prefab = maps ? maps->GetPrefabById(anyZombie ? anyZombieIconId : itemID) : nullptr;
    if (!prefab) return {};
    const Core::Data::WorldItem* entry = CatalogueLookup::GetWorldItemByPrefab(prefab);
    Material m;
    m.icon = entry ? entry->icon.Get() : nullptr;
    m.name = anyZombie ? kAnyZombieName : (entry ? entry->name : std::string());
    return m;
}

void FusionShowItem::AddMaterialRows(const FusionFormulaData& formula) {
    engine::Transform* root = needMaterialRoot.Get();
    engine::GameObject* prefab = itemPrefab.Get();
    if (!root || !prefab) return;
    // Rows are added without clearing the root first, so Init is meant to run once per slot; a
    // second run would list the materials twice. FusionPanel makes new slots instead of refilling
    // old ones.
    for (const MaterialRequirement& requirement : formula.materials) {
        Material m = FindMaterial(requirement.itemID);
        // A material that lacks an icon or a name gets no row, so the list can be shorter than the
        // formula's requirements.
        if (!m.icon || m.name.empty()) continue;
        auto* row = engine::Instantiate(prefab, root)->GetComponent<NeedMaterialItem>();
        if (row) row->Init(m.icon, m.name, requirement.minCount);
    }
}

// Shows as many of the root's existing children as there are requirements and creates none. With
// five children, three requirements leave the first three active and hide two; six requirements
// log a warning and show all five.
void FusionShowItem::ShowPlaceholders(engine::Transform* root, size_t count, const char* view) const {
    if (!root) return;
    const size_t available = static_cast<size_t>(root->childCount());
    if (count > available)
        GameLogger::Warning("[FusionShowItem] 配方 " + std::to_string(formulaID) + " 需要 " +
                            std::to_string(count) + " 个占位，" + view + "只有 " + std::to_string(available) +
                            " 个");
    for (size_t i = 0; i < available; ++i)
        root->GetChild(static_cast<int>(i))->gameObject()->SetActive(i < count);
}

void FusionShowItem::ShowView(engine::GameObject* shown) {
    // One pass turns the chosen view on and the others off. If shown is null, no view equals it
    // and every view that is set goes off.
    for (engine::GameObject* view : {unlockedNode.Get(), lockedNode.Get(), secretNode.Get()})
        if (view) view->SetActive(view == shown);
}

void FusionShowItem::UpdateSlotState() {
    // The state is asked of the table on each call and not kept in the slot, so there is no second
    // copy to fall out of date.
    switch (FusionFormulaDataManager::Instance().GetFormulaState(formulaID)) {
        case FormulaState::Secret:
            ShowView(secretNode.Get());
            break;
        case FormulaState::Locked:
            ShowView(lockedNode.Get());
            break;
        case FormulaState::Unlocked:
            ShowView(unlockedNode.Get());
            break;
    }
}

void FusionShowItem::OnClickUnlock() {
    UI::Components::PlayClick();
    // The reward is the formula's, not the slot's: it is granted even when the panel was rebuilt
    // while the video played.
    UI::Core::Adverts::ShowVideo([slot = engine::Ref<FusionShowItem>(this), id = formulaID,
                                  name = formulaName] { OnVideoRewarded(slot, id, name); });
}

void FusionShowItem::OnVideoRewarded(engine::Ref<FusionShowItem> slot, int32_t id, const std::string& name) {
    // The unlock comes first because UpdateUnlockCountText below reads its number from the table.
    FusionFormulaDataManager::Instance().UnlockFormula(id);
    // A slot destroyed while the video played yields null, and only the change of view is skipped.
    // The slots are not rebuilt here, so an unlocked one keeps its place in the list until the
    // panel is next opened.
    if (FusionShowItem* shown = slot.Get()) shown->ShowView(shown->unlockedNode.Get());
    if (FusionPanel* panel = FusionPanel::Instance()) panel->UpdateUnlockCountText();
    // Shown whether or not the slot and the panel are still there, using the name copied at the
    // click.
    UI::Core::ToastManager::Show(kUnlockToastPrefix + name, -1);
}

}  // namespace Fusion
