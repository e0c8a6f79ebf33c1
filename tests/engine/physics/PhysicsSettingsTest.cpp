// The project's layer settings: the shipped file, the matrix it gives, and the errors of broken files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Layers.h"
#include "engine/data/ContentPaths.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

namespace {

using engine::LayerMask;
using engine::PhysicsSettings;

// EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
// function that returns one. If loading fails, the failure is recorded with its message and the
// caller goes on with default settings instead of reading an empty optional.
PhysicsSettings Shipped() {
    std::string error;
    auto s = PhysicsSettings::LoadFile(engine::ContentPath("physics.json"), &error);
    EXPECT_TRUE(s.has_value()) << error;
    return s.value_or(PhysicsSettings{});
}

TEST(PhysicsSettings, ShippedFileNamesTheGameLayers) {
    PhysicsSettings s = Shipped();
    const char* names[] = {"Player",      "Enemy",   "Block",   "Props",         "FX",
                           "UI",          "Default", "Weapon",  "Explosive",     "Melee_Player",
                           "Melee_Enemy", "Air",     "Balloon", "Bullet_Player", "Bullet_Enemy"};
    // A set drops duplicates, so a size of 15 proves that no two of the 15 names share an index.
    // The round trip through LayerToName is checked for each name on its own.
    std::set<int> indices;
    for (const char* n : names) {
        int layer = s.NameToLayer(n);
        // An unknown name gives a negative index, so the test stops here before using it in the
        // reverse lookup.
        ASSERT_GE(layer, 0) << n;
        EXPECT_EQ(s.LayerToName(layer), n);
        indices.insert(layer);
    }
    EXPECT_EQ(indices.size(), 15u);
    EXPECT_EQ(s.NameToLayer("Default"), 0);
    EXPECT_EQ(s.gravity, (engine::Vector2{0, -9.81f}));
    EXPECT_EQ(s.velocityIterations, 8);
    EXPECT_EQ(s.positionIterations, 3);
}

// Layers are looked up by name, so the table stays valid if the indices in the file are
// renumbered. Each pair is asked in both orders, because a matrix filled on one side only would
// pass half of the checks.
TEST(PhysicsSettings, ShippedMatrix) {
    PhysicsSettings s = Shipped();
    struct Case {
        const char* a;
        const char* b;
        bool collide;
    } cases[] = {
        {"Player", "Enemy", true},
        {"Player", "Block", true},
        {"Enemy", "Enemy", true},
        {"Props", "Block", true},
        {"FX", "Block", false},
        {"FX", "FX", false},
        {"UI", "Player", false},
        {"Air", "Block", false},
        {"Air", "Enemy", false},
        {"Bullet_Player", "Enemy", true},
        {"Bullet_Player", "Player", false},
        {"Bullet_Enemy", "Player", true},
        {"Bullet_Enemy", "Enemy", false},
        {"Bullet_Player", "Bullet_Enemy", false},
        {"Bullet_Player", "Bullet_Player", false},
        {"Bullet_Player", "Block", true},
        {"Melee_Player", "Enemy", true},
        {"Melee_Player", "Player", false},
        {"Melee_Enemy", "Player", true},
        {"Melee_Enemy", "Enemy", false},
        {"Melee_Player", "Melee_Enemy", true},
        {"Bullet_Player", "Melee_Player", false},
        {"Balloon", "Bullet_Enemy", true},
        {"Balloon", "Player", false},
        {"Weapon", "Block", true},
        {"Explosive", "Player", true},
        {"Default", "Default", true},
    };
    for (const Case& c : cases) {
        int a = s.NameToLayer(c.a), b = s.NameToLayer(c.b);
        EXPECT_EQ(s.LayersCollide(a, b), c.collide) << c.a << " / " << c.b;
        EXPECT_EQ(s.LayersCollide(b, a), c.collide) << c.b << " / " << c.a << " (symmetry)";
    }
}

// Two forms of place are expected. Text that is not valid JSON, like the first case with its
// missing closing brace, is reported by source name and line. Valid JSON with wrong content is
// reported by source name and the path to the member, such as /noCollision/0/b for the second name
// of the first pair.
TEST(PhysicsSettings, BrokenFilesAreRefusedWithFileAndPlace) {
    // The expected text is searched for inside the message, so the first case can leave out the
    // rest of the parser's wording. When adding a case, give it a single mistake, or the result
    // will depend on which one is found first.
    struct Case {
        const char* text;
        const char* expected;  // part of the message after the source name
    } cases[] = {
        {R"({"layers": [{"index": 0, "name": "Default"}],)", "physics.json:1:"},
        {R"({"layers": [{"index": 0, "name": "Default"}], "noCollision": [{"a": "Default", "b": "Playr"}]})",
         "physics.json: /noCollision/0/b: unknown layer 'Playr'"},
        {R"({"layers": [{"index": 3, "name": "A"}, {"index": 3, "name": "B"}]})",
         "physics.json: /layers/1/index: layer 3 is already named 'A'"},
        {R"({"layers": [{"index": 1, "name": "A"}, {"index": 2, "name": "A"}]})",
         "physics.json: /layers/1/name: the name 'A' is used twice"},
        {R"({"layers": [{"index": 40, "name": "A"}]})",
         "physics.json: /layers/0/index: expected integer in [0, 31]"},
        {R"({"layers": [{"name": "A"}]})", "physics.json: /layers/0/index: required member is missing"},
        {R"({"layer": []})", "physics.json: /layers: required member is missing"},
        {R"({"layers": [], "gravity": [0]})", "physics.json: /gravity: expected [x, y]"},
        {R"({"layers": [], "noCollision": [{"a": "*", "b": "*", "whey": ""}]})",
         "physics.json: /noCollision/0/whey: unknown member"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto s = PhysicsSettings::Parse(c.text, "physics.json", &error);
        // Refusal and message are checked separately: a broken file must give no settings at all,
        // not settings with the bad part left out.
        EXPECT_FALSE(s.has_value()) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.text;
    }
}

// The path must appear in the message, since the caller gets nothing else that tells which file
// could not be read.
TEST(PhysicsSettings, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(PhysicsSettings::LoadFile("/nonexistent/physics.json", &error).has_value());
    EXPECT_NE(error.find("/nonexistent/physics.json"), std::string::npos) << error;
}

TEST(PhysicsSettings, StarStandsForEveryLayer) {
    // The error argument is left out here, so Parse has to work without a place to write its
    // message.
    auto s = PhysicsSettings::Parse(
        R"({"layers": [{"index": 0, "name": "Default"}, {"index": 5, "name": "Ghost"}],
            "noCollision": [{"a": "Ghost", "b": "*"}]})",
        "t.json");
    ASSERT_TRUE(s);
    // The star covers all 32 indices, not just the two named ones, and includes Ghost itself. A
    // star limited to named layers would fail at index 1.
    for (int l = 0; l < 32; ++l) EXPECT_FALSE(s->LayersCollide(5, l)) << l;
    EXPECT_TRUE(s->LayersCollide(0, 0));
    // Layer 31 has no name in this file, yet it still collides with layer 0: pairs collide unless
    // noCollision lists them.
    EXPECT_TRUE(s->LayersCollide(0, 31));
}

