/*
 * Ages timestamps against the engine clock; one exactly 86400 seconds old no longer counts.
 */
#include "game/Utils/TimeUtil.h"

#include "engine/core/WallClock.h"

namespace Utils {

int64_t TimeUtil::NowSeconds() {
    return engine::WallClock::NowUnixSeconds();
}

bool TimeUtil::IsIn24Hours(int64_t oldTimestamp) {
    return NowSeconds() - oldTimestamp < kSecondsPerDay;
}

}  // namespace Utils
