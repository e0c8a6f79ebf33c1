// The logger's markup and levels, and its silence in release builds.
#include "game/Utils/GameLogger.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

struct LevelCase {
    void (*write)(const std::string&);
    engine::LogLevel level;
    std::string line;
};

TEST(GameLoggerTest, EachLevelWritesItsMarkupAtTheMatchingEngineLevel) {
    engine::Log::SetConsoleEnabled(false);
    const LevelCase cases[] = {
        {&Utils::GameLogger::Debug<std::string>, engine::LogLevel::Debug,
         "<color=#90EE90><b>[DEBUG]</b> m</color>"},
        {&Utils::GameLogger::Info<std::string>, engine::LogLevel::Info,
         "<color=#90EE90><b>[INFO]</b> m</color>"},
        {&Utils::GameLogger::Warning<std::string>, engine::LogLevel::Warning,
         "<color=yellow><b>[WARNING]</b> m</color>"},
        {&Utils::GameLogger::Error<std::string>, engine::LogLevel::Error,
         "<color=red><b>[ERROR]</b> m</color>"},
    };
    for (const LevelCase& c : cases) {
        engine::CaptureLog log;
        c.write("m");
        if (!engine::Log::IsDevelopmentBuild()) {
            EXPECT_TRUE(log.lines().empty()) << "a release build writes nothing: " << c.line;
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_EQ(log.lines()[0].text, c.line);
        EXPECT_EQ(log.lines()[0].level, c.level);
    }
    engine::Log::SetConsoleEnabled(true);
}

TEST(GameLoggerTest, WritesOnlyInDevelopmentBuilds) {
    EXPECT_EQ(Utils::GameLogger::IsWriting(), engine::Log::IsDevelopmentBuild());
}

TEST(GameLoggerTest, PrintableValuesBecomeText) {
    EXPECT_EQ(Utils::GameLogger::ToText(true), "True");
    EXPECT_EQ(Utils::GameLogger::ToText(false), "False");
    EXPECT_EQ(Utils::GameLogger::ToText(42), "42");
    EXPECT_EQ(Utils::GameLogger::ToText("选中"), "选中");
}

}  // namespace
