// The spawner in the shipped World scene: where tapped things land, under which container, facing
// and sorting order; the cover rule; the seams other kinds of thing plug into; spawns by template;
// and the clear-all sequence.
#include "game/Core/Managers/ObjectSpawner.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Data::ItemCategory;
using Core::Data::ItemInfo;
using Core::Data::LayerType;
using Core::Data::SpawnDirection;
using Core::Managers::ObjectSpawner;
using Core::Managers::SpawnHooks;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game_test::DebugLine;
using game_test::InfoLine;
using game_test::WarningLine;

// A placement component that refuses every place.
class NoPlace : public engine::Behaviour, public Core::Interfaces::IPlaceable {
    TY_TYPE(NoPlace)
public:
    Vector3 GetPlacePosition(Vector3 p) override { return p; }
    // The only refusal in this component. The other answers leave the position alone, allow
    // covering and report it as enabled, so a spawn that stops here stops because of this one.
    bool CheckPlacementValid(Vector3) override { return false; }
    void OnPlaced() override {}
    bool CanCover() override { return true; }
    bool IsDisabled() override { return false; }
};
TY_REGISTER(NoPlace) {
    type.Base<engine::Behaviour>();
}

// Tests choose a template by event, tap at a world position, and then look at the newest children
// of the spawner's containers, the sounds, the log and the analytics events. The spawn hooks and
// the sorting counter are static, so they are shared between tests.
class ObjectSpawnerTest : public world_test::WorldTest {
protected:
    // Tests install their own steps; the ones other modules installed at load come back after.
    void SetUp() override {
        // Saved and emptied before the scene comes up, so that no step from another module runs
        // unless a test installs it.
        installed = SpawnHooks::Get();
        SpawnHooks::Get() = {};
        WorldTest::SetUp();
    }
    void TearDown() override {
        // The scene goes first, while the hooks are still the test's own. Putting the saved set
        // back also drops lambdas that refer to a test's local variables.
        WorldTest::TearDown();
        SpawnHooks::Get() = installed;
    }
    SpawnHooks installed;
    // A template made in code: ItemInfo of the category, a sprite renderer, optionally more.
    static GameObject* MakeTemplate(const std::string& name, ItemCategory category) {
        // The item id keeps its default, which is why analytics events for these templates report
        // item_id 0. Add further components before the first spawn, since copies are made from the
        // template as it then stands.
        GameObject* t = GameObject::CreatePrototype(name);
        t->AddComponent<ItemInfo>()->category = category;
        t->AddComponent<engine::SpriteRenderer>()->sprite = engine::AssetRef<engine::Sprite>("prop_crate");
        return t;
    }
    // Takes the same event road as a choice in the HUD, with the second field left null.
    void SelectTemplate(GameObject* t) { Publish(Core::Data::ItemSelectedEvent{t, nullptr}); }
    // The spawner expects screen coordinates, so the world position is converted first. Setting
    // cover asks for a covering spawn, which only blocks may do.
    void SpawnAt(Vector2 world, bool cover = false) { spawner->SpawnAtScreen(Screen(world), cover); }
};

// Two placement rules side by side. The slab has no placement component, so its position is
// rounded: 2.5 gives 2, 3.5 gives 4 and -2.4 gives -2. Brick takes the centre of the cell it was
// tapped in, the floor plus a half: 2.3 gives 2.5 and -0.2 gives -0.5.
TEST_F(ObjectSpawnerTest, BlocksRoundHalfToEvenOrTakeTheirCellCentre) {
    GameObject* slab = MakeTemplate("Slab", ItemCategory::Block);
    slab->AddComponent<engine::BoxCollider2D>();
    struct Case {
        const char* what;
        GameObject* prefab;
        Vector2 tap;
        Vector2 placed;
    };
    const Case cases[] = {
        {"halves go to the even neighbour", slab, {2.5f, -0.5f}, {2, 0}},
        {"and up when that is even", slab, {3.5f, 1.5f}, {4, 2}},
        {"the rest to the nearest", slab, {-2.4f, 0.6f}, {-2, 1}},
        {"a placeable block takes its cell's centre", Template("Blocks/Brick"), {2.3f, 1.7f}, {2.5f, 1.5f}},
        {"also left of zero", Template("Blocks/Brick"), {-0.2f, 3.2f}, {-0.5f, 3.5f}},
    };
    for (const Case& c : cases) {
        SelectTemplate(c.prefab);
        std::vector<std::string> sounds = SoundsOf([&] { SpawnAt(c.tap); });
        // New things are appended to their container, so the last child is the block just placed,
        // even with those of earlier cases still there.
        GameObject* block = Children(spawner->BlocksContainer()).back();
        EXPECT_EQ(Vector2(block->transform()->position()), c.placed) << c.what;
        EXPECT_EQ(block->name, c.prefab->name) << c.what;
        // Blocks share one fixed order, and the counter check after the loop shows that they use
        // up none.
        EXPECT_EQ(block->GetComponent<engine::SpriteRenderer>()->sortingOrder,
                  ObjectSpawner::kBlockSortingOrder);
        EXPECT_EQ(sounds, std::vector<std::string>{"Place"}) << c.what;
        Frames(20);  // past the sound's repeat gap
    }
    EXPECT_EQ(ObjectSpawner::globalSortingOrder, ObjectSpawner::kInitialSortingOrder)
        << "blocks take no order";
}

