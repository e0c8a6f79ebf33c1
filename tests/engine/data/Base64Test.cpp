/*
 * Checks Base64 encoding and decoding against known texts, by round trips at many lengths, and
 * with malformed input. The first and last tests walk a table and trace each case by its text, so
 * a failure names its row. Decoding gives a result that tests false on failure, with the reason
 * written through an optional error pointer.
 */
#include "engine/data/Base64.h"

#include <gtest/gtest.h>

#include <numeric>

namespace engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Base64, EncodesAndDecodesKnownTexts) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0x00}, "AA=="},
        {{0xff}, "/w=="},
        {{0xff, 0xfe}, "//4="},
        {{0xfb, 0xef, 0xbe}, "++++"},
        {{0x00, 0x00, 0x00, 0x00}, "AAAAAA=="},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "iVBORw0KGgo="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        std::string error;
        auto decoded = Base64Decode(c.text, &error);
        // Must stop the test here, because the next check dereferences the result.
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*decoded, c.bytes);
    }
    EXPECT_EQ(Base64Encode(std::string_view("foobar")), "Zm9vYmFy");
}

// Every byte value in every position of the last group, for lengths 0 to 258.
TEST(Base64, RoundTripsAllBytesAtEveryLength) {
    std::vector<uint8_t> all(258);
    // The uint8_t counter wraps after 255, so the last two of the 258 bytes are 0 and 1 again.
    std::iota(all.begin(), all.end(), uint8_t{0});
    for (size_t n = 0; n <= all.size(); ++n) {
        std::vector<uint8_t> bytes(all.begin(), all.begin() + n);
        std::string text = Base64Encode(bytes);
        // Each started group of three bytes costs four characters: n = 4 gives 6 / 3 * 4 = 8, and
        // n = 0 gives 0.
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        auto decoded = Base64Decode(text);
        ASSERT_TRUE(decoded) << n;
        EXPECT_EQ(*decoded, bytes) << n;
    }
}

TEST(Base64, RejectsMalformedText) {
    struct Case {
        std::string text;
        const char* reason;  // a part of the error message
    };
    // The rows about a wrong byte have a length that is a multiple of four, so the length check
    // does not hide them. In "Zh==", 'h' stands for 33, binary 100001, whose low four bits 0001
    // belong to no output byte.
    const Case cases[] = {
        {"Zg=", "not a multiple of 4"},
        {"Zg", "not a multiple of 4"},
        {"Zm9vY", "not a multiple of 4"},
        {"Zm9v\n", "not a multiple of 4"},
        {"Zm9v\nZg=", "byte 0x0a at offset 4"},
        {" Zm9vYg=", "byte 0x20 at offset 0"},
        {"Zm9v Zg=", "byte 0x20 at offset 4"},
        {"Zm-v", "'-' at offset 2"},  // URL-safe alphabet is not accepted
        {"Zm_v", "'_' at offset 2"},
        {"Zm9v\xc3\xa9==", "byte 0xc3 at offset 4"},
        {std::string("Zm\0v", 4), "byte 0x00 at offset 2"},
        {"====", "padding '=' at offset 0"},
        {"Z===", "padding '=' at offset 1"},
        {"Zg==Zg==", "padding '=' at offset 2"},
        {"Zg=A", "padding '=' at offset 2"},
        {"Zh==", "non-zero unused bits"},  // would decode to "f" if the bits were ignored
        {"Zm9=", "non-zero unused bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Base64Decode(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
