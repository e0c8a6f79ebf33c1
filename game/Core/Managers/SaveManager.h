#pragma once
// Records of rewarded-video unlocks of catalogue items and maps, kept in the settings store as the
// Unix second of the unlock ("Rewarded_Item_<id>", "Rewarded_Map_<Default|Map1|Map2>"). Whether a
// record still counts follows DataManager's RewardType (RewardEveryLaunch when there is none).
// Survives scene changes; one instance.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Data/MapDataID.h"
#include "game/Core/Managers/ItemRewardType.h"

namespace Core::Managers {

class SaveManager : public engine::Behaviour {
    TY_TYPE(SaveManager)
public:
    static SaveManager* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    void SaveRewarded(int32_t id);
    bool IsRewarded(int32_t id) const;
    void SaveMap(Core::Data::MapDataID mapId);
    bool IsMapRewarded(Core::Data::MapDataID mapId) const;

    static std::string ItemKey(int32_t id) { return "Rewarded_Item_" + std::to_string(id); }
    static std::string MapKey(Core::Data::MapDataID mapId) {
        return "Rewarded_Map_" + Core::Data::MapDataIDName(mapId);
    }
    // Whether a stored record counts under a policy at time `now`. Text that is not a decimal
    // integer counts as no record.
    static bool RecordCounts(ItemRewardType policy, const std::string& stored, int64_t now);

private:
    static void StoreNow(const std::string& key);
    static bool Counts(const std::string& key);

    static inline engine::Ref<SaveManager> instance;
};

}  // namespace Core::Managers
