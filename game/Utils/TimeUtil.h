#pragma once
// Unix time for reward records and offline rewards, read from the engine's wall clock (tests set it).
#include <cstdint>

namespace Utils {

class TimeUtil {
public:
    static constexpr int64_t kSecondsPerDay = 86400;
    // Whole seconds since 1970-01-01 UTC.
    static int64_t NowSeconds();
    // True when less than a day has passed since `oldTimestamp`.
    static bool IsIn24Hours(int64_t oldTimestamp);
};

}  // namespace Utils
