#pragma once
// The fusion chamber, on the machine's root: its cover, its animation, the items inside and the
// fusion itself. A tap on the switch opens the cover, or, when it is open, closes it and fuses:
// whatever is inside is consumed, and contents that match a formula make the formula's result at
// the check area and unlock the formula (a toast names it the first time). The machine opens by
// itself when it is created and can be used about 1.3 s later; a fusion takes 2.6 s, during which
// taps are ignored.
//
// An item is listed while any one of its colliders is inside (the inner space counts them per
// item), so a character with a limb sticking out is still fused. Explosives and blocks are never
// listed. A formula whose result the catalogue or the id table does not hold (reported when the
// formula text loads) is never acted on: the contents stay and nothing is unlocked.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/fx/SkeletonAnimation.h"
#include "game/Core/Data/FusionFormulaData.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Fusion/FusionMatcher.h"

namespace Fusion {

class FusionModuleManager : public engine::Behaviour {
    TY_TYPE(FusionModuleManager)
public:
    static constexpr float kOpenAngle = 90;
    static constexpr float kCoverTurnSeconds = 0.6f;
    static constexpr float kOpenDelaySeconds = 0.7f;         // real time, after the open animation starts
    static constexpr float kSecondSoundDelaySeconds = 0.8f;  // real time
    static constexpr float kOutputSeconds = 2.0f;            // real time, before the cover reopens
    static constexpr const char* kSecretToastPrefix = "恭喜解锁隐藏配方： ";
    static constexpr const char* kUnlockToastPrefix = "恭喜解锁新的配方： ";
    static constexpr float kSecretToastSeconds = 3;
    static constexpr float kUnlockToastSeconds = 2;

    engine::Ref<engine::Collider2D> coverCollider;      // turned to 90° about z when open, 0° when closed
    engine::Ref<engine::Collider2D> checkAreaCollider;  // where a result appears
    engine::Ref<engine::SkeletonAnimation> skeletalAnimation;
    std::string closeAnimationName = "close";
    std::string openAnimationName = "open";
    std::string outputAnimationName = "output";
    // The machine's art, shaken while it works (never a physics object), and the puff played
    // where a result appears; either may be unset.
    engine::Ref<engine::Transform> shakeTarget;
    float shakeStrength = 0.05f;
    engine::TemplateRef resultEffect;

    bool isOpen = false;
    bool isMerging = false;
    bool isSwitching = false;
    std::vector<engine::Ref<Core::Data::ItemInfo>> mergeItems;  // in order of entry

    // Opens the cover, or fuses when it is open; ignored while the cover moves or a fusion runs.
    void SwitchCoverState();
    // One collider of the item came in / went out (the inner space calls these once per collider).
    void AddModuleItems(Core::Data::ItemInfo* item);
    void RemoveModuleItems(Core::Data::ItemInfo* item);
    bool IsListed(const Core::Data::ItemInfo* item) const;

    void Awake() override;

private:
    void OpenCover();
    void CloseCover();
    void Merge();
    void PlayOutput();
    void PlayAnimation(const std::string& name);
    void TurnCover(float angle, void (FusionModuleManager::*done)());
    void OnCoverOpened();
    void OnCoverClosed();
    void OnOutputDone();
    void ForgetDestroyed();
    FusionContents CountContents() const;
    void DestroyContents();
    void SpawnResult(const Core::Data::FusionFormulaData& formula);
    static std::string ResultName(const Core::Data::FusionFormulaData& formula);
    static void ShowUnlockToast(bool secret, const std::string& resultName);

    std::unordered_map<uint32_t, int> colliderCounts_;  // ItemInfo id -> its colliders inside
};

}  // namespace Fusion
