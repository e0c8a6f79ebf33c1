// Share codes: a map text comes back whole from its code, and every kind of bad code is named.
#include "game/Core/Data/ShareCode.h"

#include <gtest/gtest.h>

#include "engine/data/Base64.h"
#include "engine/data/Deflate.h"

namespace {

using Core::Data::ShareCode;
using Problem = ShareCode::Problem;

// "TY1:" and the Base64 of a check value and a stream, with the check value as given.
std::string Code(const std::vector<uint8_t>& stream, uint32_t check) {
    // The check value goes in front of the stream with its most significant byte first: 0x01020304
    // becomes the bytes 1, 2, 3, 4.
    std::vector<uint8_t> payload{static_cast<uint8_t>(check >> 24), static_cast<uint8_t>(check >> 16),
                                 static_cast<uint8_t>(check >> 8), static_cast<uint8_t>(check)};
    payload.insert(payload.end(), stream.begin(), stream.end());
    return ShareCode::kPrefix + engine::Base64Encode(payload);
}
// Computes a matching check value for whatever bytes it is given, so a code made from a bad stream
// passes the check and has to be refused at a later step.
std::string Code(const std::vector<uint8_t>& stream) {
    return Code(stream, engine::Crc32(stream));
}

TEST(ShareCode, AMapTextComesBackWholeFromItsCode) {
    std::string big = R"({"blocks":[)";
    // Lays the blocks out in rows of 40: block 41 gets x 1.5 and y 1.5. Such repetitive text
    // compresses well, as the size limit below needs.
    for (int i = 0; i < 3000; ++i)
        big += (i ? "," : "") + std::string(R"({"blockId":5001,"x":)") + std::to_string(i % 40) +
               R"(.5,"y":)" + std::to_string(i / 40) + R"(.5,"layerType":1})";
    big += R"(],"props":[],"version":1})";
    for (const std::string& text : {std::string(R"({"blocks":[],"props":[],"version":1})"), big}) {
        std::string code = ShareCode::Encode(text);
        EXPECT_EQ(code.rfind("TY1:", 0), 0u);
        // The added 64 leaves room for short texts, where the prefix, check value and Base64
        // outweigh what compression saves. The 36 characters of the small text allow a code of up
        // to 81.
        EXPECT_LT(code.size(), text.size() / 2 + 64) << "short enough to paste";
        // Spaces and a line ending around a code, as pasting may add, are ignored; a space inside
        // one is refused in the next test.
        ShareCode::Reading r = ShareCode::Decode("  " + code + "\r\n");
        EXPECT_EQ(r.problem, Problem::None) << r.detail;
        EXPECT_EQ(r.text, text);
    }
}

TEST(ShareCode, EveryBadCodeIsNamed) {
    const std::vector<uint8_t> stream = engine::Deflate(R"({"blocks":[],"props":[],"version":1})");
    std::string good = Code(stream);
    std::string oneCharOff = good;
    // Index 10 lies past the four-character prefix and the four check bytes, so the change falls
    // in the stream. The new letter is still valid Base64, which makes this a failed check and not
    // a bad character.
    oneCharOff[10] = oneCharOff[10] == 'A' ? 'B' : 'A';
    std::vector<uint8_t> junk{1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* what;
        std::string code;
        Problem problem;
    };
    // The order of Decode's steps decides which problem is named. Cutting four characters keeps
    // the Base64 groups whole, so only the check fails. Junk with a matching check gets as far as
    // inflating. Nine MiB of spaces deflate to a short code, so it is the inflated size that is
    // refused. An empty stream is a BadCheck even though its check value matches.
    const Case cases[] = {
        {"nothing", " \n", Problem::Empty},
        {"another text", "hello", Problem::NotACode},
        {"a lower-case prefix", "ty1:" + good.substr(4), Problem::NotACode},
        {"a later version", "TY2:" + good.substr(4), Problem::NewerVersion},
        {"a space inside", good.substr(0, 12) + " " + good.substr(12), Problem::BadCharacters},
        {"cut short", good.substr(0, good.size() - 4), Problem::BadCheck},
        {"one character changed", oneCharOff, Problem::BadCheck},
        {"a wrong check value", Code(stream, engine::Crc32(stream) ^ 1), Problem::BadCheck},
        {"no stream", Code({}), Problem::BadCheck},
        {"a checked stream that is no stream", Code(junk), Problem::Damaged},
        {"a stream that inflates past the map cap", Code(engine::Deflate(std::string(size_t{9} << 20, ' '))),
         Problem::TooLarge},
        {"a code longer than any map makes", ShareCode::kPrefix + std::string(ShareCode::kMaxCodeLength, 'A'),
         Problem::TooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShareCode::Reading r = ShareCode::Decode(c.code);
        EXPECT_EQ(r.problem, c.problem) << r.detail;
        // A refused code must hand back no partial text, even when the failure comes during
        // inflating.
        EXPECT_TRUE(r.text.empty());
        EXPECT_FALSE(ShareCode::Message(c.problem).empty());
    }
}

}  // namespace
