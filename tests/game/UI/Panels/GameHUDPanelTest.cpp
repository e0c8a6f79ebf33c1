// The shipped HUD template over a small catalogue made here, driven by taps through the event
// system: tabs and their interstitials, the exclusive modes and the events and analytics they
// publish, the sliding menu, reset, the map and fusion buttons, zombies, and the Click of every tap.
#include "game/UI/Panels/GameHUDPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Fusion/FusionPanel.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/UI/Components/SubCategory.h"
#include "game/UI/Panels/MapPanel.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {

using namespace ::Core::Data;
using ::Core::Data::ItemCategory;
using UI::Components::ItemSlot;
using UI::Components::SwitchButton;
using UI::Panels::GameHUDPanel;

// Writes every event the HUD publishes as text, in the order they arrive.
class HudEventLog : public engine::Behaviour {
    TY_TYPE(HudEventLog)
public:
    std::vector<std::string> events;
    // The log hears events from its creation on, so Build makes it before the HUD's first frame.
    void Awake() override {
        using ::Core::Managers::EventBus;
        EventBus::Subscribe(this, &HudEventLog::OnItem);
        EventBus::Subscribe(this, &HudEventLog::OnInput);
        EventBus::Subscribe(this, &HudEventLog::OnRope);
        EventBus::Subscribe(this, &HudEventLog::OnNail);
        EventBus::Subscribe(this, &HudEventLog::OnBattle);
        EventBus::Subscribe(this, &HudEventLog::OnDirection);
        EventBus::Subscribe(this, &HudEventLog::OnLayer);
    }
    void OnItem(ItemSelectedEvent e) {
        // An event without an item means the selection was cleared, written as "Item:none".
        events.push_back("Item:" + (e.Item ? e.Item->name : std::string("none")));
    }
    void OnInput(InputModeChangeEvent e) {
        events.push_back(e.Mode == InputMode::Delete ? "Input:Delete" : "Input:Normal");
    }
    void OnRope(RopeModeChangeEvent e) { events.push_back(e.RopeOn ? "Rope:on" : "Rope:off"); }
    void OnNail(NailModeChangeEvent e) { events.push_back(e.NailOn ? "Nail:on" : "Nail:off"); }
    void OnBattle(BattleModeChangeEvent e) { events.push_back(e.BattleOn ? "Battle:on" : "Battle:off"); }
    void OnDirection(SpawnDirectionChangeEvent e) {
        events.push_back(e.Direction == ::Core::Data::SpawnDirection::Left ? "Direction:Left"
                                                                           : "Direction:Right");
    }
    void OnLayer(LayerTypeChangeEvent e) {
        events.push_back(e.Type == ::Core::Data::LayerType::Front ? "Layer:Front" : "Layer:Back");
    }
};
TY_REGISTER(HudEventLog) {
    type.Base<engine::Behaviour>();
}

