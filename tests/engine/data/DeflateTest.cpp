/*
 * Checks that compressed texts inflate to the same bytes, that bad streams are refused with a
 * reason, and that the checksum matches its published check value. Inflate takes a cap on the
 * output size and can tell through a flag whether that cap was the cause of a failure.
 */
#include "engine/data/Deflate.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Deflate, TextsComeBackWholeAndRepeatsShrink) {
    std::string mixed;
    // Gives a varied text, "0,919,838,...", beside the highly repetitive one. The largest product
    // is about 39.6 million, well within int.
    for (int i = 0; i < 5000; ++i) mixed += std::to_string(i * 7919 % 1000) + ",";
    const std::string texts[] = {"",
                                 "a",
                                 R"({"blocks":[],"props":[],"version":1})",
                                 std::string(1 << 20, 'x'),
                                 mixed,
                                 std::string("\0\x01\xff", 3)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        std::vector<uint8_t> stream = Deflate(text);
        std::string error;
        // The cap equals the text size, so output that exactly fills it must pass, including a cap
        // of 0 for the empty text.
        std::optional<std::string> back = Inflate(stream, text.size(), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, text);
    }
    EXPECT_LT(Deflate(std::string(1 << 20, 'x')).size(), 2000u);
}

TEST(Deflate, BadStreamsAreRefusedWithTheReason) {
    const std::string text = "a map text that is long enough to make a stream of some bytes, a map text";
    const std::vector<uint8_t> good = Deflate(text);
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x55;
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> bomb = Deflate(std::string(size_t{8} << 20, '\0'));
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        size_t cap;
        const char* reason;
        bool overCap;
    };
    const Case cases[] = {
        {"empty", {}, 1000, "ends too early", false},
        {"truncated", truncated, 1000, "ends too early", false},
        {"a byte changed", flipped, 1000, "damaged", false},
        {"not a stream at all", Bytes("hello, world"), 1000, "damaged", false},
        {"bytes after the end", trailing, 1000, "1 bytes follow the end", false},
        {"one byte past the cap", good, text.size() - 1, "more than", true},
        {"8 MiB of zeros in a few kilobytes", bomb, size_t{1} << 20, "more than 1048576 bytes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Starts as the opposite of the expected value, so the check below fails unless Inflate
        // sets the flag, to false as well as to true.
        bool over = !c.overCap;
        EXPECT_FALSE(Inflate(c.stream, c.cap, &error, &over));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(over, c.overCap);
    }
    // Shows that a stream this small can ask for 8 MiB, which is why the cap is on the output and
    // not on the input.
    EXPECT_LT(bomb.size(), 16384u);
}

TEST(Deflate, Crc32IsTheStandardOne) {
    // "123456789" is the customary check input for CRC variants, and this is its result for the
    // common CRC-32.
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
    EXPECT_NE(Crc32(Bytes("123456780")), Crc32(Bytes("123456789")));
}

}  // namespace
}  // namespace engine
