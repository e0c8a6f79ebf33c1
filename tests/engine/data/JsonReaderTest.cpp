/*
 * Checks a reader that takes typed values out of a parsed JSON document and collects errors
 * instead of stopping. ReadWeapons acts as a small loader: it goes through an array, makes a child
 * reader for each element and fills a struct whose initial values serve as the defaults. Errors
 * found by child readers end up in the list of the root reader, which the tests compare word for
 * word. The document is declared before its reader and outlives it in each test.
 */
#include "engine/data/JsonReader.h"

#include <gtest/gtest.h>

#include <cfloat>

#include <functional>

#include "engine/data/Json.h"

namespace engine {
namespace {

using nlohmann::json;

json Parse(const char* text) {
    std::string error;
    auto doc = ParseJson(text, "test", &error);
    // A fatal assertion cannot be used in a function that returns a value, so a parse failure is
    // recorded here and a null document is returned.
    EXPECT_TRUE(doc) << error;
    return doc.value_or(json());
}

enum class Shape { Box = 0, Circle = 1, Polygon = 2 };

// The initial values are the defaults that absent or rejected members must keep. Several are
// neither zero nor empty, so a reader that cleared a field would be noticed.
struct Weapon {
    std::string id = "none";
    int damage = 10;
    float speed = 1.5f;
    bool piercing = false;
    Shape shape = Shape::Box;
    Shape hitShape = Shape::Box;
    std::vector<int> levels;
    std::vector<float> offsets;
    std::vector<std::string> tags;
};

// Reads every weapon of a list the way a content loader would.
std::vector<Weapon> ReadWeapons(JsonReader& reader) {
    std::vector<Weapon> weapons;
    // ExpectArray records the error itself, so the loader only has to return an empty list.
    if (!reader.ExpectArray()) return weapons;
    for (size_t i = 0; i < reader.Size(); ++i) {
        JsonReader r = reader.Element(i);
        Weapon w;
        // A record without an id is dropped, so the result can be shorter than the array and its
        // indexes need not match those in the document.
        if (!r.RequireMembers({"id"})) continue;
        r.AllowOnlyMembers(
            {"id", "damage", "speed", "piercing", "shape", "hit", "levels", "offsets", "tags"});
        // The results of these reads are ignored on purpose: a bad field keeps its default and
        // leaves an error behind, and the remaining fields are still read.
        r.ReadString("id", w.id);
        r.ReadInt("damage", w.damage, 0, 100000);
        r.ReadFloat("speed", w.speed, 0.0f, 50.0f);
        r.ReadBool("piercing", w.piercing);
        r.ReadEnum("shape", w.shape, 0, 2);
        // The section reader is used even when "hit" is absent; reading from it then changes
        // nothing and reports nothing. This overload maps names to values, while the one above
        // takes the number itself within a range.
        r.Object("hit").ReadEnum(
            "shape", w.hitShape,
            {{"box", Shape::Box}, {"circle", Shape::Circle}, {"polygon", Shape::Polygon}});
        r.ReadInts("levels", w.levels, 1, 99);
        r.ReadFloats("offsets", w.offsets, -1.0f, 1.0f);
        r.ReadStrings("tags", w.tags);
        weapons.push_back(w);
    }
    return weapons;
}

TEST(JsonReader, ReadsValuesAndKeepsDefaultsForAbsentMembers) {
    // The values also cover conversions: speed is written as the integer 2 but read as a float,
    // and the level 3.0 is accepted as the integer 3.
    json doc = Parse(R"([
        {"id": "sword", "damage": 25, "speed": 2, "piercing": true, "shape": 1, "hit": {"shape": "polygon"},
         "levels": [1, 2, 3.0], "offsets": [-0.5, 1], "tags": ["melee", "metal"]},
        {"id": "stick"}
    ])");
    JsonReader reader(doc, "weapons.json");
    auto weapons = ReadWeapons(reader);
    ASSERT_TRUE(reader.Ok()) << reader.ErrorText();
    ASSERT_EQ(weapons.size(), 2u);
    const Weapon& a = weapons[0];
    EXPECT_EQ(a.id, "sword");
    EXPECT_EQ(a.damage, 25);
    EXPECT_EQ(a.speed, 2.0f);
    EXPECT_TRUE(a.piercing);
    EXPECT_EQ(a.shape, Shape::Circle);
    EXPECT_EQ(a.hitShape, Shape::Polygon);
    EXPECT_EQ(a.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.offsets, (std::vector<float>{-0.5f, 1.0f}));
    EXPECT_EQ(a.tags, (std::vector<std::string>{"melee", "metal"}));
    const Weapon& b = weapons[1];
    Weapon defaults;
    EXPECT_EQ(b.damage, defaults.damage);
    EXPECT_EQ(b.speed, defaults.speed);
    EXPECT_EQ(b.hitShape, defaults.hitShape);
    EXPECT_TRUE(b.levels.empty());
}

// One bad field per record; each message names the file, the JSON pointer and what was wrong,
// and the bad field keeps its default.
TEST(JsonReader, ReportsEachBadFieldWithFileAndPath) {
    struct Case {
        const char* record;
        const char* error;
    };
    // Numbers are quoted back in their own form, 1e+12 for a float and 1000000000000 for an
    // integer. The value 18446744073709551615 is the largest unsigned 64-bit integer and must be
    // reported whole, not wrapped to -1.
    const Case cases[] = {
        {R"({"id": "a", "damage": 1e12})",
         "weapons.json: /0/damage: expected integer in [0, 100000], got 1e+12"},
        {R"({"id": "a", "damage": 1000000000000})",
         "weapons.json: /0/damage: expected integer in [0, 100000], got 1000000000000"},
        {R"({"id": "a", "damage": 2.5})",
         "weapons.json: /0/damage: expected integer in [0, 100000], got 2.5"},
        {R"({"id": "a", "damage": -1})", "weapons.json: /0/damage: expected integer in [0, 100000], got -1"},
        {R"({"id": "a", "damage": "12"})",
         R"(weapons.json: /0/damage: expected integer in [0, 100000], got "12")"},
        {R"({"id": "a", "damage": 18446744073709551615})",
         "weapons.json: /0/damage: expected integer in [0, 100000], got 18446744073709551615"},
        {R"({"id": "a", "speed": 51})", "weapons.json: /0/speed: expected number in [0, 50], got 51"},
        {R"({"id": "a", "speed": null})", "weapons.json: /0/speed: expected number in [0, 50], got null"},
        {R"({"id": "a", "piercing": 1})", "weapons.json: /0/piercing: expected true or false, got 1"},
        {R"({"id": 7})", "weapons.json: /0/id: expected a string, got 7"},
        {R"({"id": "a", "shape": 3})", "weapons.json: /0/shape: expected integer in [0, 2], got 3"},
        {R"({"id": "a", "hit": {"shape": "square"}})",
         R"(weapons.json: /0/hit/shape: expected one of "box", "circle", "polygon", got "square")"},
        {R"({"id": "a", "hit": [1]})", "weapons.json: /0/hit: expected an object, got an array"},
        {R"({"id": "a", "levels": [1, 100, 2]})",
         "weapons.json: /0/levels/1: expected integer in [1, 99], got 100"},
        {R"({"id": "a", "levels": 5})", "weapons.json: /0/levels: expected an array, got 5"},
        {R"({"id": "a", "offsets": [0, "x"]})",
         R"(weapons.json: /0/offsets/1: expected number in [-1, 1], got "x")"},
        {R"({"id": "a", "tags": ["a", {}]})", "weapons.json: /0/tags/1: expected a string, got an object"},
        {R"({"id": "a", "damgae": 5})", "weapons.json: /0/damgae: unknown member"},
        {R"({"damage": 5})", "weapons.json: /0/id: required member is missing"},
        {R"(["id"])", "weapons.json: /0: expected an object, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The record becomes the only element of an array, which is why each expected pointer
        // starts with /0.
        json doc = json::array({Parse(c.record)});
        JsonReader reader(doc, "weapons.json");
        auto weapons = ReadWeapons(reader);
        // Comparing the whole list also proves that one bad field does not cause a second error.
        EXPECT_EQ(reader.Errors(), std::vector<std::string>{c.error});
        // A record refused for its missing id produces no weapon to compare.
        if (weapons.empty()) continue;
        Weapon defaults;
        const Weapon& w = weapons[0];
        std::string error = c.error;
        if (error.find("/damage") != std::string::npos) {
            EXPECT_EQ(w.damage, defaults.damage);
        }
        // One element out of range empties the whole list: from [1, 100, 2] not even the valid 1
        // is kept.
        if (error.find("/levels") != std::string::npos) {
            EXPECT_TRUE(w.levels.empty());
        }
        // The index is part of the search text so that the pointer /0/hit/shape does not match
        // here.
        if (error.find("/0/shape") != std::string::npos) {
            EXPECT_EQ(w.shape, defaults.shape);
        }
    }
}

TEST(JsonReader, AcceptsIntegralFloatsForIntegersWithinRange) {
    json doc =
        Parse(R"({"a": 5.0, "b": 1e3, "c": -0.0, "d": 2147483647, "e": -2147483648, "f": 2147483648})");
    JsonReader reader(doc, "n.json");
    // The starting values of c and f differ from what the document holds, so the checks can tell
    // that c was overwritten with 0 and that f was left at 7.
    int a = 0, b = 0, c = 1, d = 0, e = 0, f = 7;
    EXPECT_TRUE(reader.ReadInt("a", a));
    EXPECT_TRUE(reader.ReadInt("b", b));
    EXPECT_TRUE(reader.ReadInt("c", c));
    EXPECT_TRUE(reader.ReadInt("d", d));
    EXPECT_TRUE(reader.ReadInt("e", e));
    // 2147483648 is one more than the largest int, so it must be refused rather than wrapped.
    EXPECT_FALSE(reader.ReadInt("f", f));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 1000);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 2147483647);
    EXPECT_EQ(e, -2147483648);
    EXPECT_EQ(f, 7);
    EXPECT_EQ(reader.Errors(),
              std::vector<std::string>{
                  "n.json: /f: expected integer in [-2147483648, 2147483647], got 2147483648"});
}