namespace {

engine::GameObject* Prototype(const std::string& name) {
    return engine::GameObject::CreatePrototype(name);
}

// The role type and CanChange are the two values that decide whether the HUD counts a prototype as
// a zombie.
engine::GameObject* RolePrototype(const std::string& name, Gameplay::Roles::ROLE_TYPE type, bool canChange) {
    engine::GameObject* proto = Prototype(name);
    auto* role = proto->AddComponent<Gameplay::Roles::Role>();
    role->roleType = type;
    role->CanChange = canChange;
    return proto;
}

// The entry takes the prototype's name, which is also how the tests find its slot, as in
// "slot:Hero".
WorldItem Entry(engine::GameObject* proto, bool enabled = true) {
    WorldItem item;
    item.name = proto->name;
    item.prefab = engine::TemplateRef(proto);
    item.enabled = enabled;
    return item;
}

class GameHUDPanelTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        using Gameplay::Roles::ROLE_TYPE;
        catalogue = std::make_shared<WorldItems>();
        // One role for each side of the rules: Hero is no enemy, Zombie qualifies as a zombie,
        // Boss cannot change, and Sleeper qualifies but is disabled, so it gets no slot.
        catalogue->Roles = {Entry(RolePrototype("Hero", ROLE_TYPE::PLAYER, true)),
                            Entry(RolePrototype("Zombie", ROLE_TYPE::ENEMY, true)),
                            Entry(RolePrototype("Boss", ROLE_TYPE::ENEMY, false)),
                            Entry(RolePrototype("Sleeper", ROLE_TYPE::ENEMY, true), false)};
        catalogue->Weapons = {Entry(Prototype("Pistol"))};
        SubCategoryGroup blocks;
        blocks.groupName = "Basic";
        blocks.items = {Entry(Prototype("Stone")), Entry(Prototype("Wood"))};
        // A group with a name and no items, to show that no heading is built for it. Categories
        // not filled here, such as Clothing, stay empty.
        SubCategoryGroup empty;
        empty.groupName = "Nothing yet";
        catalogue->Blocks = {blocks, empty};
        Build();
    }

    // The order matters: the catalogue must be set and the log listening before the first frame,
    // since that frame builds the pages and sets the initial modes.
    void Build() {
        root = Spawn("UI/HUD");
        hud = GameHUDPanel::Instance();
        ASSERT_NE(hud, nullptr);
        hud->itemConfigs.Set(catalogue);
        events = engine::GameObject::Create("HudEventLog")->AddComponent<HudEventLog>();
        Frame();  // the HUD's first frame builds the pages
        Frame();  // and they are laid out
    }
    // Starts over with a fresh HUD and log but keeps the catalogue, so a test can edit the
    // catalogue first and see the result. The frame lets the old HUD go before Build asks for the
    // instance, and the adverts of the old HUD are forgotten.
    void Rebuild() {
        engine::Object::Destroy(root);
        engine::Object::Destroy(events->gameObject());
        Frame();
        EXPECT_EQ(GameHUDPanel::Instance(), nullptr) << "a destroyed HUD leaves no instance behind";
        adverts.Clear();
        Build();
    }

    // A wrong path is reported by name as a test failure instead of only returning null.
    engine::GameObject* Control(const std::string& path) {
        engine::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    engine::GameObject* Page(const std::string& tab) { return Control("MenuClip/Catalogue/" + tab); }
    ItemSlot* Slot(const std::string& tab, const std::string& name) {
        // Inactive children are searched too, so slots on pages that are not on show can be found.
        for (ItemSlot* slot : Page(tab)->GetComponentsInChildren<ItemSlot>(true))
            if (slot->gameObject()->name == name) return slot;
        ADD_FAILURE() << "no slot " << name << " on " << tab;
        return nullptr;
    }
    // Taps a control by a short name: a switch or button of the HUD, a tab, or "slot:<name>" on
    // the page on show.
    void Press(const std::string& what, bool settle = true) {
        static const std::map<std::string, std::string> paths = {{"menu", "Dock/Menu"},
                                                                 {"direction", "Modes/Direction"},
                                                                 {"layer", "Modes/Layer"},
                                                                 {"delete", "Modes/Delete"},
                                                                 {"rope", "Modes/Rope"},
                                                                 {"nail", "Modes/Nail"},
                                                                 {"battle", "Modes/Battle"},
                                                                 {"reset", "System/Reset"},
                                                                 {"map", "System/Map"},
                                                                 {"fusion", "System/Fusion"},
                                                                 {"Characters", "Dock/Characters"},
                                                                 {"Weapons", "Dock/Weapons"},
                                                                 {"Blocks", "Dock/Blocks"}};
        if (what.rfind("slot:", 0) == 0) {
            // The page on show comes from the active binding, whose content panel is named after
            // its tab. "slot:Hero" with its five-letter prefix cut off looks for Hero there.
            const auto* binding = hud->ActiveBinding();
            ASSERT_NE(binding, nullptr);
            ItemSlot* slot = Slot(binding->contentPanel->name, what.substr(5));
            ASSERT_NE(slot, nullptr);
            TapOn(slot->button.Get());
        } else {
            TapOn(Control(paths.at(what)));
        }
        // Without the pause a following tap could fall inside the gap and make no sound; a caller
        // that counts sounds passes false and waits by itself.
        if (settle) Wait(0.15);  // past the Click's repeat gap
    }
    SwitchButton* Switch(const std::string& path) { return Control(path)->GetComponent<SwitchButton>(); }

    RecordingAdverts adverts;
    std::shared_ptr<WorldItems> catalogue;
    engine::GameObject* root = nullptr;
    GameHUDPanel* hud = nullptr;
    HudEventLog* events = nullptr;
};

