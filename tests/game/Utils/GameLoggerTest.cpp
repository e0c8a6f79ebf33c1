// The logger's markup and levels, and what each kind of build writes.
#include "game/Utils/GameLogger.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

struct LevelCase {
    void (*write)(const std::string&);
    engine::LogLevel level;
    std::string line;
    bool inRelease;  // written by release builds too
};

const LevelCase kLevels[] = {
    {&Utils::GameLogger::Debug<std::string>, engine::LogLevel::Debug,
     "<color=#90EE90><b>[DEBUG]</b> m</color>", false},
    {&Utils::GameLogger::Info<std::string>, engine::LogLevel::Info, "<color=#90EE90><b>[INFO]</b> m</color>",
     false},
    {&Utils::GameLogger::Warning<std::string>, engine::LogLevel::Warning,
     "<color=yellow><b>[WARNING]</b> m</color>", true},
    {&Utils::GameLogger::Error<std::string>, engine::LogLevel::Error, "<color=red><b>[ERROR]</b> m</color>",
     true},
};

// Writes "m" at each level and checks the lines that arrive, with or without development lines.
void ExpectLines(bool development) {
    for (const LevelCase& c : kLevels) {
        engine::CaptureLog log;
        c.write("m");
        if (!development && !c.inRelease) {
            EXPECT_TRUE(log.lines().empty()) << "a release build drops " << c.line;
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_EQ(log.lines()[0].text, c.line);
        EXPECT_EQ(log.lines()[0].level, c.level);
    }
}

class GameLoggerTest : public ::testing::Test {
protected:
    GameLoggerTest() { engine::Log::SetConsoleEnabled(false); }
    ~GameLoggerTest() override {
        engine::Log::SetActAsRelease(false);
        engine::Log::SetConsoleEnabled(true);
    }
};

TEST_F(GameLoggerTest, EachLevelWritesItsMarkupAtTheMatchingEngineLevel) {
    ExpectLines(engine::Log::IsDevelopmentBuild());
}

// Whatever this build is, acting as a release keeps warnings and errors and drops the rest.
TEST_F(GameLoggerTest, AReleaseBuildWritesOnlyWarningsAndErrors) {
    engine::Log::SetActAsRelease(true);
    EXPECT_FALSE(engine::Log::IsDevelopmentBuild());
    ExpectLines(false);
}

TEST_F(GameLoggerTest, PrintableValuesBecomeText) {
    EXPECT_EQ(Utils::GameLogger::ToText(true), "True");
    EXPECT_EQ(Utils::GameLogger::ToText(false), "False");
    EXPECT_EQ(Utils::GameLogger::ToText(42), "42");
    EXPECT_EQ(Utils::GameLogger::ToText("选中"), "选中");
}

}  // namespace
