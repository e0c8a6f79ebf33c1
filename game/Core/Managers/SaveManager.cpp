/*
 * Stamps an unlock with the current time and later judges that stamp against the reward policy.
 * Both saves go through StoreNow, and both queries through Counts, which gathers policy, text and
 * clock for RecordCounts, a function of its arguments alone. Without a settings store a save does
 * nothing and a query answers false.
 */
#include "game/Core/Managers/SaveManager.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Managers/DataManager.h"
#include "game/Utils/TimeUtil.h"

namespace Core::Managers {

TY_REGISTER(SaveManager) {
    type.Base<engine::Behaviour>();
}

void SaveManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void SaveManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the handle to the manager that stays.
    if (instance.Get() == this) instance.Reset();
}

void SaveManager::SaveRewarded(int32_t id) {
    StoreNow(ItemKey(id));
}

bool SaveManager::IsRewarded(int32_t id) const {
    return Counts(ItemKey(id));
}

void SaveManager::SaveMap(Core::Data::MapDataID mapId) {
    StoreNow(MapKey(mapId));
}

bool SaveManager::IsMapRewarded(Core::Data::MapDataID mapId) const {
    return Counts(MapKey(mapId));
}

bool SaveManager::RecordCounts(ItemRewardType policy, const std::string& stored, int64_t now) {
    if (policy == ItemRewardType::RewardEveryLaunch || stored.empty()) return false;
    int64_t t = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), t);
    // Parsing stops at the first non-digit without an error, so the end is checked too: "12abc"
    // would otherwise pass as 12.
    if (ec != std::errc() || end != stored.data() + stored.size()) return false;
    // The day runs from the moment of the unlock, not from midnight, and is over once exactly
    // kSecondsPerDay seconds have passed.
    if (policy == ItemRewardType::RewardEveryDay) return now - t < Utils::TimeUtil::kSecondsPerDay;
    return t > 0;
}

void SaveManager::StoreNow(const std::string& key) {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    store->SetString(key, std::to_string(Utils::TimeUtil::NowSeconds()));
    std::string error;
    // A failed write is only logged; the caller is not told.
    if (!store->Save(&error)) engine::Log::Error("SaveManager: " + key + " not saved: " + error);
}

bool SaveManager::Counts(const std::string& key) {
    DataManager* data = DataManager::Instance();
    ItemRewardType policy = data ? data->RewardType : ItemRewardType::RewardEveryLaunch;
    engine::SettingsStore* store = engine::SettingsStore::Current();
    std::string stored = store ? store->GetString(key) : std::string();
    return RecordCounts(policy, stored, Utils::TimeUtil::NowSeconds());
}

}  // namespace Core::Managers
