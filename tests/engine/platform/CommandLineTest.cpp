// The executable's options, including the errors for bad ones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/CommandLine.h"

namespace engine {
namespace {

// Feeds argument lists to CommandLine::Parse and compares the resulting fields or error texts.
// Parse gets a program name in first place, as main would pass it, so the tests list just the real
// arguments. Problems are read from the result's `errors` list, which must be empty for good
// input.
CommandLine ParseArgs(std::vector<const char*> args) {
    args.insert(args.begin(), "tumbleyard");
    return CommandLine::Parse(int(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    // An argument without dashes, here "World", is taken as the scene. --record, --seed and
    // --replay are parsed separately below, since --replay refuses several of the others.
    CommandLine c =
        ParseArgs({"World",      "--headless", "--frames",     "120",     "--frame-time",       "0.02",
                   "--size",     "1920x1080",  "--data-dir",   "/tmp/d",  "--content-dir",      "/tmp/c",
                   "--scenario", "s.json",     "--screenshot", "out.png", "--screenshot-frame", "60",
                   "--software", "--no-vsync",  "--host",       "advertType=2", "--host-config", "h.json", "--screenshot-window"});
    EXPECT_TRUE(c.errors.empty());
    EXPECT_EQ(c.scene, "World");
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 120);
    EXPECT_DOUBLE_EQ(c.frameTime, 0.02);
    EXPECT_EQ(c.width, 1920);
    EXPECT_EQ(c.height, 1080);
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.contentDir, "/tmp/c");
    EXPECT_EQ(c.scenario, "s.json");
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_EQ(c.screenshotFrame, 60);
    EXPECT_TRUE(c.software);
    EXPECT_FALSE(c.vsync);
    EXPECT_FALSE(c.help);
    EXPECT_TRUE(c.screenshotWindow);
    // Host options are kept as written, names and values together and in order.
    EXPECT_EQ(c.hostArgs, (std::vector<std::string>{"--host", "advertType=2", "--host-config", "h.json"}));
    EXPECT_TRUE(ParseArgs({"--help"}).help);
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so it would not survive being read
    // as a signed number.
    CommandLine session = ParseArgs({"--record", "s.txt", "--seed", "18446744073709551615"});
    EXPECT_TRUE(session.errors.empty());
    EXPECT_EQ(session.record, "s.txt");
    EXPECT_TRUE(session.hasSeed);
    EXPECT_EQ(session.seed, 18446744073709551615ull);
    EXPECT_EQ(ParseArgs({"--replay", "s.txt", "--headless"}).replay, "s.txt");
}

TEST(CommandLineTest, BadOptionsAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The last five cases combine arguments that are valid by themselves but clash with --replay.
    // A frame time of 0 is refused because the range is open at 0, while 1 belongs to it. The
    // negative seed needs its own check, as C's strtoull would accept the sign and wrap the value.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames: expected a count, got 'ten'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--size", "1920*1080"}, "--size: expected WIDTHxHEIGHT, got '1920*1080'"},
        {{"--frame-time", "0"}, "--frame-time: expected seconds in (0, 1], got '0'"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"A", "B"}, "one scene only: 'A' and 'B'"},
        {{"--seed", "-3"}, "--seed: expected a whole number, got '-3'"},
        {{"--replay", "s.txt", "--record", "t.txt"}, "--replay and --record: one at a time"},
        {{"--replay", "s.txt", "--scenario", "x.json"}, "--replay and --scenario: a replay plays its own input"},
        {{"--replay", "s.txt", "--host", "market=EN"}, "--replay brings the host settings it was recorded with"},
        {{"--replay", "s.txt", "--seed", "4"}, "--replay brings the seed it was recorded with"},
        {{"--replay", "s.txt", "World"}, "--replay brings the scene it was recorded with"},
    };
    for (const Case& c : cases) {
        CommandLine cl = ParseArgs(c.args);
        // Exactly one error per case: a mistake must not set off follow-up messages. Being an
        // ASSERT, it also stops the test before errors[0] is read from an empty list.
        ASSERT_EQ(cl.errors.size(), 1u) << c.error;
        EXPECT_EQ(cl.errors[0], c.error);
    }
}

}  // namespace
}  // namespace engine
