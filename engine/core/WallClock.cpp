/*
 * Converts between Unix seconds and local date-times, reading either the system clock or a frozen
 * one held in the file-level variables. In frozen mode the civil-date helpers do the arithmetic
 * with a set offset, so results don't depend on the machine's time zone; otherwise the C library
 * applies the system's zone rules. Now chains the rest: precise seconds, floored to whole seconds,
 * then converted by ToLocal.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
bool g_fixed = false;
double g_fixedUnix = 0;
// What AdvanceFixed added, kept apart from the base: small steps summed near zero stay exact
// where adding each to a Unix time of ~1.8e9 would round every time.
double g_fixedAdvance = 0;
int g_offsetMinutes = 0;

// Days since 1970-01-01 for a civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end of its year and shifts no later
    // month. 1970-01-01 becomes y=1969, era 4, yoe 369, doy 306, doe 135080; 4 * 146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // civil year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

LocalDateTime FromUtcSeconds(int64_t s) {
    // Rounds towards minus infinity so that rem stays within 0..86399: s = -1 gives day -1 and rem
    // 86399, which is 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}
}  // namespace

double WallClock::NowSecondsPrecise() {
    if (g_fixed) return g_fixedUnix + g_fixedAdvance;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::NowUnixSeconds() {
    // A plain cast would round towards zero and turn -0.5 into 0 instead of -1.
    return static_cast<int64_t>(std::floor(NowSecondsPrecise()));
}

LocalDateTime WallClock::ToLocal(int64_t unix) {
    if (g_fixed) return FromUtcSeconds(unix + int64_t{g_offsetMinutes} * 60);
    std::time_t tt = static_cast<std::time_t>(unix);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t WallClock::FromLocal(const LocalDateTime& t) {
    if (g_fixed) {
        int64_t s = DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
        return s - int64_t{g_offsetMinutes} * 60;
    }
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative value makes mktime work out from the zone rules whether daylight saving applies.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

LocalDateTime WallClock::Now() {
    return ToLocal(NowUnixSeconds());
}

std::string WallClock::Format(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<LocalDateTime> WallClock::Parse(const std::string& text) {
    LocalDateTime t;
    char tail = 0;
    // The extra %c catches trailing text: a seventh conversion, like too few fields, makes the
    // count differ from 6.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    return t;
}

void WallClock::SetFixed(double unixSeconds, int utcOffsetMinutes) {
    g_fixed = true;
    g_fixedUnix = unixSeconds;
    g_fixedAdvance = 0;
    g_offsetMinutes = utcOffsetMinutes;
}

void WallClock::AdvanceFixed(double seconds) {
    g_fixedAdvance += seconds;
}

void WallClock::Reset() {
    g_fixed = false;
}

bool WallClock::IsFixed() {
    return g_fixed;
}

int WallClock::LocalUtcOffsetMinutes() {
    // Asks the system even while the clock is frozen; the offset given to SetFixed plays no part.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return static_cast<int>(tm.tm_gmtoff / 60);
}

}  // namespace engine