// Follows the counter over two spawns: the hero takes 100, the ball takes 101, and 102 is left for
// the next.
TEST_F(ObjectSpawnerTest, ACharacterFacingLeftGoesUnderTheRolesMirroredAndTakesTheNextOrder) {
    GameObject* hero = MakeTemplate("Hero", ItemCategory::Character);
    // With a sorting group present the order is written to the group, and the sprite renderer
    // stays at 0.
    hero->AddComponent<engine::SortingGroup>();
    Publish(Core::Data::SpawnDirectionChangeEvent{SpawnDirection::Left});
    SelectTemplate(hero);
    std::vector<std::string> sounds = SoundsOf([&] { SpawnAt({1, 2}); });
    ASSERT_EQ(Children(spawner->RoleContainer()).size(), 1u);
    GameObject* go = Children(spawner->RoleContainer())[0];
    EXPECT_EQ(go->name, "Hero");
    // Facing left is done by a negative x scale, not by a rotation or by flipping the sprite.
    EXPECT_EQ(go->transform()->localScale(), Vector3(-1, 1, 1));
    EXPECT_EQ(go->GetComponent<engine::SortingGroup>()->sortingOrder, 100);
    EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0)
        << "the group sorts, not its sprites";
    EXPECT_EQ(sounds, std::vector<std::string>{"Generate"});
    EXPECT_EQ(Events().back(), R"(item_generate {"item_id":0,"item_category":0})");

    // The direction stays set until another event changes it, so it has to be turned back before
    // the ball.
    Publish(Core::Data::SpawnDirectionChangeEvent{SpawnDirection::Right});
    Select("Props/Ball");
    SpawnAt({3, 2});
    GameObject* ball = Children(spawner->PropsContainer()).back();
    EXPECT_EQ(ball->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->sortingOrder, 101) << "later things draw on top";
    EXPECT_EQ(ObjectSpawner::globalSortingOrder, 102);
    EXPECT_EQ(Events().back(), R"(item_generate {"item_id":4003,"item_category":3})");
}

TEST_F(ObjectSpawnerTest, ACoverRequestSpawnsOnlyBlocks) {
    Select("Props/Crate");
    // Counted beforehand, because the check is about what this tap adds and not about what the
    // scene already holds.
    size_t effects = Children(GameObject::Find("Effects")->transform()).size();
    SpawnAt({1, 2}, true);
    EXPECT_TRUE(Children(spawner->PropsContainer()).empty());
    EXPECT_EQ(Children(GameObject::Find("Effects")->transform()).size(), effects)
        << "refused before the effect";

    // The same place and the same flag now succeed, so it was the category that stopped the crate.
    Select("Blocks/Stone");
    SpawnAt({1, 2}, true);
    EXPECT_EQ(Children(spawner->BlocksContainer()).size(), 1u);
}

// The effect starts before the placement component is asked, so a refusal still shows it. Sound,
// log line and the new object come only after a valid answer.
TEST_F(ObjectSpawnerTest, ARefusedPlacePlaysTheEffectButNothingElse) {
    GameObject* picky = MakeTemplate("Picky", ItemCategory::Prop);
    picky->AddComponent<NoPlace>();
    SelectTemplate(picky);
    size_t effects = Children(GameObject::Find("Effects")->transform()).size();
    std::vector<std::string> sounds = SoundsOf([&] { SpawnAt({1, 2}); });
    EXPECT_EQ(Children(GameObject::Find("Effects")->transform()).size(), effects + 1) << "the generate puff";
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(Children(spawner->PropsContainer()).empty());
    EXPECT_EQ(log.Count(InfoLine("Spawn: Picky at (1.00, 2.00, 0.00)")), 0u);
}

