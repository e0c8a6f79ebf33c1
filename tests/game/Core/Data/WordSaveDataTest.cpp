// The map text: its exact compact shape, floats that read back bit for bit, lenient members and
// strict values, and the shipped built-in maps.
#include "game/Core/Data/WordSaveData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/content/Content.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/Core/Data/MapData.h"
#include "tests/game/GameTestSupport.h"

using Core::Data::BlockData;
using Core::Data::LayerType;
using Core::Data::MapData;
using Core::Data::MapDataID;
using Core::Data::PropData;
using Core::Data::WordSaveData;

namespace {

// Checks the map text by sending it both ways: records built here are written with ToJson and read
// again with FromJson, while hand-written texts probe what the reader tolerates and what it
// refuses. A refusal is judged by its error text, which must start with the source name passed to
// FromJson. The last test loads the shipped maps through the asset loaders and puts each one's
// text through the same pair. Bits exposes a float's representation, so that 0.0 and -0.0, which
// compare equal, count as different.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The text is compared whole, so member order, spacing and number style are all part of the
// format. A whole coordinate keeps its fraction (2 is written 2.0), ids and sortingOrder stay bare
// integers, and layerType is written as a number, Front as 1 and Back as 0.
TEST(WordSaveData, TheTextIsCompactInFieldOrder) {
    WordSaveData data;
    data.blocks.push_back({5001, 2, 0, LayerType::Front});
    data.blocks.push_back({5002, -3.5f, 1.5f, LayerType::Back});
    data.props.push_back({4001, 0.5f, 3, 137});
    EXPECT_EQ(
        data.ToJson(),
        R"({"blocks":[{"blockId":5001,"x":2.0,"y":0.0,"layerType":1},{"blockId":5002,"x":-3.5,"y":1.5,"layerType":0}],)"
        R"("props":[{"propId":4001,"x":0.5,"y":3.0,"sortingOrder":137}],"version":1})");
    EXPECT_EQ(WordSaveData{}.ToJson(), R"({"blocks":[],"props":[],"version":1})");
}

TEST(WordSaveData, FloatsReadBackToTheSameBits) {
    // These are values where a short decimal easily loses a bit: 16777216 is 2^24, above which
    // floats step by 2, so 16777218 is its next neighbour. 1e-45f rounds to the smallest
    // subnormal, FLT_MIN is the smallest normal, and 7.0000005f is one step above 7.
    const float values[] = {0.1f,    -9.8f,  1e-7f, 3,        16777216, 16777218, FLT_MAX,   -FLT_MAX,
                            FLT_MIN, 1e-45f, -0.0f, 123.456f, 0.3f,     2.5e-38f, 7.0000005f};
    WordSaveData data;
    // Putting -v in y tries both signs of each value; for -0.0f that makes x negative zero and y
    // positive zero.
    for (float v : values) data.props.push_back({1, v, -v, 0});
    auto back = WordSaveData::FromJson(data.ToJson(), "floats");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->props.size(), data.props.size());
    for (size_t i = 0; i < data.props.size(); ++i) {
        EXPECT_EQ(Bits(back->props[i].x), Bits(data.props[i].x)) << values[i];
        EXPECT_EQ(Bits(back->props[i].y), Bits(data.props[i].y)) << values[i];
    }
}

// Absent members keep their defaults and unknown ones are ignored; the version is never read.
TEST(WordSaveData, MembersMayBeMissingOrExtra) {
    auto data = WordSaveData::FromJson(
        R"({"props":[{"propId":4001,"colour":"red"}],"version":99,"blocks":[{"x":1.5,"extra":[1,{"a":null}]}],"more":{}})",
        "lenient");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->blocks.size(), 1u);
    // The block gave just x, so id 0, y 0 and Front are the defaults of a fresh record.
    EXPECT_EQ(data->blocks[0], (BlockData{0, 1.5f, 0, LayerType::Front}));
    ASSERT_EQ(data->props.size(), 1u);
    EXPECT_EQ(data->props[0], (PropData{4001, 0, 0, 0}));
    EXPECT_EQ(data->version, 1);
    auto empty = WordSaveData::FromJson("{}", "empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->blocks.empty() && empty->props.empty());
    // A number written with a fraction part is accepted for an integer member when it is whole:
    // 5001.0 reads as 5001, while the sortingOrder of 1.5 in the refusal test below is not
    // accepted.
    auto integral = WordSaveData::FromJson(R"({"blocks":[{"blockId":5001.0,"x":2}]})", "integral");
    ASSERT_TRUE(integral);
    EXPECT_EQ(integral->blocks[0].blockId, 5001);
}

