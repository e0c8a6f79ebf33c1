// The memory read-out's text, with the usage figure guarded against nothing reserved.
#include "game/native/WebGLMemoryDebugger.h"

#include <gtest/gtest.h>

namespace {

using native::MemoryFigures;
using native::WebGLMemoryDebugger;

// A power of two, so the halves used below are whole byte counts.
constexpr uint64_t kMB = 1024 * 1024;

TEST(WebGLMemoryDebuggerTest, UsageIsRoundedHalfToEvenAndZeroWhenNothingIsReserved) {
    struct Case {
        MemoryFigures m;
        int percent;
    };
    // Figures are allocated, reserved, unused, and usage is allocated over reserved. 1 of 8 is
    // 12.5 and goes to the even 12; 3 of 8 is 37.5 and goes to 38. With 0 reserved the result is
    // 0, even with 5 allocated.
    const Case cases[] = {
        {{3, 4, 1}, 75}, {{1, 8, 7}, 12}, {{3, 8, 5}, 38}, {{5, 0, 0}, 0}, {{0, 0, 0}, 0}, {{8, 8, 0}, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(WebGLMemoryDebugger::UsagePercent(c.m), c.percent);
}

TEST(WebGLMemoryDebuggerTest, TheTextListsTheFiguresInMegabytes) {
    EXPECT_EQ(WebGLMemoryDebugger::MemoryText({3 * kMB / 2, 2 * kMB, kMB / 2}),
              "Allocated: 1.50 MB\nReserved: 2.00 MB\nUnused: 0.50 MB\nActual Usage: 75%");
    EXPECT_EQ(WebGLMemoryDebugger::MemoryText({}),
              "Allocated: 0.00 MB\nReserved: 0.00 MB\nUnused: 0.00 MB\nActual Usage: 0%");
    // Live figures differ from run to run, so only the upper bound is checked.
    MemoryFigures now = WebGLMemoryDebugger::ReadMemory();
    EXPECT_LE(WebGLMemoryDebugger::UsagePercent(now), 100);
}

}  // namespace
