#pragma once
// The game scene's owner of the two configuration texts: on its first frame it has the weapon text
// parsed and then the formula text, each on its own, so that a broken weapon text does not keep the
// formulas from loading. It also carries the rewarded-unlock policy. One instance per scene: a
// second copy removes its own object. It runs before the other managers (the map manager's first
// map load creates weapons, which read the weapon table).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Managers/ItemRewardType.h"

namespace Core::Managers {

class DataManager : public engine::Behaviour {
    TY_TYPE(DataManager)
public:
    static DataManager* Instance() { return instance.Get(); }

    // Content-relative paths of the two texts (the scene may point elsewhere).
    std::string weaponDataConfig = "data/weapons.json";
    std::string fusionFormulaDataConfig = "data/fusion_formulas.json";
    ItemRewardType RewardType = ItemRewardType::RewardEveryLaunch;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads a content text; empty with one error line naming the table and the file when it cannot.
    static std::string ReadConfigText(const std::string& table, const std::string& relativePath, bool* ok);

private:
    static inline engine::Ref<DataManager> instance;
};

}  // namespace Core::Managers
