// Toasts from the shipped toast layer and toast templates: at most five at once with the oldest
// evicted at once, each item pooled once and reused, stacked newest at the bottom, a real-time wait,
// bubbles fitted to their text, and the failure lines.
#include "game/UI/Core/ToastManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using UI::Core::ToastItem;
using UI::Core::ToastManager;

// Show is static and reaches the manager through Instance(), the same object `manager` points to,
// so a test can call the static entry and then read the lists directly.
class ToastManagerTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        canvas = MakeCanvas();
        layer = Spawn("UI/ToastLayer", canvas->transform());
        manager = ToastManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // Copies the list in its own order, oldest first, as raw pointers, so a snapshot taken before
    // a Show can still be compared with the list after it.
    std::vector<ToastItem*> Active() const {
        std::vector<ToastItem*> out;
        for (const auto& t : manager->activeToasts) out.push_back(t.Get());
        return out;
    }
    // Counts the objects under the container instead of the active list, so an extra item made
    // during an eviction would show up here.
    size_t ItemObjects() const { return static_cast<size_t>(manager->toastContainer->childCount()); }
    static float Y(ToastItem* t) {
        return t->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }

    engine::Canvas* canvas = nullptr;
    engine::GameObject* layer = nullptr;
    ToastManager* manager = nullptr;
};

TEST_F(ToastManagerTest, ASixthToastEvictsTheOldestAtOnceAndReusesItsItem) {
    // Five toasts reach the limit exactly; their 3 s wait keeps all of them up while the sixth
    // arrives.
    for (int i = 0; i < 5; ++i) ToastManager::Show("toast " + std::to_string(i), 3);
    Frame();
    std::vector<ToastItem*> five = Active();
    ASSERT_EQ(five.size(), 5u);
    ToastItem* oldest = five.front();

    // No frame runs between this call and the next look at the list, so the eviction and the reuse
    // must both happen inside Show.
    ToastManager::Show("toast 5", 3);
    std::vector<ToastItem*> now = Active();
    ASSERT_EQ(now.size(), 5u);
    // The list moves up by one: what was second is now first, and the evicted object comes back at
    // the end as the newest.
    EXPECT_EQ(now.front(), five[1]);
    EXPECT_EQ(now.back(), oldest) << "the evicted item shows the new message";
    EXPECT_EQ(oldest->messageText->GetText(), "toast 5");
    EXPECT_EQ(ItemObjects(), 5u) << "a burst never makes more than five items";
    EXPECT_FLOAT_EQ(Y(now.back()), 0) << "the newest sits at the bottom";

    // The 3 s wait plus half a second for the hide animations to finish.
    Wait(3.5);
    EXPECT_TRUE(manager->activeToasts.empty());
    // A set drops repeats, so an item queued twice would make it smaller than the pool: six
    // entries for five items would give 5 against 6.
    std::set<ToastItem*> pooled;
    for (const auto& t : manager->toastPool) pooled.insert(t.Get());
    EXPECT_EQ(pooled.size(), manager->toastPool.size()) << "no item is queued twice";
    EXPECT_EQ(pooled.size(), 5u);
}

TEST_F(ToastManagerTest, AnEvictedToastsLateHideNeverTakesBackItsNextToast) {
    // The wait ends at 0.1 s, so at 0.25 s the toast is hiding but still in the active list.
    ToastManager::Show("short", 0.1f);
    Wait(0.25);  // its hide animation has started
    ToastItem* hiding = Active().front();
    ASSERT_TRUE(hiding->IsHiding());
    // The hiding toast still counts towards the five: "next 0" to "next 3" fill the list, and
    // "next 4" evicts it and takes over its object.
    for (int i = 0; i < 5; ++i)
        ToastManager::Show("next " + std::to_string(i), 5);  // evicts it, then reuses it
    ASSERT_TRUE(hiding->gameObject()->activeSelf());
    // One second is also well short of the new toasts' 5 s, so all five must still be up and the
    // pool empty.
    Wait(1.0);  // long past the end of the old hide animation
    EXPECT_TRUE(hiding->gameObject()->activeSelf()) << "the killed hide did not deactivate the reused item";
    EXPECT_EQ(Active().size(), 5u);
    EXPECT_TRUE(manager->toastPool.empty());
}

TEST_F(ToastManagerTest, TheDefaultWaitRunsOnRealTimeAndTheToastIsGoneAfterItsAnimation) {
    // With game time stopped, a wait counted in game time would never end.
    engine::Time::SetTimeScale(0);
    // A duration of -1 selects the default wait of 2 s, checked on both sides: not hiding at 1.9
    // s, hiding at 2.1 s.
    ToastManager::Show("paused", -1);
    ToastItem* toast = Active().front();
    Wait(1.9);
    EXPECT_FALSE(toast->IsHiding());
    Wait(0.2);
    EXPECT_TRUE(toast->IsHiding()) << "the 2 s wait ignores the time scale";
    // Game time runs again before the hide is waited for, so the remaining checks do not depend on
    // which clock that animation uses.
    engine::Time::SetTimeScale(1);
    Wait(0.35);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_TRUE(manager->activeToasts.empty());
    ASSERT_EQ(manager->toastPool.size(), 1u);
    EXPECT_EQ(manager->toastPool.front().Get(), toast);
}