// The layer is spawner state set by an event, and it must be published before the tap that should
// use it.
TEST_F(ObjectSpawnerTest, BlocksTakeTheCurrentLayer) {
    Publish(Core::Data::LayerTypeChangeEvent{LayerType::Back});
    Select("Blocks/Wood");
    SpawnAt({0, 2});
    GameObject* wood = Children(spawner->BlocksContainer())[0];
    EXPECT_EQ(wood->GetComponent<Gameplay::Components::PlaceableItem>()->GetLayerType(), LayerType::Back);
}

// Records the hooks as they run, which pins both their order and the arguments passed from one to
// the next.
TEST_F(ObjectSpawnerTest, OtherKindsPlugTheirStepsInInOrder) {
    std::vector<std::string> steps;
    auto* fakeRole = reinterpret_cast<Gameplay::Roles::Role*>(0x1);  // only passed through, never read
    SpawnHooks::Get().prepareExplosive = [&](GameObject* go) { steps.push_back("explosive " + go->name); };
    // Called for crates too, not just characters. Its result decides what follows: a null role
    // means that no weapon step runs.
    SpawnHooks::Get().startCharacter = [&](GameObject* go) -> Gameplay::Roles::Role* {
        steps.push_back("character " + go->name);
        return go->name == "Hero" ? fakeRole : nullptr;
    };
    // Must receive the very pointer that startCharacter returned; another one would show up in the
    // list as a stranger.
    SpawnHooks::Get().equipInitialWeapon = [&](ObjectSpawner&, Gameplay::Roles::Role* role) {
        steps.push_back(role == fakeRole ? "weapon" : "weapon for a stranger");
    };
    std::vector<bool> battle;
    SpawnHooks::Get().updateBattleMode = [&](bool on) { battle.push_back(on); };

    SelectTemplate(MakeTemplate("Hero", ItemCategory::Character));
    SpawnAt({1, 2});
    Select("Props/Crate");
    SpawnAt({3, 2});
    EXPECT_EQ(steps, (std::vector<std::string>{"explosive Hero", "character Hero", "weapon",
                                               "explosive Crate", "character Crate"}));
    steps.clear();
    // A zombie spawn hands the role from startCharacter back to its caller, and equips it on the
    // way.
    EXPECT_EQ(spawner->SpawnZombie(MakeTemplate("Hero", ItemCategory::Character), {0, 3, 0}), fakeRole);
    EXPECT_EQ(steps, (std::vector<std::string>{"character Hero", "weapon"}))
        << "no explosive step for zombies";

    Publish(Core::Data::BattleModeChangeEvent{true});
    EXPECT_EQ(battle, std::vector<bool>{true});
}

// Covers the roads that bring their own template and so ignore the selection: by id, as a zombie
// and as a crafted thing.
TEST_F(ObjectSpawnerTest, SpawnsByTemplateCheckTheTemplateAndKeepItsName) {
    Select("Blocks/Stone");
    Publish(Core::Data::SpawnItenByIdEvent{4001, {2, 3}, Template("Props/Crate")});
    GameObject* crate = Children(spawner->PropsContainer()).at(0);
    EXPECT_EQ(crate->name, "Crate") << "its own template, whatever the HUD selected";
    // The place in the event is used as given, with no rounding to whole cells needed here.
    EXPECT_EQ(Vector2(crate->transform()->position()), Vector2(2, 3));
    EXPECT_EQ(crate->GetComponent<engine::SpriteRenderer>()->sortingOrder, 100);

    Publish(Core::Data::SpawnItenByIdEvent{9999, {2, 3}, nullptr});  // a fusion result without a template
    EXPECT_EQ(log.Count(WarningLine("[ObjectSpawner] 预制体为空，无法生成物品: 9999")), 1u);
    // A missing template yields a null result and a warning of its own, so callers have to expect
    // null.
    EXPECT_EQ(spawner->SpawnZombie(nullptr, {0, 0, 0}), nullptr);
    EXPECT_EQ(log.Count(WarningLine("[ObjectSpawner] 预制体为空，无法生成僵尸")), 1u);
    spawner->SpawnCraft(Template("Props/Ball"), {1, 4, 0});
    // The first crate and this ball make two, which shows that the event without a template added
    // nothing.
    EXPECT_EQ(Children(spawner->PropsContainer()).size(), 2u);
    EXPECT_TRUE(spawner->RoleContainer()->children().empty());
}

