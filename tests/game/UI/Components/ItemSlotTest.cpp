// Item slots from the shipped slot template, tapped through the event system: the rewarded-video
// lock over the real advert bridge, an item without a catalogue id, selection reports, facing and
// block layer, and entries whose template is not written yet.
#include "game/UI/Components/ItemSlot.h"

#include <gtest/gtest.h>

#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/SaveManager.h"
#include "game/UI/Components/ScaleAnimation.h"
#include "game/UI/Components/SwitchButton.h"
#include "game/UI/Core/ToastManager.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {

using namespace ::Core::Data;
using ::Core::Data::ItemCategory;
using UI::Components::ItemSlot;

// Every selection published, as "item" or "none".
class SelectionLog : public engine::Behaviour {
    TY_TYPE(SelectionLog)
public:
    // Kept in publishing order and not cleared on its own, so a test can compare the whole vector
    // and catch a missing, doubled or misplaced report.
    std::vector<std::string> seen;
    // SetUp creates the log before a test makes its first slot, so an event published while a slot
    // is being set up would land in `seen` too.
    void Awake() override { ::Core::Managers::EventBus::Subscribe(this, &SelectionLog::OnItem); }
    // A null Item is how a cleared selection arrives. It is logged rather than skipped, so a test
    // can tell a reported deselection from silence.
    void OnItem(ItemSelectedEvent e) { seen.push_back(e.Item ? e.Item->name : "none"); }
};
TY_REGISTER(SelectionLog) {
    type.Base<engine::Behaviour>();
}

namespace {

// Puts real slots on a canvas, taps them, and judges the result from outside: the selections
// published, the toasts, the saved keys, the analytics events and the log lines.
class ItemSlotTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        canvas = MakeCanvas();
        engine::GameObject::Create("SaveManager")->AddComponent<::Core::Managers::SaveManager>();
        // Toasts() dereferences ToastManager::Instance() without a check, so the toast layer has
        // to be in the scene before a test asks for toasts.
        Spawn("UI/ToastLayer", canvas->transform());
        selections = engine::GameObject::Create("SelectionLog")->AddComponent<SelectionLog>();
    }
    // Sets the item first and its category second, then runs a frame so the slot is ready to be
    // tapped. The default position is the anchored origin; a test with two slots must pass
    // separate positions, or a tap could hit the wrong one.
    ItemSlot* MakeSlot(WorldItem item, ItemCategory category, engine::Vector2 at = {}) {
        engine::GameObject* go = Spawn("UI/HUD/ItemSlot", canvas->transform());
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
        auto* slot = go->GetComponent<ItemSlot>();
        slot->SetItem(item);
        slot->SetItemType(category);
        Frame();
        return slot;
    }
    // Refers to a template by path. The item's own name and the template's name can differ here:
    // "重力枪" points at "Weapons/GravityGun".
    static WorldItem Shipped(const std::string& name, const std::string& templateName, bool locked) {
        WorldItem item;
        item.name = name;
        item.prefab = engine::TemplateRef(templateName);
        item.isAdReward = locked;
        return item;
    }
    // Builds a prototype on the spot under the item's own name, so both names agree. Such an item
    // is not in the catalogue, and its slot ends up with itemId 0.
    static WorldItem Made(const std::string& name, bool locked) {
        WorldItem item;
        item.name = name;
        item.prefab = engine::TemplateRef(engine::GameObject::CreatePrototype(name));
        item.isAdReward = locked;
        return item;
    }
    // Taps the button inside the slot, then gives whatever the tap started 0.2 s to play out
    // before the caller checks anything.
    void TapSlot(ItemSlot* slot) {
        TapOn(slot->button.Get());
        Wait(0.2);
    }
    static bool BadgeShown(ItemSlot* slot) { return slot->adRewardIcon->gameObject()->activeSelf(); }
    // Copies the texts of all toasts in the list at this moment. One from an earlier step may
    // still be among them, so a test that causes several should search the result instead of
    // comparing it whole.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& t : UI::Core::ToastManager::Instance()->activeToasts)
            out.push_back(t->messageText->GetText());
        return out;
    }

    engine::Canvas* canvas = nullptr;
    SelectionLog* selections = nullptr;
};