// Blocks and props count together against the cap; a map at the cap reads, one more is refused
// before any of it is read.
TEST(WordSaveData, AMapHoldsAtMostTheCapOfThings) {
    const size_t cap = WordSaveData::kMaxThings;
    struct Case {
        size_t blocks, props;
        bool reads;
    };
    // Written as cap / 2 and cap - cap / 2 so that the halves add up to the cap even if it is odd.
    // At 3000 the mixed cases are 1500 + 1500, which reads, and 1500 + 1501, which does not,
    // though neither list alone is over.
    const Case cases[] = {{cap, 0, true},
                          {cap / 2, cap - cap / 2, true},
                          {cap + 1, 0, false},
                          {cap / 2, cap - cap / 2 + 1, false},
                          {0, 100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blocks) + " blocks, " + std::to_string(c.props) + " props");
        WordSaveData data;
        // Identical things on one spot are fine here: the reader counts them and does not object
        // to duplicates.
        data.blocks.assign(c.blocks, {5001, 0.5f, 0.5f, LayerType::Front});
        data.props.assign(c.props, {4001, 0.5f, 2.5f, 101});
        std::string error;
        auto read = WordSaveData::FromJson(data.ToJson(), "MapSave_Map1", &error);
        EXPECT_EQ(read.has_value(), c.reads) << error;
        if (c.reads) continue;
        // The limit is spelled out in the expected message, so changing kMaxThings means changing
        // this text too.
        EXPECT_EQ(error, "MapSave_Map1: (root): " + std::to_string(c.blocks + c.props) +
                             " blocks and props, more than the 3000 a map may hold");
    }
}

// A text that is not a map is refused whole, with the source and the place of the problem.
TEST(WordSaveData, BadTextsAreRefusedSayingWhere) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Each place is a fragment to find in the error. Syntax errors give line and column, wrong
    // values give the path to the member. 1e39 fits a double but not a float, so it is reported at
    // its member, whereas 1e400 overflows even a double and just the source name is expected.
    // 2147483648 is one more than a 32-bit int holds, and layerType 2 is one past Back and Front.
    const Case cases[] = {
        {"", "MapSave_Default:1:1"},
        {R"({"blocks":[{"blockId":5001,"x":2.5)", "MapSave_Default:1:"},
        {"null", "MapSave_Default"},
        {R"([{"blocks":[]}])", "MapSave_Default"},
        {R"({"blocks":{}})", "/blocks"},
        {R"({"blocks":[7]})", "/blocks/0"},
        {R"({"blocks":[{"blockId":"5001"}]})", "/blocks/0/blockId"},
        {R"({"blocks":[{"blockId":5001,"x":true}]})", "/blocks/0/x"},
        {R"({"blocks":[{"blockId":5001,"y":null}]})", "/blocks/0/y"},
        {R"({"blocks":[{"blockId":5001,"layerType":2}]})", "/blocks/0/layerType"},
        {R"({"blocks":[{"blockId":5001,"layerType":"Back"}]})", "/blocks/0/layerType"},
        {R"({"props":[{"propId":1e30}]})", "/props/0/propId"},
        {R"({"props":[{"propId":4001,"x":1e39}]})", "/props/0/x"},
        {R"({"props":[{"propId":4001,"x":1e400}]})", "MapSave_Default"},
        {R"({"props":[{"propId":4001,"sortingOrder":2147483648}]})", "/props/0/sortingOrder"},
        {R"({"props":[{"propId":4001,"sortingOrder":1.5}]})", "/props/0/sortingOrder"},
        {R"({"props":[{"propId":4001,"propId":4002}]})", "duplicate key"},
        {"{\"blocks\":[{\"blockId\":5001}]} trailing", "MapSave_Default:1:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WordSaveData::FromJson(c.text, "MapSave_Default", &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind("MapSave_Default", 0), 0u) << error;
    }
    // Nesting this deep could exhaust the stack of a reader that recurses without a limit, so it
    // has to come back as an ordinary error. The failure output is cut to 200 characters because
    // the message might be as long as the nesting.
    std::string deep = "{\"blocks\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_FALSE(WordSaveData::FromJson(deep, "deep", &error));
    EXPECT_NE(error.find("/blocks/0"), std::string::npos) << error.substr(0, 200);
}