// A reset stays open until the next frame. A second call in that time is ignored, while the
// counter is already back at 100 although the two crates had moved it to 102.
TEST_F(ObjectSpawnerTest, ClearAllRunsOnceAtATimeAndRestartsTheSortingOrder) {
    Select("Props/Crate");
    SpawnAt({1, 2});
    SpawnAt({3, 2});
    int resets = 0;
    // Stands in for the map manager: true reports that the reset took place, and clearing the
    // props is left to the hook.
    SpawnHooks::Get().resetCurrentMap = [&] {
        ++resets;
        spawner->ClearDynamicObjects();
        return true;
    };
    spawner->Reset();
    spawner->Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(spawner->IsClearing());
    EXPECT_EQ(ObjectSpawner::globalSortingOrder, 100);
    // Removal is deferred, so the containers are empty, and clearing is over, only after a frame
    // has run.
    Frames(1);
    EXPECT_FALSE(spawner->IsClearing());
    EXPECT_TRUE(Children(spawner->PropsContainer()).empty());
    // No new selection is needed, since the chosen template survives the reset.
    SpawnAt({1, 2});
    EXPECT_EQ(Children(spawner->PropsContainer())[0]->GetComponent<engine::SpriteRenderer>()->sortingOrder,
              100);

    // An empty hook counts as having no map manager: the call warns and goes no further.
    SpawnHooks::Get().resetCurrentMap = nullptr;
    spawner->Reset();
    EXPECT_EQ(log.Count(WarningLine("[ObjectSpawner] MapManager.Instance is null, cannot reset map")), 1u);
}

// A reset that does not happen (no map manager, or one that refuses) says which of the two it was
// and changes nothing: the world stays and later spawns still draw above what is there.
TEST_F(ObjectSpawnerTest, AResetThatDoesNotHappenChangesNothing) {
    struct Case {
        const char* name;
        bool hasMapManager;
        const char* warning;
    };
    const Case cases[] = {
        {"no map manager", false, "[ObjectSpawner] MapManager.Instance is null, cannot reset map"},
        {"refused", true, "[ObjectSpawner] the map manager refused the reset: the world stays as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select("Props/Barrel");
        SpawnAt({3, 2});
        // Read again in each case, because the barrel from the first one is still in the world
        // when the second begins.
        const size_t props = Children(spawner->PropsContainer()).size();
        const int sorting = ObjectSpawner::globalSortingOrder;
        // At its starting value of 100 the counter could not show whether it had been restarted,
        // so it must have moved first.
        ASSERT_GT(sorting, 100);
        SpawnHooks::Get().resetCurrentMap =
            c.hasMapManager ? std::function<bool()>([] { return false; }) : nullptr;
        spawner->Reset();
        // Gives a deferred removal time to happen, so that an unchanged count really means nothing
        // was cleared.
        Frames(2);
        EXPECT_EQ(log.Count(WarningLine(c.warning)), 1u);
        EXPECT_EQ(Children(spawner->PropsContainer()).size(), props);
        EXPECT_EQ(ObjectSpawner::globalSortingOrder, sorting);
    }
    SpawnHooks::Get().resetCurrentMap = nullptr;
}

// Clearing dynamic objects empties the props but keeps the terrain. The frame in between is needed
// before counting, because removal is deferred.
TEST_F(ObjectSpawnerTest, ClearingTheDynamicWorldLeavesTheBlocks) {
    Select("Blocks/Stone");
    SpawnAt({0, 2});
    Select("Props/Barrel");
    SpawnAt({3, 2});
    spawner->ClearDynamicObjects();
    Frames(1);
    EXPECT_TRUE(Children(spawner->PropsContainer()).empty());
    EXPECT_EQ(Children(spawner->BlocksContainer()).size(), 1u);
}

TEST_F(ObjectSpawnerTest, TheSelectionIsLoggedAndCanBeCleared) {
    Select("Props/Crate");
    // The selection is the template itself and not a copy, so comparing pointers is enough.
    EXPECT_EQ(spawner->GetSelectedPrefab(), Template("Props/Crate"));
    // An event with no template clears the selection, and a tap after that places nothing.
    Publish(Core::Data::ItemSelectedEvent{});
    EXPECT_EQ(spawner->GetSelectedPrefab(), nullptr);
    SpawnAt({1, 2});
    EXPECT_TRUE(Children(spawner->PropsContainer()).empty());
}

}  // namespace