// Taps one slot three times: the video is closed early, then watched to the end, then the lock is
// gone. The analytics and SDK logs are not reset between taps, so each later expectation includes
// the earlier entries.
TEST_F(ItemSlotTest, ALockedSlotUnlocksOnlyThroughACompletedVideo) {
    // Without this call there is no advert bridge, and the first tap would be refused with a toast
    // instead of showing a video.
    StartAdverts();
    ItemSlot* slot = MakeSlot(Shipped("重力枪", "Weapons/GravityGun", true), ItemCategory::Weapon);
    // An ASSERT, because the analytics payload and the save key checked below both contain 2008.
    ASSERT_EQ(slot->itemId, 2008);
    EXPECT_TRUE(slot->needReward);
    EXPECT_TRUE(BadgeShown(slot));
    const std::string props = "{item_category:1,item_id:2008}";

    // The outcome is scripted before the tap because the video runs to its end inside TapSlot.
    host->ScriptVideo(engine::VideoOutcome::Close);  // the player gives up
    TapSlot(slot);
    EXPECT_TRUE(selections->seen.empty()) << "nothing is selected before a video succeeds";
    EXPECT_FALSE(slot->button->IsSelected()) << "the slot does not stay highlighted";
    EXPECT_TRUE(slot->needReward);
    // The select event is sent even when the video is given up; the rewarded event only joins it
    // after a completed one.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"item_reward_select" + props}));

    host->ScriptVideo(engine::VideoOutcome::Complete);
    TapSlot(slot);
    // The log holds the template's name, not the item's "重力枪".
    EXPECT_EQ(selections->seen, (std::vector<std::string>{"GravityGun"}));
    EXPECT_TRUE(slot->button->IsSelected());
    EXPECT_FALSE(slot->needReward);
    EXPECT_FALSE(BadgeShown(slot));
    // The key ends in the catalogue id, which is why an item without an id needs the separate
    // treatment tested below.
    EXPECT_TRUE(store->HasKey("Rewarded_Item_2008"));
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{"item_reward_select" + props, "item_reward_select" + props,
                                        "item_reward_rewarded" + props}));
    // Counts one kind of call only, so other SDK traffic does not matter. Two is one closed video
    // plus one completed, and the third tap must leave it at two.
    auto videos = SdkCalls();
    EXPECT_EQ(std::count(videos.begin(), videos.end(), "showVideo"), 2);

    TapSlot(slot);  // unlocked now: a tap deselects, without a video
    EXPECT_EQ(selections->seen, (std::vector<std::string>{"GravityGun", "none"}));
    videos = SdkCalls();
    EXPECT_EQ(std::count(videos.begin(), videos.end(), "showVideo"), 2);
}

TEST_F(ItemSlotTest, AnItemWithoutACatalogueIdIsUnlockedForThisRunButNeverRecordedUnderIdZero) {
    // Holds the video open until CompleteVideo is called, so the request can be counted before the
    // reward is given.
    RecordingAdverts adverts;
    ItemSlot* slot = MakeSlot(Made("Mystery", true), ItemCategory::Prop);
    EXPECT_EQ(slot->itemId, 0);
    EXPECT_TRUE(slot->needReward);
    TapSlot(slot);
    ASSERT_EQ(adverts.Count("showVideo"), 1u);
    adverts.CompleteVideo();
    EXPECT_EQ(selections->seen, (std::vector<std::string>{"Mystery"}));
    EXPECT_FALSE(slot->needReward);
    // Id 0 is shared by every item outside the catalogue, so a record under it could not say which
    // of them was unlocked.
    EXPECT_FALSE(store->HasKey("Rewarded_Item_0"));
    EXPECT_EQ(
        log.Count(game_test::ErrorLine("[ItemSlot] Mystery has no catalogue id: unlocked for this run, no "
                                       "reward recorded")),
        1u);
}

