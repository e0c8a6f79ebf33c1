#pragma once
// How long a rewarded-video unlock lasts: for ever, 24 hours, or never past this launch (the record
// is written but never counts, so each new game scene asks again).
#include <cstdint>

namespace Core::Managers {

enum class ItemRewardType : int32_t { RewardOnce = 0, RewardEveryDay = 1, RewardEveryLaunch = 2 };

}  // namespace Core::Managers
