// The catalogue and the id table as the reflection loader fills them, and their look-ups.
#include "game/Core/Data/WorldItems.h"

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Data/ItemInfo.h"
#include "tests/game/GameTestSupport.h"

using Core::Data::ItemCategory;
using Core::Data::ItemIdMapping;
using Core::Data::ItemInfo;
using Core::Data::WorldItem;
using Core::Data::WorldItems;

namespace {

// Fills catalogues and id tables from JSON written in the tests and checks what their look-ups
// return. Template registers a prototype under a name, Fill then resolves each "prefab" string to
// that object, and the look-ups compare either the object itself or the ItemInfo it carries.
// Templates must therefore be registered before the text that names them is filled in.
class WorldItemsTest : public game_test::GameTest {
protected:
    // A registered template, with ItemInfo unless id is 0.
    engine::GameObject* Template(const std::string& name, int id = 0,
                                 ItemCategory category = ItemCategory::Prop) {
        engine::GameObject* proto = engine::GameObject::CreatePrototype(name);
        if (id) {
            // The catalogue texts hold no ids, so this component is where a search by id finds
            // one.
            auto* info = proto->AddComponent<ItemInfo>();
            info->itemId = id;
            info->category = category;
        }
        engine::Templates::Register(name, proto);
        return proto;
    }
    // Reports a failed fill with EXPECT because gtest's ASSERT macros need a function returning
    // void; a test therefore goes on with whatever was filled in.
    template <class T>
    T Fill(const std::string& text) {
        T record;
        std::string error;
        EXPECT_TRUE(
            engine::content::FillRecord(engine::TypeRegistry::Get<T>(), &record, text, "test.json", &error))
            << error;
        return record;
    }
    static std::vector<std::string> NamesOf(const std::vector<WorldItem>& items) {
        std::vector<std::string> names;
        for (const auto& i : items) names.push_back(i.name);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(WorldItemsTest, GroupedCategoriesAreFlattenedInGroupOrderSkippingAbsentItems) {
    for (const char* t : {"a", "b", "c", "d", "e"}) Template(t);
    auto items = Fill<WorldItems>(R"({"Props": [
        {"groupName": "g1", "items": [{"name": "a", "prefab": "a"}, {"name": "b", "prefab": "b", "enabled": false}]},
        {"groupName": "g2"},
        {"groupName": "g3", "items": [{"name": "c", "prefab": "c"}, {"name": "d", "prefab": "d"},
                                      {"name": "e", "prefab": "e", "isAdReward": true}]}]})");
    // The disabled b stays in the list: flattening keeps such items and leaves the flag for the
    // caller to look at.
    EXPECT_EQ(NamesOf(items.GetItems(ItemCategory::Prop)), (Names{"a", "b", "c", "d", "e"}));
    // g2 has no items, so it adds nothing to the flat list, yet it still counts as a group.
    EXPECT_EQ(items.GetSubCategoryGroups(ItemCategory::Prop).size(), 3u);
    const auto flat = items.GetItems(ItemCategory::Prop);
    EXPECT_FALSE(flat[1].enabled);
    EXPECT_TRUE(flat[0].enabled);  // the default
    // Index 4 is e, the third item of g3, after a and b from g1 and c and d from g3.
    EXPECT_TRUE(flat[4].isAdReward);
    EXPECT_TRUE(items.GetItems(ItemCategory::Block).empty());
}

TEST_F(WorldItemsTest, ValuesOutsideTheSixCategoriesGiveNothing) {
    Template("pistol", 2001, ItemCategory::Weapon);
    auto items = Fill<WorldItems>(R"({"Weapons": [{"name": "Pistol", "prefab": "pistol"}]})");
    // One below the range, the first value past it, and one far outside.
    for (int value : {-1, 6, 99}) {
        auto category = static_cast<ItemCategory>(value);
        EXPECT_TRUE(items.GetItems(category).empty()) << value;
        EXPECT_TRUE(items.GetSubCategoryGroups(category).empty()) << value;
        // 2001 is a real weapon's id, so null here comes from the category and not from an unknown
        // id.
        EXPECT_EQ(items.GetWorldItemByIdAndType(2001, category), nullptr) << value;
    }
    // Weapons lists its items directly with no groups around them, so asking for its groups gives
    // an empty list while GetItems still finds the pistol.
    EXPECT_TRUE(items.GetSubCategoryGroups(ItemCategory::Weapon).empty());  // a flat category
    EXPECT_EQ(NamesOf(items.GetItems(ItemCategory::Weapon)), (Names{"Pistol"}));
}

TEST_F(WorldItemsTest, ByIdAndTypeReadsTheTemplatesItemInfo) {
    Template("stone", 5001, ItemCategory::Block);
    Template("glass", 5101, ItemCategory::Block);
    Template("plain");  // no ItemInfo: never matches
    auto items = Fill<WorldItems>(R"({"Blocks": [
        {"groupName": "basic", "items": [{"name": "Plain", "prefab": "plain"}, {"name": "Stone", "prefab": "stone"}]},
        {"groupName": "special", "items": [{"name": "Glass", "prefab": "glass"}]}]})");
    // Glass sits in the second group, so the search has to carry on past the first one.
    const WorldItem* glass = items.GetWorldItemByIdAndType(5101, ItemCategory::Block);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->name, "Glass");
    // Plain comes before Stone in the same group; an item without ItemInfo is passed over and does
    // not end the search.
    EXPECT_EQ(items.GetWorldItemByIdAndType(5001, ItemCategory::Block)->name, "Stone");
    // Plain has no id at all, and asking for 0 must not be taken as a match for it.
    EXPECT_EQ(items.GetWorldItemByIdAndType(0, ItemCategory::Block), nullptr);
    EXPECT_EQ(items.GetWorldItemByIdAndType(5101, ItemCategory::Prop), nullptr);  // other category
}

