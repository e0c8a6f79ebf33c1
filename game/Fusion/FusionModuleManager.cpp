/*
 * Runs the chamber from two inputs: collider entries and exits, which keep mergeItems and
 * colliderCounts_ in step, and taps, which reach SwitchCoverState and either open the cover or
 * start Merge. Merge settles the result within one call: it picks the formula from the listed
 * items, unlocks it, destroys the items and publishes the spawn. The second sound, the animation
 * and the cover's movement run on afterwards through timers and tweens. The cover's callbacks
 * clear isSwitching and isMerging, the two flags that turn taps away in the meantime.
 */
#include "game/Fusion/FusionModuleManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Fusion/CatalogueLookup.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/UI/Core/ToastManager.h"
#include "game/Utils/GameLogger.h"

namespace Fusion {

using Core::Data::AudioName;
using Core::Data::FormulaState;
using Core::Data::FusionFormulaData;
using Core::Data::FusionFormulaDataManager;
using Core::Data::ItemCategory;
using Core::Data::ItemInfo;
using Utils::GameLogger;

TY_REGISTER(FusionModuleManager) {
    type.Base<engine::Behaviour>();
    type.Field("coverCollider", &FusionModuleManager::coverCollider);
    type.Field("checkAreaCollider", &FusionModuleManager::checkAreaCollider);
    type.Field("skeletalAnimation", &FusionModuleManager::skeletalAnimation);
    type.Field("closeAnimationName", &FusionModuleManager::closeAnimationName);
    type.Field("openAnimationName", &FusionModuleManager::openAnimationName);
    type.Field("outputAnimationName", &FusionModuleManager::outputAnimationName);
    type.Field("shakeTarget", &FusionModuleManager::shakeTarget);
    type.Field("shakeStrength", &FusionModuleManager::shakeStrength);
    type.Field("resultEffect", &FusionModuleManager::resultEffect);
}

void FusionModuleManager::Awake() {
    SwitchCoverState();  // the cover starts closed: this opens it
}

// --- the list ---------------------------------------------------------------------------------

void FusionModuleManager::AddModuleItems(ItemInfo* item) {
    if (!item || item->category == ItemCategory::Explosive || item->category == ItemCategory::Block) return;
    ForgetDestroyed();
    // The count before the increment decides: a character whose three colliders enter takes it
    // from 0 to 3 but is added to the list on the first one only.
    if (colliderCounts_[item->GetInstanceID()]++ > 0) return;  // already listed
    mergeItems.emplace_back(item);
}

void FusionModuleManager::RemoveModuleItems(ItemInfo* item) {
    if (!item) return;
    auto it = colliderCounts_.find(item->GetInstanceID());
    // An exit with no count behind it is ignored, as for explosives, blocks and items already
    // fused. Otherwise the item stays listed until its last collider leaves: with three inside,
    // the count goes 2, 1, then 0.
    if (it == colliderCounts_.end() || --it->second > 0) return;
    colliderCounts_.erase(it);
    std::erase_if(mergeItems, [item](const engine::Ref<ItemInfo>& r) { return r.Get() == item; });
}

// An entry destroyed without its exits reaching the chamber (it was never inside physically) goes.
void FusionModuleManager::ForgetDestroyed() {
    std::erase_if(mergeItems, [this](const engine::Ref<ItemInfo>& r) {
        if (r) return false;
        // The count goes with the entry. Left behind, it would sit in the map until the next
        // fusion clears it, since no exit is coming to lower it.
        colliderCounts_.erase(r.Id());
        return true;
    });
}

bool FusionModuleManager::IsListed(const ItemInfo* item) const {
    return item && std::any_of(mergeItems.begin(), mergeItems.end(),
                               [item](const engine::Ref<ItemInfo>& r) { return r.Get() == item; });
}

// --- the cover ----------------------------------------------------------------------------------

void FusionModuleManager::SwitchCoverState() {
    GameLogger::Debug("SwitchCoverState: " + GameLogger::ToText(isMerging) + " " +
                      GameLogger::ToText(isSwitching));
    // Both flags are needed. In a fusion OnCoverClosed clears isSwitching about 0.6 s in, while
    // the output is still playing, so from then on isMerging alone holds taps off.
    if (isMerging || isSwitching) return;
    // Flipped before anything moves, so isOpen tells where the cover is heading, and Merge runs
    // with it already false.
    isOpen = !isOpen;
    if (isOpen)
        OpenCover();
    else
        Merge();
}

void FusionModuleManager::PlayAnimation(const std::string& name) {
    if (engine::SkeletonAnimation* skeleton = skeletalAnimation.Get()) skeleton->SetAnimation(0, name, false);
}

// Turns the cover, then calls done, which the callers count on to clear isSwitching. With no cover
// collider done runs at once, so the machine does not stay locked waiting for a turn that cannot
// happen.
void FusionModuleManager::TurnCover(float angle, void (FusionModuleManager::*done)()) {
    engine::Collider2D* cover = coverCollider.Get();
    if (!cover) {
        (this->*done)();
        return;
    }
    // The tween outlives this call, so its callback holds a Ref and does nothing if the manager is
    // gone by then.
    engine::Ref<FusionModuleManager> self(this);
    engine::DOLocalRotate(cover->transform(), {0, 0, angle}, kCoverTurnSeconds)
        .BindTo(this)
        .OnComplete([self, done] {
            if (FusionModuleManager* m = self.Get()) (m->*done)();
        });
}

void FusionModuleManager::OpenCover() {
    isSwitching = true;
    PlayAnimation(openAnimationName);
    // The 0.7 s wait and the 0.6 s turn together keep isSwitching set for about 1.3 s.
    engine::Invoke(this, kOpenDelaySeconds, engine::TimeClock::Realtime,
                   [this] { TurnCover(kOpenAngle, &FusionModuleManager::OnCoverOpened); });
}

void FusionModuleManager::OnCoverOpened() {
    isSwitching = false;
}

void FusionModuleManager::CloseCover() {
    isSwitching = true;
    PlayAnimation(closeAnimationName);
    TurnCover(0, &FusionModuleManager::OnCoverClosed);
}

void FusionModuleManager::OnCoverClosed() {
    isSwitching = false;
}

// --- fusing -------------------------------------------------------------------------------------

FusionContents FusionModuleManager::CountContents() const {
    FusionContents contents;
    for (const auto& ref : mergeItems) {
        const ItemInfo* item = ref.Get();
        if (!item) continue;
        // Only characters are asked for a Role. An enemy is then counted both under its item id
        // and as a zombie, so it can meet either kind of requirement.
        const auto* role = item->category == ItemCategory::Character
                               ? item->gameObject()->GetComponent<Gameplay::Roles::Role>()
                               : nullptr;
        contents.Add(item->itemId, role && role->roleType == Gameplay::Roles::ROLE_TYPE::ENEMY);
    }
    return contents;
}

// The order of steps matters: the contents are matched while they are still listed, the formula's
// state is read before the unlock changes it, and the old items are dropped before the result is
// published.
void FusionModuleManager::Merge() {
    isMerging = true;
    CloseCover();
    PlayAnimation(outputAnimationName);
    auto& table = FusionFormulaDataManager::Instance();
    const FusionFormulaData* match =
        FusionMatcher::FindMatch(table.GetAllFusionFormulaDatas(), CountContents());
    std::optional<FusionFormulaData> formula;  // a copy: an unlock re-sorts the table
    if (match) formula = *match;
    const bool blocked = formula && !formula->resultAvailable;
    bool secret = false;
    std::string resultName;
    if (formula && !blocked) {
        const FormulaState state = table.GetFormulaState(formula->id);
        secret = state == FormulaState::Secret;
        // resultName is filled only when this fusion unlocks the formula. For a formula unlocked
        // earlier it stays empty, and that is what keeps the toast below from showing.
        if (state == FormulaState::Locked || state == FormulaState::Secret) {
            table.UnlockFormula(formula->id);
            resultName = ResultName(*formula);
        }
    }
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(AudioName::Exp_Merge1, 1);
    engine::Invoke(this, kSecondSoundDelaySeconds, engine::TimeClock::Realtime, [] {
        if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(AudioName::Exp_Merge2, 1);
    });
    PlayOutput();
    // The output has already started, so a blocked formula still plays it and reopens the cover;
    // it is only the contents that are spared.
    if (blocked) {
        GameLogger::Warning("[FusionModuleManager] 配方 " + std::to_string(formula->id) +
                            " 的产物不存在，融合仓内的物品保留");
        return;
    }
    DestroyContents();
    // With no match the contents are gone by now and nothing takes their place.
    if (!formula) return;
    SpawnResult(*formula);
    if (!resultName.empty()) ShowUnlockToast(secret, resultName);
}

std::string FusionModuleManager::ResultName(const FusionFormulaData& formula) {
    const auto* entry = CatalogueLookup::GetWorldItemByIdAndType(formula.resultID,
                                                                 static_cast<ItemCategory>(formula.category));
    return entry ? entry->name : std::string();
}

void FusionModuleManager::PlayOutput() {
    // Set again because CloseCover, when there is no cover collider, has already run OnCoverClosed
    // and cleared it.
    isSwitching = true;
    PlayAnimation(outputAnimationName);
    if (engine::Transform* art = shakeTarget.Get()) {
        engine::Tweens::Kill(art, true);
        engine::DOShakePosition(art, kOutputSeconds, shakeStrength, 24, 90, true).BindTo(this);
    }
    // The cover starts to turn back after 2.0 s and takes another 0.6 s, which makes up the 2.6 s
    // of a fusion.
    engine::Invoke(this, kOutputSeconds, engine::TimeClock::Realtime,
                   [this] { TurnCover(kOpenAngle, &FusionModuleManager::OnOutputDone); });
}

void FusionModuleManager::OnOutputDone() {
    isMerging = false;
    isSwitching = false;
    // SwitchCoverState set isOpen to false when the fusion began; this flip records the cover as
    // open again, so the next tap fuses.
    isOpen = !isOpen;
}

void FusionModuleManager::DestroyContents() {
    // A Ref whose item was destroyed in the meantime yields null and is passed over.
    for (auto it = mergeItems.rbegin(); it != mergeItems.rend(); ++it)
        if (ItemInfo* item = it->Get()) engine::Object::Destroy(item->gameObject());
    GameLogger::Debug("Merge Items: " + std::to_string(mergeItems.size()));
    // Both containers are emptied together, so a later exit call for a destroyed item finds no
    // count and returns, and a result that lands inside starts from a fresh count.
    mergeItems.clear();
    colliderCounts_.clear();
}

void FusionModuleManager::SpawnResult(const FusionFormulaData& formula) {
    engine::Vector2 at = transform()->position();
    // The machine's own position serves when no check area is set.
    if (engine::Collider2D* area = checkAreaCollider.Get()) at = area->transform()->position();
    auto* maps = Core::Managers::MapManager::Instance();
    Core::Data::SpawnItenByIdEvent e;
    e.itemID = formula.resultID;
    e.position = at;
    // Without a map manager the event still goes out, with a null prefab.
    e.prefab = maps ? maps->GetPrefabById(formula.resultID) : nullptr;
    Core::Managers::EventBus::Publish(e);
    if (auto* particles = Core::Managers::ParticleManager::Instance())
        if (engine::GameObject* puff = resultEffect.Get()) particles->PlayEffect(puff, {at.x, at.y, 0});
}

void FusionModuleManager::ShowUnlockToast(bool secret, const std::string& resultName) {
    UI::Core::ToastManager* toasts = UI::Core::ToastManager::Instance();
    if (!toasts) return;
    if (secret)
        toasts->ShowToast(kSecretToastPrefix + resultName + "!", kSecretToastSeconds);
    else
        toasts->ShowToast(kUnlockToastPrefix + resultName, kUnlockToastSeconds);
}

}  // namespace Fusion
