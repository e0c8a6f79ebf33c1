// The entrance and subscription widgets: their buttons open the windows, a confirmation banks a
// free video and records itself, the windows pop in and out with their tweens.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/native/AdManager.h"
#include "game/native/AddEntrance.h"
#include "game/native/EntrancePanel.h"
#include "game/native/Share.h"
#include "game/native/SubscribePanel.h"
#include "game/native/Subscrition.h"
#include "tests/game/GameTestSupport.h"

namespace {

using native::AdManager;

// Builds windows and their opening buttons in the inactive state, so a test can finish the wiring
// before activation runs their start-up code. Time moves only through rt.Advance, which lets a
// test stop in the middle of a tween.
class PopupPanelTest : public game_test::GameTest {
protected:
    // A window under an inactive panel object, with its mask and two buttons.
    template <class Panel>
    Panel* MakePanel(const std::string& name) {
        // The panel stays inactive when returned: activating it, by an opener or by the test
        // itself, is what opens the window.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* panel = go->AddComponent<Panel>();
        panel->mask = engine::GameObject::Create("Mask", go->transform())->AddComponent<engine::UIImage>();
        panel->content =
            engine::GameObject::Create("Window", go->transform())->AddComponent<engine::UIImage>();
        panel->confirmButton =
            engine::GameObject::Create("OK", go->transform())->AddComponent<engine::Button>();
        panel->cancelButton =
            engine::GameObject::Create("Cancel", go->transform())->AddComponent<engine::Button>();
        return panel;
    }
    // The Button is added before the opener component, which works on the button of its own
    // object. The object is left inactive so that the caller can first set the panel it opens.
    template <class Opener>
    Opener* MakeOpener(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::Button>();
        Opener* opener = go->AddComponent<Opener>();
        return opener;
    }
};

TEST_F(PopupPanelTest, ConfirmingTheSubscriptionBanksAFreeVideoOnce) {
    AdManager* ads = engine::GameObject::Create("GameManager")->AddComponent<AdManager>();
    auto* panel = MakePanel<native::SubscribePanel>("SubscribePanel");
    auto* opener = MakeOpener<native::Subscrition>("Subscribe");
    opener->subscribePanel = panel->gameObject();
    opener->gameObject()->SetActive(true);

    opener->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    // Long enough for the opening tween to end: the window stands at full scale and the mask at
    // half opacity.
    rt.Advance(0.3);
    EXPECT_FLOAT_EQ(panel->content->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(panel->mask->color.a, 0.5f);
    panel->confirmButton->Press();
    // The window is still active while it closes, so a second press can reach it. The count of 1
    // below shows that it grants nothing.
    panel->confirmButton->Press();  // during the close: no second grant
    EXPECT_TRUE(log.Contains("Subscribe"));
    rt.Advance(0.3);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(ads->freeLoadAdCount, 1);
    EXPECT_EQ(store->GetInt(native::SubscribePanel::kSubscribeKey), 1);

    // The opener reads the stored subscription on the press itself: it hides its own button and
    // leaves the panel closed.
    opener->GetComponent<engine::Button>()->Press();  // subscribed: the button goes
    EXPECT_TRUE(log.Contains("Already subscribed"));
    EXPECT_FALSE(opener->gameObject()->activeSelf());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// The guard against a double grant lasts for one opening only. Two openings, each confirmed once,
// bank 1 + 1 = 2 videos, and the reopened store shows that the total was saved.
TEST_F(PopupPanelTest, EachConfirmedOpeningOfAWindowBanksOneVideo) {
    AdManager* ads = engine::GameObject::Create("GameManager")->AddComponent<AdManager>();
    auto* panel = MakePanel<native::EntrancePanel>("EntrancePanel");
    for (int i = 0; i < 2; ++i) {
        panel->gameObject()->SetActive(true);
        rt.Advance(0.3);
        panel->confirmButton->Press();
        // Lets the closing tween finish, so that the next SetActive(true) is a real activation and
        // not a call on a window that is still active.
        rt.Advance(0.3);
    }
    EXPECT_EQ(ads->freeLoadAdCount, 2);
    store.Reopen();
    EXPECT_EQ(store->GetInt(AdManager::kFreeCountKey), 2);
}

TEST_F(PopupPanelTest, CancellingClosesWithoutAGrantAndTheButtonsAreReleased) {
    AdManager* ads = engine::GameObject::Create("GameManager")->AddComponent<AdManager>();
    auto* panel = MakePanel<native::EntrancePanel>("EntrancePanel");
    auto* opener = MakeOpener<native::AddEntrance>("AddEntrance");
    opener->entrancePanel = panel->gameObject();
    opener->gameObject()->SetActive(true);
    opener->GetComponent<engine::Button>()->Press();
    rt.Advance(0.3);
    panel->cancelButton->Press();
    // Stops partway through the close: the mask is already fading, but the panel object has to
    // stay active until the tween ends, or the animation would be cut off.
    rt.Advance(0.1);
    EXPECT_TRUE(panel->gameObject()->activeSelf());  // still popping out
    EXPECT_LT(panel->mask->color.a, 0.5f);
    rt.Advance(0.3);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->content->transform()->localScale().x, 0);
    EXPECT_EQ(ads->freeLoadAdCount, 0);
    // Closing must take the listeners off again; if they stayed, each reopening would add another
    // and one press would run the handler several times.
    EXPECT_EQ(panel->confirmButton->onClick.ListenerCount(), 0u);
    // A cancelled window records nothing, so the button that opened it remains available.
    EXPECT_TRUE(opener->gameObject()->activeSelf());
}

TEST_F(PopupPanelTest, AnAddedEntranceHidesItsButtonFromTheNextLaunchOn) {
    // Stored before the opener is activated, because activation is when it looks. It then switches
    // itself off at once, which is why no entrancePanel is needed here.
    store->SetInt(native::EntrancePanel::kEntranceKey, 1);
    auto* opener = MakeOpener<native::AddEntrance>("AddEntrance");
    opener->gameObject()->SetActive(true);
    EXPECT_FALSE(opener->gameObject()->activeSelf());
}

// Share has no fields to wire, so its object is built active, with the Button in place before
// Share is added.
TEST_F(PopupPanelTest, ShareOnlyLogs) {
    engine::GameObject* go = engine::GameObject::Create("Share");
    go->AddComponent<engine::Button>();
    go->AddComponent<native::Share>();
    go->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(log.Contains("Share Clicked"));
}

}  // namespace