// Starts no adverts of either kind, so the tap finds no bridge to ask for a video.
TEST_F(ItemSlotTest, WithoutAnAdvertBridgeALockedSlotStaysLocked) {
    ItemSlot* slot = MakeSlot(Made("Locked", true), ItemCategory::Prop);
    TapSlot(slot);
    EXPECT_TRUE(slot->needReward);
    EXPECT_FALSE(slot->button->IsSelected());
    // The "none" is published although nothing had been selected. A video closed early, by
    // contrast, publishes nothing.
    EXPECT_EQ(selections->seen, std::vector<std::string>{"none"}) << "what was armed before is disarmed";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"视频暂不可用，请稍后再试"});
    EXPECT_EQ(log.Count(game_test::WarningLine("[Adverts] No advert bridge: no rewarded video is available")),
              1u);
}

TEST_F(ItemSlotTest, SetSelectedIsSilentAndClearSelectionAlwaysReports) {
    ItemSlot* slot = MakeSlot(Made("Crate", false), ItemCategory::Prop);
    // Changes the button and its indicator without publishing, so code can restore a highlight
    // without arming the item again.
    slot->SetSelected(true);
    EXPECT_TRUE(slot->button->IsSelected());
    EXPECT_TRUE(slot->button->selectionIndicator->gameObject()->activeSelf());
    EXPECT_TRUE(selections->seen.empty());
    slot->ClearSelection();
    slot->ClearSelection();  // already clear: it still reports
    EXPECT_EQ(selections->seen, (std::vector<std::string>{"none", "none"}));
    EXPECT_FALSE(slot->button->selectionIndicator->gameObject()->activeSelf());

    // A switch starts on; SetSelected only shows, ClearSelection tells its owner even when off.
    auto* go = engine::GameObject::Create("Switch", canvas->transform());
    go->AddComponent<engine::RectTransform>();
    auto* icon = go->AddComponent<engine::UIImage>();
    auto* sw = go->AddComponent<UI::Components::SwitchButton>();
    sw->icon = icon;
    sw->onSprite = engine::AssetRef<engine::Sprite>("ui_rope");
    sw->offSprite = engine::AssetRef<engine::Sprite>("ui_nail");
    std::vector<bool> told;
    // The switch is driven by direct calls rather than taps, so `told` holds only what those calls
    // report.
    sw->OnSwitch.AddListener([&told](bool on) { told.push_back(on); });
    EXPECT_TRUE(sw->IsOn());
    sw->SetSelected(false);
    EXPECT_EQ(icon->sprite.Get(), sw->offSprite.Get());
    EXPECT_TRUE(told.empty());
    sw->ClearSelection();
    // The switch was already off, yet ClearSelection reports once more; the silent SetSelected
    // before it added nothing.
    EXPECT_EQ(told, (std::vector<bool>{false}));
}

