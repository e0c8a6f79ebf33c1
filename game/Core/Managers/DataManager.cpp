/*
 * Fills the weapon and fusion formula tables from two content texts when the scene starts. Awake
 * settles which copy holds the instance, and Start, in that copy alone, reads each text through
 * ReadConfigText and hands it to its loader. A text that cannot be read is replaced by an empty
 * JSON object, so both loaders run in either case.
 */
#include "game/Core/Managers/DataManager.h"

#include "engine/core/GameObject.h"
#include "engine/data/ContentPaths.h"
#include "game/Core/Data/DataTextErrors.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Data/WeaponDataManager.h"

namespace Core::Managers {

TY_REGISTER(DataManager) {
    type.Base<engine::Behaviour>();
    type.Field("weaponDataConfig", &DataManager::weaponDataConfig);
    type.Field("fusionFormulaDataConfig", &DataManager::fusionFormulaDataConfig);
    type.Field("RewardType", &DataManager::RewardType);
    type.EnumNames<ItemRewardType>("RewardType", {{"RewardOnce", ItemRewardType::RewardOnce},
                                                  {"RewardEveryDay", ItemRewardType::RewardEveryDay},
                                                  {"RewardEveryLaunch", ItemRewardType::RewardEveryLaunch}});
    type.Order(-100);
}

void DataManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void DataManager::Start() {
    if (instance.Get() != this) return;  // a duplicate waiting for its removal
    bool ok = false;
    std::string weapons = ReadConfigText("WeaponDataManager", weaponDataConfig, &ok);
    if (ok) {
        Core::Data::WeaponDataManager::LoadWeaponData(weapons, "content/" + weaponDataConfig);
    } else {
        Core::Data::WeaponDataManager::LoadWeaponData("{}");  // the table is rebuilt empty either way
    }
    std::string formulas = ReadConfigText("FusionFormulaDataManager", fusionFormulaDataConfig, &ok);
    auto& formulaTable = Core::Data::FusionFormulaDataManager::Instance();
    // The flag was set anew by the second read, so a failed weapon text has no say in which text
    // is passed here.
    formulaTable.LoadFusionFormulaData(ok ? formulas : "{}", "content/" + fusionFormulaDataConfig);
}

void DataManager::OnDestroy() {
    // A duplicate on its way out gets here too and must not clear the reference to the copy that
    // stays.
    if (instance.Get() == this) instance.Reset();
}

// The flag tells an empty file (true, empty text) from one that could not be read (false); the
// returned text is empty in both cases.
std::string DataManager::ReadConfigText(const std::string& table, const std::string& relativePath, bool* ok) {
    std::string error;
    std::optional<std::string> text;
    // Both steps write to the same error string, so the report carries the reason of whichever
    // failed. Nothing is read when the path does not resolve.
    if (auto path = engine::ResolveContentPath(relativePath, &error))
        text = engine::ReadTextFile(*path, &error);
    *ok = text.has_value();
    if (!text) Core::Data::ReportRejectedText(table, "content/" + relativePath, {error});
    return text.value_or("");
}

}  // namespace Core::Managers