TEST_F(WorldItemsTest, ByPrefabComparesIdentityAndPrefersTheEarlierCategory) {
    engine::GameObject* knife = Template("knife", 2101, ItemCategory::Weapon);
    engine::GameObject* hat = Template("hat", 6001, ItemCategory::Clothing);
    // Created but never registered, so no entry can point to it; a comparison by name would
    // wrongly find the knife.
    engine::GameObject* lookalike = engine::GameObject::CreatePrototype("knife");  // same name, other object
    auto items = Fill<WorldItems>(R"({
        "Props": [{"groupName": "g", "items": [{"name": "Knife as prop", "prefab": "knife"}]}],
        "Weapons": [{"name": "Knife", "prefab": "knife"}],
        "Clothings": [{"groupName": "empty"}, {"groupName": "hats", "items": [{"name": "Hat", "prefab": "hat"}]}]})");
    ASSERT_NE(items.GetWorldItemByPrefab(knife), nullptr);
    // The knife is listed under both Props and Weapons. The Weapons entry wins although Props
    // stands first in the text, so the order is that of the categories, not of the JSON.
    EXPECT_EQ(items.GetWorldItemByPrefab(knife)->name, "Knife");
    // The hat lies behind a group without items, which must not stop the search.
    EXPECT_EQ(items.GetWorldItemByPrefab(hat)->name, "Hat");
    EXPECT_EQ(items.GetWorldItemByPrefab(lookalike), nullptr);
    EXPECT_EQ(items.GetWorldItemByPrefab(nullptr), nullptr);
}

TEST_F(WorldItemsTest, TheIdTableMapsBothWays) {
    engine::GameObject* crate = Template("crate", 4001);
    engine::GameObject* ball = Template("ball", 4003);
    engine::GameObject* stray = Template("stray");
    // The third pair repeats both an id and a prefab already used, which makes each direction
    // ambiguous: 4003 could be ball or crate, and crate could be 4001 or 4003. The earlier pair
    // answers both ways.
    auto table = Fill<ItemIdMapping>(
        R"({"mappings": [{"id": 4001, "prefab": "crate"}, {"id": 4003, "prefab": "ball"}, {"id": 4003, "prefab": "crate"}]})");
    EXPECT_EQ(table.GetPrefabById(4001), crate);
    EXPECT_EQ(table.GetPrefabById(4003), ball);  // the first pair wins
    EXPECT_EQ(table.GetPrefabById(9), nullptr);
    EXPECT_EQ(table.GetIdByPrefab(crate), 4001);
    // 0 means no id, for a prefab outside the table as well as for null.
    EXPECT_EQ(table.GetIdByPrefab(stray), 0);
    EXPECT_EQ(table.GetIdByPrefab(nullptr), 0);
}

TEST_F(WorldItemsTest, BrokenCatalogueTextNamesTheFieldAndTheTemplate) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // In turn: a template nobody registered, a misspelt member, and an object where a list
    // belongs. Unlike the map text, which ignores unknown members, a catalogue refuses them, so a
    // typing slip shows up at load.
    const Case cases[] = {
        {R"({"Weapons": [{"name": "Pistol", "prefab": "nowhere"}]})", "Weapons[0].prefab"},
        {R"({"Weapons": [{"name": "Pistol", "prfab": "x"}]})", "prfab"},
        {R"({"Props": [{"groupName": "g", "items": {"name": "x"}}]})", "Props[0].items"},
    };
    for (const Case& c : cases) {
        WorldItems items;
        std::string error;
        EXPECT_FALSE(engine::content::FillRecord(engine::TypeRegistry::Get<WorldItems>(), &items, c.text,
                                                 "cat.json", &error));
        // The message must hold both the faulty place and the source name passed in; the rest of
        // its wording is free to change.
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_NE(error.find("cat.json"), std::string::npos) << error;
    }
}

// Looks the loaders up by the kind constants the two types carry, so a type whose kind has no
// loader registered fails here.
TEST_F(WorldItemsTest, BothAreDataAssetKinds) {
    EXPECT_TRUE(engine::Assets::HasLoader(WorldItems::kAssetKind));
    EXPECT_TRUE(engine::Assets::HasLoader(ItemIdMapping::kAssetKind));
}

}  // namespace
