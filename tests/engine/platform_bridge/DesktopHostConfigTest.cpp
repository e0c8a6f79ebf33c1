// Desktop host settings: defaults, JSON overrides, command-line values, and errors that name what
// is wrong and leave the settings as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DesktopHostConfig.h"

namespace bridge_test {
namespace {

using engine::DesktopHostConfig;
using engine::VideoOutcome;

// Applies settings to DesktopHostConfig from JSON text, from a file named on the command line and
// from KEY=VALUE arguments, then reads the fields back. Each source is laid over what the object
// already holds, with the command line's own values beating those of the file. Failures are
// compared by message, and the fields are checked afterwards because a refused source must change
// nothing.
TEST(DesktopHostConfig, JsonOverridesOnlyWhatItNames) {
    DesktopHostConfig c;
    std::string error;
    ASSERT_TRUE(c.ApplyJsonText(
        R"({"advertType": 3, "market": "EN", "channel": 2, "videoOutcomes": ["close", "complete"],
        "videoDelay": 0.25, "nativeDescription": "title,Go", "journal": "out/calls.jsonl"})",
        "host.json", &error))
        << error;
    EXPECT_EQ(c.advertType, 3);
    EXPECT_EQ(c.market, "EN");
    // The JSON gave the number 2; a channel may be given by number and is stored by name.
    EXPECT_EQ(c.channel, "VIVO");
    EXPECT_EQ(c.videoOutcomes, (std::vector<VideoOutcome>{VideoOutcome::Close, VideoOutcome::Complete}));
    EXPECT_FLOAT_EQ(c.videoDelay, 0.25f);
    EXPECT_EQ(c.nativeDescription, "title,Go");
    EXPECT_EQ(c.journalPath, "out/calls.jsonl");
    EXPECT_EQ(c.languageType, 1) << "untouched keys keep their defaults";
    EXPECT_FLOAT_EQ(c.interstitialSeconds, 1);
}

TEST(DesktopHostConfig, BadSettingsAreNamedAndChangeNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"advertType": 7})", "host.json: advertType: expected 0, 1, 2, 3 or \"fail\", got 7"},
        {R"({"market": "MARS"})", "host.json: market: expected one of EN CN APP, got \"MARS\""},
        {R"({"advertTyp": 2})", "host.json: unknown setting 'advertTyp'"},
        {R"({"videoOutcomes": ["complete", "maybe"]})",
         "host.json: videoOutcomes: unknown outcome 'maybe' (complete, fail, close or never)"},
        {R"({"videoDelay": -1})", "host.json: videoDelay: expected seconds from 0 to 3600, got -1"},
        {R"({"sdkClass": "com.x;rm"})", "host.json: sdkClass: not a class or member name: \"com.x;rm\""},
        {R"({"readInput": "yes"})", "host.json: readInput: expected true or false, got \"yes\""},
        {R"([1, 2])", "host.json: expected an object of settings"},
    };
    for (const Case& c : cases) {
        DesktopHostConfig config;
        // A valid key before the bad one must not stick either.
        std::string text = std::string(c.json);
        // Splices a good key in front of the bad one: {"advertType": 7} becomes {"languageType":
        // 5, "advertType": 7}. The array case has no object to splice into and is passed as it is.
        if (text[0] == '{') text = R"({"languageType": 5, )" + text.substr(1);
        std::string error;
        EXPECT_FALSE(config.ApplyJsonText(text, "host.json", &error)) << c.json;
        EXPECT_EQ(error, c.error);
        // This would be 5 if keys were applied one by one as they were read, instead of all
        // together once every one has passed.
        EXPECT_EQ(config.languageType, 1);
        EXPECT_EQ(config.advertType, 1);
    }
    DesktopHostConfig config;
    std::string error;
    // The trailing comma breaks the JSON syntax itself, so the message starts with the file name
    // and a line number instead of a setting's name.
    EXPECT_FALSE(config.ApplyJsonText("{\"market\": \"EN\",}", "host.json", &error));
    EXPECT_EQ(error.rfind("host.json:1:", 0), 0u) << error;
    EXPECT_EQ(config.market, "CN");
}

TEST(DesktopHostConfig, CommandLineValuesOverrideTheFile) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "ty_desktop_host_config.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ApplyCommandLine opens it.
    std::ofstream(file) << R"({"advertType": 2, "market": "EN"})";
    std::string path = file.string();
    // Covers both spellings, "--host KEY=VALUE" and "--host=KEY=VALUE"; in the second, the value
    // begins after the second equals sign. Options that belong to others, such as --frames, are
    // passed over.
    const char* argv[] = {"tumbleyard",
                          "--headless",
                          "--host-config",
                          path.c_str(),
                          "--host",
                          "advertType=fail",
                          "--host=videoOutcomes=complete,never",
                          "--frames",
                          "3"};
    DesktopHostConfig c;
    std::string error;
    ASSERT_TRUE(c.ApplyCommandLine(9, argv, &error)) << error;
    // "fail" sets a flag of its own and beats the file's advertType of 2, while market, which only
    // the file names, stays EN.
    EXPECT_TRUE(c.advertTypeFails);
    EXPECT_EQ(c.market, "EN");
    EXPECT_EQ(c.videoOutcomes, (std::vector<VideoOutcome>{VideoOutcome::Complete, VideoOutcome::Never}));
    EXPECT_EQ(c.Describe("advertType"), "fail");

    const char* bad[] = {"tumbleyard", "--host", "market=EN", "--host", "channel"};
    DesktopHostConfig unchanged;
    // The first pair is valid and the second has no equals sign; market staying CN shows that the
    // arguments take effect together or not at all.
    EXPECT_FALSE(unchanged.ApplyCommandLine(5, bad, &error));
    EXPECT_EQ(error, "--host channel: expected KEY=VALUE");
    EXPECT_EQ(unchanged.market, "CN");

    const char* missing[] = {"tumbleyard", "--host-config", "/nonexistent/host.json"};
    // A settings file that was asked for but can't be opened is an error, not a reason to carry on
    // with defaults.
    EXPECT_FALSE(unchanged.ApplyCommandLine(3, missing, &error));
    EXPECT_EQ(error, "/nonexistent/host.json: cannot open the file");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace bridge_test