TEST_F(ToastManagerTest, OlderToastsStackAboveTheNewestWithTheSpacing) {
    ToastManager::Show("older", 3);
    ToastManager::Show("newer", 3);
    Frame();
    std::vector<ToastItem*> two = Active();
    // Heights are forced after the frame so the expected places do not depend on how the text is
    // laid out.
    two[0]->gameObject()->GetComponent<engine::RectTransform>()->SetSizeWithCurrentAnchors(
        engine::RectAxis::Vertical, 60);
    two[1]->gameObject()->GetComponent<engine::RectTransform>()->SetSizeWithCurrentAnchors(
        engine::RectAxis::Vertical, 80);
    manager->UpdateToastPositions();
    // The newest, last in the list, sits at 0; the older one starts at the newest's height plus
    // the spacing, 80 + 10 = 90. Its own height of 60 plays no part.
    EXPECT_FLOAT_EQ(Y(two[1]), 0);
    EXPECT_FLOAT_EQ(Y(two[0]), 90);
}

TEST_F(ToastManagerTest, BubblesFitTheirText) {
    struct Case {
        float textWidth, bubble, text;
        bool wrap;
    };
    // Padding is 20 a side, the bubble between 200 and 600. 100 + 40 = 140 is raised to 200; 300 +
    // 40 = 340 fits; 560 + 40 = 600 just fits without wrapping; 800 + 40 is too wide, so the
    // bubble stops at 600 and the text wraps at 560.
    const Case cases[] = {
        {100, 200, 100, false}, {300, 340, 300, false}, {560, 600, 560, false}, {800, 600, 560, true}};
    for (const Case& c : cases) {
        ToastItem::Widths w = ToastItem::FitWidths(c.textWidth, 20, 200, 600);
        EXPECT_FLOAT_EQ(w.bubble, c.bubble) << c.textWidth;
        EXPECT_FLOAT_EQ(w.text, c.text) << c.textWidth;
        EXPECT_EQ(w.wrap, c.wrap) << c.textWidth;
    }

    // Real text, a frame after it was set: a short message gets the narrowest bubble, a long one
    // wraps inside the widest and makes its toast taller than one line.
    ToastManager::Show("好", 3);
    ToastManager::Show("地图 - 嘉年华 解锁成功！这是一条很长很长的消息，它一定会折成两行显示在气泡里面", 3);
    std::vector<ToastItem*> two = Active();
    // Read before any frame has run, so this is the height before the long text is fitted and
    // wrapped.
    const float oneLine = two[1]->gameObject()->GetComponent<engine::RectTransform>()->rect().height;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(two[0]->backgroundImage->rectTransform()->rect().width, 200);
    EXPECT_FLOAT_EQ(two[1]->backgroundImage->rectTransform()->rect().width, 600);
    EXPECT_FLOAT_EQ(two[1]->messageText->rectTransform()->rect().width, 560);
    EXPECT_EQ(two[1]->messageText->horizontalOverflow, engine::HorizontalWrapMode::Wrap);
    const float tall = two[1]->gameObject()->GetComponent<engine::RectTransform>()->rect().height;
    EXPECT_GT(tall, oneLine);
    EXPECT_FLOAT_EQ(Y(two[0]), tall + manager->spacing) << "the stack follows the taller toast";
}

TEST_F(ToastManagerTest, RefusalsAreLoggedAndShowNothing) {
    ToastManager::Show("", 2);
    EXPECT_EQ(log.Count(game_test::WarningLine("[ToastManager] Toast message is empty")), 1u);
    EXPECT_TRUE(manager->activeToasts.empty());

    // No toast has been made yet, so there is no pooled item to fall back on: the one call logs
    // both the missing template and the failed item.
    manager->toastPrefab = engine::TemplateRef();
    ToastManager::Show("no template", 2);
    EXPECT_EQ(log.Count(game_test::ErrorLine("[ToastManager] Toast prefab or container is not set")), 1u);
    EXPECT_EQ(log.Count(game_test::ErrorLine("[ToastManager] Failed to get toast item")), 1u);

    engine::Object::Destroy(layer);
    // The frame lets the destruction be carried out before Instance() is read.
    Frame();
    EXPECT_EQ(ToastManager::Instance(), nullptr) << "a destroyed manager leaves no instance behind";
    // Show must cope with having no manager at all: it warns and returns.
    ToastManager::Show("nobody listens", 2);
    EXPECT_EQ(log.Count(game_test::WarningLine("[ToastManager] ToastManager instance not found")), 1u);
}

}  // namespace
}  // namespace ui_game_test