TEST(JsonReader, FloatsOutsideFloatRangeAreRejected) {
    // As a double, 3.4028235e38 lies slightly above FLT_MAX and only rounding to float brings it
    // back. A range check on the unrounded double would refuse it.
    json doc = Parse(R"({"huge": 1e39, "tiny": 1e-50, "g": -9.8, "max": 3.4028235e38, "min": -3.4028235e38})");
    JsonReader reader(doc, "w.json");
    float huge = 1, tiny = 1, g = 0, fmax = 0, fmin = 0;
    EXPECT_TRUE(reader.ReadFloat("max", fmax)) << "the text written for the largest float reads back";
    EXPECT_TRUE(reader.ReadFloat("min", fmin));
    EXPECT_EQ(fmax, FLT_MAX);
    EXPECT_EQ(fmin, -FLT_MAX);
    EXPECT_FALSE(reader.ReadFloat("huge", huge));
    EXPECT_TRUE(reader.ReadFloat("tiny", tiny));  // underflows to zero like any float parse
    EXPECT_TRUE(reader.ReadFloat("g", g));
    EXPECT_EQ(huge, 1.0f);
    EXPECT_EQ(g, -9.8f);
    // No range was passed to ReadFloat, so the message speaks of the float range instead of two
    // bounds.
    EXPECT_EQ(reader.ErrorText(), "w.json: /huge: expected number in float range, got 1e+39");
}

