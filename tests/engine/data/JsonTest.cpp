/*
 * Checks the JSON layer: strict parsing with precise messages, short excerpts for error texts,
 * float formatting, and compact output. Parsing is tested for plain documents, which sort their
 * keys, and for ordered ones, which keep them as written; where both are tried on bad text, they
 * must give the same message. The float tests compare bit patterns after a trip through text, so
 * what DumpCompact writes must come back from ParseJson as the identical float.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(ParseJson, ReadsValidText) {
    std::string error;
    auto doc = ParseJson(R"({"b": [1, 2.5, "x"], "a": {"n": null, "t": true}})", "ok.json", &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ((*doc)["b"][1].get<double>(), 2.5);
    EXPECT_TRUE((*doc)["a"]["t"].get<bool>());
}

TEST(ParseJson, ErrorsNameSourceLineColumnAndByte) {
    struct Case {
        const char* text;
        const char* expected;  // the start of the message
        const char* reason;    // a part of the rest
    };
    const Case cases[] = {
        {"{\n  \"damage\": 5,\n  \"speed\": x\n}", "weapons.json:3:12: ", "invalid literal"},
        {"[1, 2,]", "weapons.json:1:7: ", "unexpected ']'"},
        {"{\"a\": 1} trailing", "weapons.json:1:12: ", "expected end of input"},  // fails at the 'a' of "tra"
        {"", "weapons.json:1:1: ", "unexpected end of input"},
        {"{\"a\": \"unterminated", "weapons.json:1:", "missing closing quote"},
        {"// comment\n{}", "weapons.json:1:1: ", "invalid literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, "weapons.json", &error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("(byte "), std::string::npos) << error;
    }
}

TEST(ParseJson, DuplicateKeysAreErrorsWithTheirPath) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The path names the object that holds the repeated key, not the key itself. The last row
    // repeats "a" with another member in between, so comparing neighbouring keys would not be
    // enough.
    const Case cases[] = {
        {R"({"id": 1, "id": 2})", R"(items.json: (root): duplicate key "id")"},
        {R"([{"id": 1}, {"id": 2, "hp": 1, "hp": 2}])", R"(items.json: /1: duplicate key "hp")"},
        {R"({"list": [1, [2, {"a/b": {"k": 1, "k": 2}}]]})",
         R"(items.json: /list/1/1/a~1b: duplicate key "k")"},
        {R"({"a": {"x": 1}, "b": {"x": 2}, "a": 3})", R"(items.json: (root): duplicate key "a")"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, "items.json", &error)) << c.text;
        EXPECT_EQ(error, c.expected);
        EXPECT_FALSE(ParseOrderedJson(c.text, "items.json", &error)) << c.text;
        // The same string is passed again, so this also requires that a message replaces the old
        // one rather than being appended to it.
        EXPECT_EQ(error, c.expected);
    }
    // The same key in different objects is fine.
    EXPECT_TRUE(ParseJson(R"([{"id": 1}, {"id": 2}, {"x": {"id": 3}}])", "items.json"));
}

// Compares floats by representation, because == treats 0 and -0 as equal and would miss a lost
// sign.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Reading the text back both as JSON parsers do (double, then float) and directly.
void ExpectReadsBackExactly(const std::string& text, float f) {
    // This way rounds twice, first to double and then to float, and can land on a neighbour of the
    // float that the direct way gives.
    EXPECT_EQ(Bits(static_cast<float>(std::strtod(text.c_str(), nullptr))), Bits(f)) << text;
    EXPECT_EQ(Bits(std::strtof(text.c_str(), nullptr)), Bits(f)) << text;
}

// Puts a single 1 inside the given number of levels: depth 2 with brackets gives "[[1]]".
std::string Nested(size_t depth, const char* open, const char* close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += "1";
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(ParseJson, RefusesNestingPastTheLimitWithItsPath) {
    struct Case {
        std::string text;
        const char* expected;  // "" when the text must be read
    };
    // The number in the middle adds no level, so 64 containers pass. With 65, the innermost array
    // is refused, and its pointer has 64 steps because the root has none. In the "list" row the
    // outer object and the array use up two levels.
    const Case cases[] = {
        {Nested(kMaxJsonDepth, "[", "]"), ""},
        {Nested(kMaxJsonDepth, "{\"a\":", "}"), ""},
        {Nested(kMaxJsonDepth + 1, "[", "]"),
         "deep.json: "
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        {"{\"list\": [1, 2, " + Nested(kMaxJsonDepth, "{\"k\":", "}") + "]}",
         "deep.json: "
         "/list/2/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/"
         "k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k: nested deeper than 64 levels"},
        // Far past the limit: refused as quickly, without exhausting the stack.
        {Nested(200000, "[", "]"), "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The trace is cut because the longest text has 400,001 characters.
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        bool plain = ParseJson(c.text, "deep.json", &error).has_value();
        std::string orderedError;
        bool ordered = ParseOrderedJson(c.text, "deep.json", &orderedError).has_value();
        EXPECT_EQ(ordered, plain);
        if (*c.expected == '\0') {
            EXPECT_TRUE(plain) << error;
            continue;
        }
        EXPECT_FALSE(plain);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(orderedError, error);
    }
}

TEST(ParseJson, RefusesTextLongerThanTheLimitBeforeReadingIt) {
    // The two brackets make this text two bytes longer than the limit.
    std::string text = "[" + std::string(kMaxJsonTextBytes, ' ') + "]";
    std::string error;
    EXPECT_FALSE(ParseJson(text, "big.json", &error));
    EXPECT_EQ(error, "big.json: " + std::to_string(text.size()) + " bytes, more than the " +
                         std::to_string(kMaxJsonTextBytes) + " a text may have");
    // Cuts to one byte below the limit and then closes the array, which gives exactly the limit:
    // that length must still be accepted.
    text.resize(kMaxJsonTextBytes - 1);
    text += "]";
    EXPECT_TRUE(ParseJson(text, "big.json", &error)) << error;
}

// The document built in one pass is the library's own: same values, member order kept in ordered
// documents, and (with diagnostics on) every value knows its parent, so a type error names its path.
TEST(ParseJson, BuildsTheSameDocumentAsTheLibrary) {
    const char* text =
        R"({"z": [1, {"b": [true, null], "a": "x"}, -2.5], "y": {}, "x": [[], [[7]]], "n": 18446744073709551615})";
    auto plain = ParseJson(text, "t.json");
    auto ordered = ParseOrderedJson(text, "t.json");
    ASSERT_TRUE(plain && ordered);
    EXPECT_EQ(*plain, json::parse(text));
    EXPECT_EQ(*ordered, ordered_json::parse(text));
    // With sorted keys "n" would come first, so finding "z" shows that the order of the text was
    // kept.
    EXPECT_EQ(ordered->begin().key(), "z");
    try {
        (void)(*plain)["z"][1]["a"].get<int>();
        ADD_FAILURE() << "a string read as an integer";
    } catch (const json::type_error& e) {
        EXPECT_NE(std::string(e.what()).find("/z/1/a"), std::string::npos) << e.what();
    }
}

TEST(JsonExcerpt, CutsLongAndDeepValuesShort) {
    json deep = 1;
    // Builds the nest from the inside out. Moving the value in both steps avoids copying all inner
    // levels on each of the 1000 turns.
    for (int i = 0; i < 1000; ++i) {
        json outer = json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    struct Case {
        json value;
        const char* expected;
    };
    // A long value keeps 40 bytes of its text before the dots: the array row has the bracket,
    // twenty sevens and nineteen commas. Short values are written whole, without dots.
    const Case cases[] = {
        {json(12), "12"},
        {json("short"), "\"short\""},
        {json(std::string(1000000, 'a')), "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
        {json::parse(R"({"k": [1, 2, 3]})"), R"({"k":[1,2,3]})"},
        {json(std::vector<int>(100000, 7)), "[7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7..."},
        {deep, "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        // Never cut inside a character: "é" is two bytes.
        {json(std::string(39, 'a') + "\xc3\xa9" + "bbb"), "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(JsonExcerpt(c.value), c.expected);
    }
}

TEST(FormatFloat, WritesShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The shortest text only has to identify the float, not state its exact value: 1e-45 is enough
    // for the smallest denormal, which is about 1.4e-45. The sign of -0 must survive.
    const Case cases[] = {
        {-9.8f, "-9.8"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {1.0f, "1"},
        {-0.0f, "-0"},
        {0.3f, "0.3"},
        {16777216.0f, "16777216"},
        {123456.79f, "123456.79"},
        {1e20f, "1e+20"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
        ExpectReadsBackExactly(FormatFloat(c.value), c.value);
    }
}

// For this float the shortest text, read as a double, rounds to the neighbouring float.
TEST(FormatFloat, AvoidsDoubleRoundingOnTheWayThroughDouble) {
    float tricky = std::strtof("7.038531e-26", nullptr);
    // Makes sure that the chosen number really shows the effect; otherwise the checks below would
    // prove nothing. FormatFloat then has to return a different text that reads back correctly
    // both ways.
    ASSERT_NE(Bits(static_cast<float>(std::strtod("7.038531e-26", nullptr))), Bits(tricky));
    ExpectReadsBackExactly(FormatFloat(tricky), tricky);
    ExpectReadsBackExactly(FormatFloat(-tricky), -tricky);
}

// A sample of 16,384 bit patterns spread over the whole float range, through JSON text and back.
TEST(DumpCompact, FloatsRoundTripThroughJsonText) {
    for (uint32_t i = 0; i < 16384; ++i) {
        // The step is 2^18 + 3, so the samples run through both signs and all exponents while the
        // low bits change as well. The last one is 4294766646, just below 2^32, so nothing wraps.
        uint32_t bits = i * 262147u + 12345u;
        float f = std::bit_cast<float>(bits);
        // Infinities and NaNs have no JSON number and could not be read back.
        if (!std::isfinite(f)) continue;
        json doc = {{"v", f}};
        std::string text = DumpCompact(doc);
        auto back = ParseJson(text, "sample");
        ASSERT_TRUE(back) << text;
        ASSERT_EQ(Bits((*back)["v"].get<float>()), bits) << text;
    }
}

TEST(DumpCompact, WritesFloatsShortAndKeepsOtherValues) {
    struct Case {
        ordered_json value;
        const char* text;
    };
    // The library stores a float as a double, so -9.8f is held as roughly -9.80000019, yet the
    // output must be the short -9.8. Whole floats get ".0" here, unlike in FormatFloat, which
    // writes 1.0f as "1".
    const Case cases[] = {
        {{{"gravity", -9.8f}}, R"({"gravity":-9.8})"},
        {{{"x", 3.0f}, {"y", 0.5f}}, R"({"x":3.0,"y":0.5})"},  // stays a float when read back
        {{{"d", 0.1}}, R"({"d":0.1})"},                        // a double that is no float
        {{{"d", 1.0 / 3.0}}, R"({"d":0.3333333333333333})"},
        {{{"big", 1e12}}, R"({"big":1e+12})"},
        {{{"n", std::numeric_limits<double>::infinity()}}, R"({"n":null})"},  // JSON has no infinity
        {{{"z", 1}, {"a", 2}, {"m", -3}}, R"({"z":1,"a":2,"m":-3})"},         // order kept
        {{{"u", 18446744073709551615ull}}, R"({"u":18446744073709551615})"},
        {{{"s", "quote\" back\\ nl\n tab\t \x01 \xe4\xb8\x80"}},
         R"({"s":"quote\" back\\ nl\n tab\t \u0001 一"})"},
        {{{"list", {1, true, nullptr, "x", ordered_json::object(), ordered_json::array()}}},
         R"({"list":[1,true,null,"x",{},[]]})"},
    };
    for (const Case& c : cases) EXPECT_EQ(DumpCompact(c.value), c.text);
    // Plain json sorts its keys.
    json sorted = {{"z", 1}, {"a", 2.5f}};
    EXPECT_EQ(DumpCompact(sorted), R"({"a":2.5,"z":1})");
}

// Strings are escaped as JSON requires; bytes that are not UTF-8 become U+FFFD, one per byte, so
// the output is always valid JSON text.
TEST(DumpCompact, EscapesStringsAndReplacesInvalidUtf8) {
    // These three bytes are U+FFFD in UTF-8.
    const std::string kBad = "\xef\xbf\xbd";
    struct Case {
        std::string in;
        std::string out;
    };
    // JSON demands escapes only for quotes, backslashes and characters below 0x20, so 0x7f passes
    // through as it is. The literal "a\x80" is split from "b" because b is a hex digit and would
    // otherwise join the escape.
    const Case cases[] = {
        {"plain", "plain"},
        {"q\" b\\ /", "q\\\" b\\\\ /"},
        {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        {std::string("\0\x01\x1f\x7f", 4), "\\u0000\\u0001\\u001f\x7f"},
        {"\xc3\xa9 \xe4\xb8\x80 \xf0\x9f\x98\x80",
         "\xc3\xa9 \xe4\xb8\x80 \xf0\x9f\x98\x80"},  // 2, 3, 4 bytes
        {"\xff", kBad},
        {"a\x80"
         "b",
         "a" + kBad + "b"},                               // continuation byte alone
        {"\xc0\xaf", kBad + kBad},                        // overlong '/'
        {"\xe0\x80\xaf", kBad + kBad + kBad},             // overlong, 3 bytes
        {"\xed\xa0\x80", kBad + kBad + kBad},             // surrogate
        {"\xf4\x90\x80\x80", kBad + kBad + kBad + kBad},  // past U+10FFFF
        {"\xe4\xb8", kBad + kBad},                        // cut short at the end
        {"\xe4\xb8x", kBad + kBad + "x"},                 // cut short before ASCII
    };
    for (const Case& c : cases) {
        std::string text = DumpCompact(json(c.in));
        EXPECT_EQ(text, "\"" + c.out + "\"");
        auto back = ParseJson(text, "escaped");
        // Parsing must succeed even for the rows with invalid input, since their bytes have been
        // replaced by then.
        ASSERT_TRUE(back) << text;
        // Valid text reads back unchanged.
        if (c.out.find(kBad) == std::string::npos) {
            EXPECT_EQ(back->get<std::string>(), c.in);
        }
    }
}

TEST(DumpCompact, OrderedDocumentRoundTripsUnchanged) {
    // The text is already in compact form and its keys are not sorted, so the output can match it
    // byte for byte only if member order and float spelling are both kept.
    const char* text = R"({"name":"crate","mass":2.5,"pos":[-9.8,0.1,1e-07],"tags":["b","a"],"id":7})";
    auto doc = ParseOrderedJson(text, "crate.json");
    ASSERT_TRUE(doc);
    EXPECT_EQ(DumpCompact(*doc), text);
}

}  // namespace
}  // namespace engine