TEST_F(GameHUDPanelTest, TheFirstFrameShowsTheFirstTabAndSetsTheModesSilently) {
    EXPECT_TRUE(Page("Characters")->activeSelf());
    for (const char* tab : {"Weapons", "Explosives", "Props", "Blocks", "Clothing"})
        EXPECT_FALSE(Page(tab)->activeSelf()) << tab;
    EXPECT_EQ(adverts.Count("showInsert"), 1u) << "selecting the first tab asks for an interstitial";
    // The log was already listening during the first frame, so an empty list means that nothing
    // was published, not that it was missed.
    EXPECT_TRUE(events->events.empty()) << "the initial states publish nothing";

    struct Expect {
        const char* path;
        bool on, visible;
    };
    // Layer is on but hidden, because it takes Direction's place only on the Blocks tab, and
    // Characters is on show.
    const Expect states[] = {{"Dock/Menu", true, true},    {"Modes/Direction", false, true},
                             {"Modes/Layer", true, false}, {"Modes/Delete", false, true},
                             {"Modes/Rope", false, true},  {"Modes/Nail", false, true},
                             {"Modes/Battle", true, true}};
    for (const Expect& e : states) {
        EXPECT_EQ(Switch(e.path)->IsOn(), e.on) << e.path;
        EXPECT_EQ(Control(e.path)->activeSelf(), e.visible) << e.path;
    }
    // Enabled entries only; grouped pages skip empty groups; a category without groups is logged.
    EXPECT_EQ(Page("Characters")->GetComponentsInChildren<ItemSlot>(true).size(), 3u);
    // "Basic" gets a heading, the empty group does not.
    EXPECT_EQ(Page("Blocks")->GetComponentsInChildren<UI::Components::SubCategory>(true).size(), 1u);
    EXPECT_EQ(Slot("Blocks", "Stone")->GetItemType(), ItemCategory::Block);
    EXPECT_EQ(log.Count(game_test::WarningLine("No sub category groups found for Clothing")), 1u);
}

// A new slot starts at its page's origin, turned and scaled as its page: a slot template saved
// off its place (depth included, which no layout sets) does not carry that into the catalogue.
TEST_F(GameHUDPanelTest, NewSlotsStartAtTheirPagesOrigin) {
    // The HUD from SetUp built its slots from the untouched template, so it goes first; Build then
    // makes new ones after the template is changed.
    engine::Object::Destroy(root);
    engine::Object::Destroy(events->gameObject());
    Frame();
    std::string error;
    engine::GameObject* slotTemplate = engine::Templates::Find("UI/HUD/ItemSlot", &error);
    ASSERT_NE(slotTemplate, nullptr) << error;
    // Moved on all three axes and doubled in size, so anything a slot takes over from its template
    // would show.
    slotTemplate->transform()->SetLocalPosition({37, -21, 5});
    slotTemplate->transform()->SetLocalScale({2, 2, 2});
    Build();
    size_t slots = 0;
    for (ItemSlot* slot : root->GetComponentsInChildren<ItemSlot>(true)) {
        ++slots;
        // Only the depth is compared, because the layout sets the other two axes.
        EXPECT_FLOAT_EQ(slot->transform()->localPosition().z, 0) << slot->gameObject()->name;
        EXPECT_EQ(slot->transform()->localScale(), (engine::Vector3{1, 1, 1})) << slot->gameObject()->name;
    }
    // Keeps the loop from passing on a page without slots; the catalogue has six enabled entries.
    EXPECT_GE(slots, 4u);
}

TEST_F(GameHUDPanelTest, OnlyAChangeOfTabAsksForAnInterstitialAndBlocksSwapDirectionForLayer) {
    // The count starts at 1 from the first tab. Tapping that tab again leaves it at 1, Blocks
    // makes it 2 and Weapons 3.
    Press("Characters");
    EXPECT_EQ(adverts.Count("showInsert"), 1u) << "the tab on show again changes nothing";
    Press("Blocks");
    EXPECT_EQ(adverts.Count("showInsert"), 2u);
    EXPECT_TRUE(Page("Blocks")->activeSelf());
    EXPECT_FALSE(Page("Characters")->activeSelf());
    EXPECT_TRUE(Control("Modes/Layer")->activeSelf());
    EXPECT_FALSE(Control("Modes/Direction")->activeSelf());
    Press("Weapons");
    EXPECT_EQ(adverts.Count("showInsert"), 3u);
    EXPECT_FALSE(Control("Modes/Layer")->activeSelf());
    EXPECT_TRUE(Control("Modes/Direction")->activeSelf());
    EXPECT_EQ(hud->ActiveBinding()->itemCategory, ItemCategory::Weapon);
}