class BuiltInMapsTest : public game_test::GameTest {
protected:
    void SetUp() override {
        // The loaders have to be in place before the Load below can turn the file into a MapData.
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        std::string error;
        maps = engine::Assets::Load<MapData>(MapData::kShippedPath, &error);
        // A fatal failure in SetUp keeps the test body from running, so the test can use maps
        // without checking it again.
        ASSERT_TRUE(maps) << error;
    }
    std::shared_ptr<MapData> maps;
};

// The three maps are real, distinct arrangements in the saved format, inside the world's border,
// one block to a cell, each with its cover.
TEST_F(BuiltInMapsTest, ThreeDistinctMapsInTheSavedFormat) {
    ASSERT_EQ(maps->mapDataItems.size(), 3u);
    std::set<std::string> texts;
    for (MapDataID id : {MapDataID::Default, MapDataID::Map1, MapDataID::Map2}) {
        SCOPED_TRACE(Core::Data::MapDataIDName(id));
        const MapData::MapDataItem* item = maps->GetMapDataItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->name.empty());
        std::string text = item->Text();
        std::string error;
        auto data = WordSaveData::FromJson(text, item->json.key, &error);
        ASSERT_TRUE(data) << error;
        EXPECT_EQ(data->ToJson(), text);  // exactly what a save of it writes
        EXPECT_GE(data->blocks.size(), 20u);
        EXPECT_GE(data->props.size(), 5u);
        // Exact floats work as keys because cell centres end in .5, which a float holds exactly at
        // this size.
        std::set<std::pair<float, float>> cells;
        for (const BlockData& b : data->blocks) {
            // Integer division keeps the thousands: 5001 / 1000 is 5, so block ids lie in 5000 to
            // 5999. Props are held to 4000 to 4999 the same way below.
            EXPECT_TRUE(b.blockId / 1000 == 5) << b.blockId;
            // floor rather than truncation keeps this right left of the origin: -8.5 - (-9) is
            // 0.5, where truncating would give -0.5.
            EXPECT_EQ(b.x - std::floor(b.x), 0.5f);
            EXPECT_EQ(b.y - std::floor(b.y), 0.5f);
            EXPECT_TRUE(b.x > -10 && b.x < 10 && b.y > 0 && b.y < 12) << b.x << "," << b.y;
            EXPECT_TRUE(cells.insert({b.x, b.y}).second) << "two blocks at " << b.x << "," << b.y;
        }
        // Props need not sit on cell centres or have a spot to themselves; they share just the
        // border check with blocks.
        for (const PropData& p : data->props) {
            EXPECT_TRUE(p.propId / 1000 == 4) << p.propId;
            EXPECT_TRUE(p.x > -10 && p.x < 10 && p.y > 0 && p.y < 12) << p.x << "," << p.y;
        }
        texts.insert(text);
        auto cover = item->cover.Get();
        ASSERT_TRUE(cover);
        EXPECT_GT(cover->size().x, cover->size().y);
    }
    EXPECT_EQ(texts.size(), 3u);
    // An id that no item carries gives null, not some fallback map.
    EXPECT_EQ(maps->GetMapDataItem(static_cast<MapDataID>(3)), nullptr);
}

}  // namespace