TEST(LayerMaskNames, NamesAndMasksComeFromTheSettings) {
    PhysicsSettings::ResetCurrent();  // read from the content folder
    int player = LayerMask::NameToLayer("Player"), enemy = LayerMask::NameToLayer("Enemy");
    ASSERT_GE(player, 0);
    EXPECT_EQ(LayerMask::LayerToName(enemy), "Enemy");
    // A mask has one bit per layer, at the position of the layer's index. Player and Enemy
    // therefore give two bits joined with or.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy"}), (1 << player) | (1 << enemy));
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(7), "");
    // An unknown name has index -1, which cannot be used as a shift, so GetMask has to skip it and
    // add no bit.
    EXPECT_EQ(LayerMask::GetMask({"Nope"}), 0);
    // Loaders read the same names from the engine's layer table.
    EXPECT_EQ(engine::Layers::NameToLayer("Bullet_Enemy"), LayerMask::NameToLayer("Bullet_Enemy"));
    EXPECT_EQ(engine::Layers::LayerToName(player), "Player");
}

}  // namespace

namespace {
// Loaders look layer names up in the engine's table before anything touched physics: the table
// asks the physics settings for them on the first lookup.
TEST(LayerNamesTable, FirstLookupReadsThePhysicsSettings) {
    // Both the settings and the name table are cleared, so the lookup below cannot be answered
    // from what earlier tests left behind. Calling LayerMask in between would load the settings
    // first and defeat the test.
    PhysicsSettings::ResetCurrent();
    engine::Layers::ResetNames();
    EXPECT_EQ(engine::Layers::NameToLayer("Bullet_Enemy"), 15);
    EXPECT_EQ(engine::Layers::LayerToName(3), "Block");
}
}  // namespace
