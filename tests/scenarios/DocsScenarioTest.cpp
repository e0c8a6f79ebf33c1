// Every scenario under docs/ (found when the tests run, so a new one is picked up without a
// rebuild) is played by the game executable headless, as a release build plays it (drawing only
// the frames it takes pictures of, which leaves the world as it is), and each of its pictures must
// show something: it is compared with the picture the same moment gives when no
// input is played at all (the untouched map), and must differ from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> DocsScenarios() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("docs", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "ty-docs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The steps that take pictures: their file is moved into `folder` (same file name).
bool RedirectPicture(json& step, const fs::path& folder, std::vector<std::string>& pictures) {
    json* file = nullptr;
    if (step.contains("screenshot")) file = &step["screenshot"];
    if (step.contains("call") && step["call"] == "WindowScreenshot") file = &step["arg"];
    if (!file) return false;
    std::string name = fs::path(file->get<std::string>()).filename().string();
    *file = (folder / name).string();
    pictures.push_back(name);
    return true;
}

// The frames an input step runs (each pointer event and each key edge runs one frame).
int FramesOf(const json& step, double frameSeconds) {
    if (step.contains("tap") || step.contains("key")) return 2;
    if (step.contains("down") || step.contains("move") || step.contains("up")) return 1;
    if (step.contains("drag")) {
        double seconds = step["drag"].value("seconds", 0.0);
        return std::max(1, int(std::lround(seconds / frameSeconds))) + 2;
    }
    return 0;
}

// The same scenario with every input step replaced by the frames it runs: the same moments of the
// untouched map. Other checks are left out.
json Untouched(json scenario, const fs::path& folder) {
    double frameSeconds = scenario.value("frameTime", 1.0 / 60);
    json steps = json::array();
    std::vector<std::string> ignored;
    for (json step : scenario["steps"]) {
        if (RedirectPicture(step, folder, ignored) || step.contains("wait") || step.contains("frames")) {
            steps.push_back(step);
            continue;
        }
        if (step.contains("call")) continue;
        json frames = {{"frames", FramesOf(step, frameSeconds)}};
        if (step.contains("time")) frames["time"] = step["time"];
        steps.push_back(frames);
    }
    scenario["steps"] = steps;
    return scenario;
}

void WriteJson(const fs::path& path, const json& value) {
    std::ofstream(path) << value.dump(1);
}

// Plays a scenario file with the game executable; the exit code, and its output in *output.
int Play(const fs::path& scenario, const fs::path& folder, std::string* output) {
    fs::path log = folder / (scenario.stem().string() + ".log");
    std::string command = std::string("\"") + TY_GAME_EXECUTABLE +
                          "\" --headless --as-release --pictures-only --data-dir \"" +
                          (folder / (scenario.stem().string() + "-data")).string() + "\" --scenario \"" +
                          scenario.string() + "\" >\"" + log.string() + "\" 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    *output = text.str();
    return status;
}

// The share of pixels that differ visibly between two pictures of one size.
double ChangedShare(const engine::Image& a, const engine::Image& b) {
    long changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            if (d > 48) ++changed;
        }
    return double(changed) / (double(a.width()) * a.height());
}

class DocsScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(DocsScenario, EveryPictureShowsWhatTheInputMade) {
    fs::path source = fs::path("docs") / GetParam();
    json scenario;
    {
        std::ifstream in(source);
        ASSERT_TRUE(in) << source;
        scenario = json::parse(in, nullptr, false);
        ASSERT_FALSE(scenario.is_discarded()) << source << " is not JSON";
    }
    if (!scenario.contains("steps")) GTEST_SKIP() << source << " is not a scenario";
    fs::path folder = TempFolder();
    fs::create_directories(folder / "played");
    fs::create_directories(folder / "untouched");

    json played = scenario;
    std::vector<std::string> pictures;
    for (json& step : played["steps"]) RedirectPicture(step, folder / "played", pictures);
    ASSERT_FALSE(pictures.empty()) << source << " takes no picture";
    WriteJson(folder / "played.json", played);
    WriteJson(folder / "untouched.json", Untouched(scenario, folder / "untouched"));

    std::string output;
    ASSERT_EQ(Play(folder / "played.json", folder, &output), 0) << source << ":\n" << output;
    ASSERT_EQ(Play(folder / "untouched.json", folder, &output), 0) << source << " untouched:\n" << output;
    for (const std::string& name : pictures) {
        std::string error;
        auto shot = engine::Image::LoadFile((folder / "played" / name).string(), &error);
        ASSERT_TRUE(shot) << name << ": " << error;
        auto empty = engine::Image::LoadFile((folder / "untouched" / name).string(), &error);
        ASSERT_TRUE(empty) << name << ": " << error;
        ASSERT_EQ(shot->width(), empty->width());
        ASSERT_EQ(shot->height(), empty->height());
        // A character, a panel or a toast covers far more than this; an input the build ignores
        // leaves the picture as the untouched map shows it.
        EXPECT_GT(ChangedShare(*shot, *empty), 0.002)
            << source << ": " << name << " shows nothing the scenario made";
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsScenario, ::testing::ValuesIn(DocsScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param.substr(0, info.param.size() - 5))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