TEST_F(ItemSlotTest, SlotsFaceTheSpawnDirectionAndOnlyBlocksShowTheBackLayer) {
    ItemSlot* block = MakeSlot(Made("Stone", false), ItemCategory::Block, {-200, 0});
    ItemSlot* prop = MakeSlot(Made("Crate", false), ItemCategory::Prop, {200, 0});
    using ::Core::Managers::EventBus;
    // No frame runs between publishing and checking, so the slots must react inside Publish
    // itself.
    EventBus::Publish(SpawnDirectionChangeEvent{::Core::Data::SpawnDirection::Left});
    EventBus::Publish(LayerTypeChangeEvent{::Core::Data::LayerType::Back});
    for (ItemSlot* slot : {block, prop}) {
        EXPECT_EQ(slot->button->transform()->localScale(), (engine::Vector3{-1, 1, 1}));
        // A release springs the button back to originalScale. If only localScale were flipped, the
        // first press would end with the button facing right again.
        auto* press = slot->button->gameObject()->GetComponent<UI::Components::ScaleAnimation>();
        EXPECT_EQ(press->originalScale, (engine::Vector3{-1, 1, 1}))
            << "the press feedback keeps the mirroring";
    }
    // The back layer has its own solid look: see-through is how an unavailable entry shows.
    EXPECT_FLOAT_EQ(block->img->color.a, 1);
    EXPECT_NE(block->img->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(prop->img->color.a, 1);

    // Pressed while facing left it grows mirrored and settles back mirrored.
    Press(block->button->gameObject());
    Wait(0.2);
    // Read from the component, so the check follows the configured growth: x must reach minus that
    // value and y plus that value.
    const float grown =
        block->button->gameObject()->GetComponent<UI::Components::ScaleAnimation>()->pressedScale;
    EXPECT_NEAR(block->button->transform()->localScale().x, -grown, 1e-4);
    EXPECT_NEAR(block->button->transform()->localScale().y, grown, 1e-4);
    Release(block->button->gameObject());
    Wait(0.3);
    EXPECT_NEAR(block->button->transform()->localScale().x, -1, 1e-4);

    EventBus::Publish(SpawnDirectionChangeEvent{::Core::Data::SpawnDirection::Right});
    EventBus::Publish(LayerTypeChangeEvent{::Core::Data::LayerType::Front});
    EXPECT_EQ(prop->button->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(block->img->color.a, 1);
}

// A tap on a slot that cannot be selected (its template is not written yet, or it is locked and no
// video can be shown) disarms what was selected before, so a world tap then spawns nothing, and says
// why in a toast.
TEST_F(ItemSlotTest, ASlotThatCannotBeSelectedDisarmsTheSelectionAndSaysWhy) {
    struct Case {
        const char* name;
        WorldItem item;
        const char* toast;
    };
    // Only the name is set. The prefab stays at its default, which is what makes the slot treat
    // the entry as not written yet.
    WorldItem notWritten;
    notWritten.name = "Coming soon";
    const Case cases[] = {
        {"template not written", notWritten, "该物品即将推出，敬请期待"},
        {"locked, no video", Made("Locked", true), "视频暂不可用，请稍后再试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives a case, so the reports of the previous one are dropped first.
        selections->seen.clear();
        ItemSlot* armed = MakeSlot(Made("Stone", false), ItemCategory::Block, {-300, 0});
        ItemSlot* refused = MakeSlot(c.item, ItemCategory::Explosive, {300, 0});
        TapSlot(armed);
        // Shows that something really was armed; without it the "none" below would not prove that
        // the refused tap disarmed it.
        ASSERT_EQ(selections->seen, std::vector<std::string>{"Stone"});
        TapSlot(refused);
        EXPECT_EQ(selections->seen, (std::vector<std::string>{"Stone", "none"}));
        EXPECT_FALSE(refused->button->IsSelected());
        std::vector<std::string> toasts = Toasts();
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), c.toast), toasts.end());
        // Both cases use the same two positions, so this pair must be gone before the next one is
        // made. The wait also gives the toast time to pass.
        engine::Object::Destroy(armed->gameObject());
        engine::Object::Destroy(refused->gameObject());
        Wait(3);
    }
    // Still dimmed, and never mistaken for a block on the back layer.
    ItemSlot* slot = MakeSlot(notWritten, ItemCategory::Block);
    EXPECT_LT(slot->img->color.a, 1);
    ::Core::Managers::EventBus::Publish(LayerTypeChangeEvent{::Core::Data::LayerType::Back});
    // The category is Block on purpose: an available block turns solid on the back layer, with
    // alpha 1, while this one has to stay see-through.
    EXPECT_LT(slot->img->color.a, 1);
}

}  // namespace
}  // namespace ui_game_test