TEST_F(GameHUDPanelTest, AnItemAndTheDeleteRopeAndNailModesExcludeEachOther) {
    // The taps in order, then the exact events and analytics lines they must produce, order
    // included.
    struct Case {
        std::vector<std::string> taps;
        std::vector<std::string> events;
        std::vector<std::string> analytics;
    };
    // Zombie's line reads the same as Hero's: both are in category 0 and both are expected with id
    // 0.
    const std::string heroSelect = "item_select{item_category:0,item_id:0}";
    // The new choice is published before the old one is cleared: rope, then Hero gives Rope:on,
    // Item:Hero, Rope:off. Analytics hear of rope, nail and a newly selected item, but not of
    // delete, direction, battle, or the second tap that deselects an item.
    const Case cases[] = {
        {{"slot:Hero", "delete"}, {"Item:Hero", "Input:Delete", "Item:none"}, {heroSelect}},
        {{"rope", "slot:Hero"}, {"Rope:on", "Item:Hero", "Rope:off"}, {"rope_click", heroSelect}},
        {{"nail", "rope"}, {"Nail:on", "Rope:on", "Nail:off"}, {"nail_click", "rope_click"}},
        {{"delete", "nail"}, {"Input:Delete", "Nail:on", "Input:Normal"}, {"nail_click"}},
        // A mode that is off is not cleared again: no redundant "off" events.
        {{"nail"}, {"Nail:on"}, {"nail_click"}},
        {{"delete", "delete"}, {"Input:Delete", "Input:Normal"}, {}},
        {{"slot:Hero", "slot:Hero"}, {"Item:Hero", "Item:none"}, {heroSelect}},
        {{"slot:Hero", "slot:Zombie"},
         {"Item:Hero", "Item:Zombie"},
         {heroSelect, "item_select{item_category:0,item_id:0}"}},
        {{"direction", "battle", "direction"}, {"Direction:Left", "Battle:off", "Direction:Right"}, {}},
    };
    for (const Case& c : cases) {
        // A fresh HUD for each case, so no mode or selection carries over from the one before.
        Rebuild();
        // Analytics are not cleared by a rebuild, so the lines already there are cut off below:
        // with 3 before and 5 after, the last 2 are compared.
        const size_t before = Analytics().size();
        std::string name;
        for (const std::string& tap : c.taps) {
            Press(tap);
            name += tap + " ";
        }
        EXPECT_EQ(events->events, c.events) << name;
        std::vector<std::string> written = Analytics();
        written.erase(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(written, c.analytics) << name;
        // Each switch that is on counts as 1, as does a selected slot; the sum may be 0, when the
        // last tap turned its own mode off.
        int on = (hud->currentSelectedSlot ? 1 : 0) + Switch("Modes/Delete")->IsOn() +
                 Switch("Modes/Rope")->IsOn() + Switch("Modes/Nail")->IsOn();
        EXPECT_LE(on, 1) << name;
    }
    // Selecting another slot shows the previous one as not selected.
    Rebuild();
    Press("slot:Hero");
    Press("slot:Zombie");
    EXPECT_FALSE(Slot("Characters", "Hero")->button->IsSelected());
    EXPECT_TRUE(Slot("Characters", "Zombie")->button->IsSelected());
    EXPECT_EQ(hud->currentSelectedSlot.Get(), Slot("Characters", "Zombie"));
}

TEST_F(GameHUDPanelTest, TheMenuSlidesFromItsFirstFramePlaceAndRetargets) {
    engine::Transform* menu = hud->slotsContainer.Get();
    // The menu's place as the HUD recorded it on its first frame; both ends of the slide are
    // measured from it.
    const float open = hud->originX;
    EXPECT_FLOAT_EQ(menu->position().x, open);
    Press("menu");
    Wait(0.3);
    EXPECT_NEAR(menu->position().x, open - 400, 0.01);
    Press("menu");  // back out, and in again half-way
    Wait(0.1);
    // Turned round while still moving. If the target were taken from the current place, a menu
    // caught at open - 200 would end at open - 600 instead of open - 400.
    Press("menu");
    Wait(0.3);
    EXPECT_NEAR(menu->position().x, open - 400, 0.01)
        << "400 left of the first-frame place, not of where it was";
    Press("menu");
    Wait(0.3);
    EXPECT_NEAR(menu->position().x, open, 0.01);
}

TEST_F(GameHUDPanelTest, ResetEndsTheGameThenAsksForAnInterstitial) {
    // Drops the interstitial the first tab asked for, so the whole list can be compared and the
    // order of the two calls is checked too.
    adverts.Clear();
    Press("reset");
    EXPECT_EQ(adverts.calls(), (std::vector<std::string>{"gameOver", "showInsert"}));
}

TEST_F(GameHUDPanelTest, TheMapAndFusionButtonsOpenTheirPanelsAndAMissingFusionPanelIsLogged) {
    ASSERT_NE(hud->mapPanel.Get(), nullptr);
    EXPECT_FALSE(hud->mapPanel->gameObject()->activeSelf());
    Press("map");
    EXPECT_TRUE(hud->mapPanel->gameObject()->activeSelf());
    // Put away before the next tap: taps go through the event system, where an open panel could
    // take the press meant for the fusion button.
    hud->mapPanel->gameObject()->SetActive(false);
    engine::GameObject* fusion = hud->fusionPanel.Get();
    ASSERT_NE(fusion, nullptr);
    EXPECT_NE(fusion->GetComponent<Fusion::FusionPanel>(), nullptr) << "the button opens the formula panel";
    EXPECT_FALSE(fusion->activeSelf());
    Press("fusion");
    EXPECT_TRUE(fusion->activeSelf());
    fusion->SetActive(false);
    // Only the HUD's reference is cleared. The panel still exists, so the last check shows that
    // the button logs the error and does not open it by another way.
    hud->fusionPanel = nullptr;
    Press("fusion");
    EXPECT_EQ(log.Count(game_test::ErrorLine("fusionPanel not found")), 1u);
    EXPECT_FALSE(fusion->activeSelf());
}

TEST_F(GameHUDPanelTest, ZombiesAreTheEnemiesThatCanChangeAndTheLookUpsForward) {
    // Hero fails on type and Boss on CanChange. Sleeper counts although it has no slot, since the
    // enabled flag governs the pages and not this list.
    ASSERT_EQ(hud->zombiePrefabs.size(), 2u) << "enemies that can change, disabled entries included";
    EXPECT_EQ(hud->zombiePrefabs[0].Get()->name, "Zombie");
    EXPECT_EQ(hud->zombiePrefabs[1].Get()->name, "Sleeper");
    // A fixed seed makes the twenty draws the same on each run.
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* z = hud->GetRandomZombie();
        ASSERT_NE(z, nullptr);
        EXPECT_TRUE(z->name == "Zombie" || z->name == "Sleeper");
    }
    // The prefab is taken from a slot, so the look-up is tested with the very object the HUD hands
    // out.
    const engine::GameObject* stone = Slot("Blocks", "Stone")->itemPrefab.Get();
    ASSERT_NE(hud->GetWorldItemByPrefab(stone), nullptr);
    EXPECT_EQ(hud->GetWorldItemByPrefab(stone)->name, "Stone");

    // Leaves Hero alone; the list of zombies is made when a HUD is built, so the change needs a
    // rebuild to count.
    catalogue->Roles.resize(1);  // only the player
    Rebuild();
    EXPECT_TRUE(hud->zombiePrefabs.empty());
    // An empty list must give null instead of drawing an index from nothing.
    EXPECT_EQ(hud->GetRandomZombie(), nullptr);
}

TEST_F(GameHUDPanelTest, EveryTapClicksBeforeItActs) {
    // The other tests run without this; here the Click needs audio to play through so its voices
    // can be counted.
    MakeAudio();
    Frame();
    // The order matters: Blocks is a real change of tab, Characters brings back the page Hero is
    // on, and map comes last because it opens a panel over the HUD.
    for (const char* what : {"Blocks", "Characters", "slot:Hero", "direction", "delete", "reset", "map"}) {
        const size_t before = ClickVoices();
        // No settling, so the voices are counted straight after the tap; the wait below then
        // clears the repeat gap for the next one.
        Press(what, false);
        EXPECT_EQ(ClickVoices(), before + 1) << what;
        Wait(0.15);
    }
}

}  // namespace
}  // namespace ui_game_test