TEST(JsonReader, RootAndSectionShapeErrors) {
    json doc = Parse(R"({"list": {"a": 1}, "opt": 5, "escaped/key~": {"x": "s"}})");
    JsonReader reader(doc, "root.json");
    EXPECT_FALSE(reader.ExpectArray());
    EXPECT_FALSE(reader.ExpectArray());  // reported once
    JsonReader missing = reader.Object("absent");
    EXPECT_FALSE(missing.Exists());
    int x = 3;
    EXPECT_FALSE(missing.ReadInt("x", x));  // an absent section keeps defaults silently
    EXPECT_EQ(x, 3);
    // Asking for the section is enough to record the error, although the returned reader is not
    // used.
    reader.Object("opt");
    // In a JSON pointer '~' is written ~0 and '/' is written ~1, so this key appears as
    // escaped~1key~0.
    reader.Object("escaped/key~").ReadInt("x", x);
    // A caller can add its own errors to a well-formed value: Error uses the path of the reader it
    // is called on, MemberError the path of a named member. Both calls here give /list.
    reader.Object("list").Error("custom check failed");
    reader.MemberError("list", "also bad");
    EXPECT_EQ(reader.Errors(),
              (std::vector<std::string>{
                  "root.json: (root): expected an array, got an object",
                  "root.json: /opt: expected an object, got 5",
                  R"(root.json: /escaped~1key~0/x: expected integer in [-2147483648, 2147483647], got "s")",
                  "root.json: /list: custom check failed",
                  "root.json: /list: also bad",
              }));
}

TEST(JsonReader, ReadsFromNonObjectReportOnce) {
    json doc = Parse("[1, 2]");
    JsonReader reader(doc, "a.json");
    int v = 0;
    EXPECT_FALSE(reader.ReadInt("x", v));
    // The second read fails too but adds no message, so a loader with many fields does not repeat
    // the same complaint for each.
    EXPECT_FALSE(reader.ReadInt("y", v));
    EXPECT_EQ(reader.ErrorText(), "a.json: (root): expected an object, got an array");
}

}  // namespace
}  // namespace engine
