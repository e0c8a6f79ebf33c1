// A session recorded from the game executable (a short scripted battle with the world paused,
// stepped and slowed on the way) plays back with the same world hash at every second, twice over,
// and the replay never touches the settings of the recorded run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "ty-session-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Runs the game with `arguments`; the exit code, and what it printed in *output.
int Game(const std::string& arguments, const fs::path& log, std::string* output) {
    const std::string command = std::string("\"") + TY_GAME_EXECUTABLE + "\" --headless --as-release " + arguments +
                                " >\"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    *output = text.str();
    return status;
}

std::vector<std::string> SecondLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("session second ", 0) == 0) lines.push_back(line);
    return lines;
}

// Two characters of either side tapped in (battle is on), the world paused, stepped, slowed and
// resumed while they fight.
constexpr const char* kScenario = R"({
  "scene": "World", "size": [960, 540], "seed": 11,
  "steps": [
    { "wait": 0.5 },
    { "tap": [107, 422] }, { "tap": [470, 330] },
    { "tap": [133, 232] }, { "tap": [640, 330] },
    { "wait": 2.0 },
    { "key": "Space" }, { "wait": 0.3 }, { "key": "Period" }, { "key": "Period" },
    { "key": "S" }, { "key": "Space" },
    { "wait": 2.0 }
  ] })";

TEST(SessionReplay, AReplayGivesTheSameWorldHashEverySecondAsItsRecording) {
    const fs::path folder = TempFolder();
    const fs::path scenario = folder / "session.json";
    std::ofstream(scenario) << kScenario;
    const fs::path recording = folder / "session.txt";
    const fs::path data = folder / "data";

    std::string recorded;
    ASSERT_EQ(Game("--data-dir \"" + data.string() + "\" --scenario \"" + scenario.string() + "\" --record \"" +
                       recording.string() + "\"",
                   folder / "record.log", &recorded),
              0)
        << recorded;
    const std::vector<std::string> expected = SecondLines(recorded);
    ASSERT_GE(expected.size(), 5u) << recorded;
    ASSERT_TRUE(fs::exists(recording));
    const auto dataFiles = std::distance(fs::directory_iterator(data), fs::directory_iterator());

    for (int run = 0; run < 2; ++run) {
        std::string replayed;
        EXPECT_EQ(Game("--replay \"" + recording.string() + "\"", folder / "replay.log", &replayed), 0) << replayed;
        EXPECT_EQ(SecondLines(replayed), expected) << "run " << run;
        EXPECT_NE(replayed.find("every second as recorded"), std::string::npos) << replayed;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), dataFiles)
        << "a replay keeps its settings in a folder of its own";

    // A recording cut short is refused, naming the file and the line.
    std::ifstream in(recording);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::ofstream(folder / "cut.txt") << text.substr(0, text.size() / 2);
    std::string refused;
    EXPECT_EQ(Game("--replay \"" + (folder / "cut.txt").string() + "\"", folder / "cut.log", &refused) >> 8, 2);
    EXPECT_NE(refused.find("cut.txt:"), std::string::npos) << refused;

    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
