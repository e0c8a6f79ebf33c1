#pragma once
// Wall-clock time and the local date, from one clock that tests can set. Cooldowns, daily resets
// and Unix timestamps all read it.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class WallClock {
public:
    static int64_t NowUnixSeconds();
    static double NowSecondsPrecise();  // for sub-second cooldowns
    static LocalDateTime Now();         // local time
    // "YYYY-MM-DD HH:MM:SS", the same in every locale, and its inverse.
    static std::string Format(const LocalDateTime& t);
    static std::optional<LocalDateTime> Parse(const std::string& text);
    // Local date-time of a Unix timestamp, and back.
    static LocalDateTime ToLocal(int64_t unixSeconds);
    static int64_t FromLocal(const LocalDateTime& t);

    // Tests: freeze the clock at a Unix time with a fixed offset from UTC; Reset() follows the
    // system clock again.
    static void SetFixed(double unixSeconds, int utcOffsetMinutes = 0);
    static void AdvanceFixed(double seconds);
    static void Reset();
    static bool IsFixed();
    // The system's current offset of local time from UTC, in minutes.
    static int LocalUtcOffsetMinutes();
};

}  // namespace engine
