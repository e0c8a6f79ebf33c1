// Scroll views: dragging, clamping, elastic pull and spring-back, inertia on the manual clock, and
// how scrolling and clipping decide which buttons a pointer can click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace ui_test;

namespace {

class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        // A 400 x 400 viewport in the middle of the screen (x 760..1160, y 340..740) showing the
        // top of a 1000-high list.
        UIImage* view = MakeImage("Scroll View", canvas->rectTransform(), {0, 0}, {400, 400});
        view->gameObject()->AddComponent<RectMask2D>();
        content = MakeElement("Content", view->rectTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        // Buttons 100 high, one every 200 from the top of the content.
        for (int i = 0; i < 5; ++i) {
            std::string name = "item" + std::to_string(i);
            RectTransform* r =
                MakeElement(name, content, {0, 1}, {1, 1}, {0.5f, 1}, {0, -200.0f * i}, {-40, 100});
            r->gameObject()->AddComponent<UIImage>();
            auto* b = r->gameObject()->AddComponent<Button>();
            b->onClick.AddListener([this, name] { clicks.push_back(name); });
        }
        rt.Tick(1.0 / 60);
    }
    float ContentY() const { return content->anchoredPosition().y; }
    // Drags from `from` by `dy` in `steps` frames and lets go.
    void Drag(Vector2 from, float dy, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move({from.x, from.y + dy * i / steps});
        Up({from.x, from.y + dy});
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragAndButtonsUnderItAreNotClicked) {
    scroll->inertia = false;
    Drag({960, 700}, 150);  // starts on item0
    EXPECT_FLOAT_EQ(ContentY(), 150);
    EXPECT_TRUE(clicks.empty());
    Tap({960, 650});  // a tap, by contrast, clicks what is there now: item1 moved up to 590..690
    EXPECT_EQ(clicks, (std::vector<std::string>{"item1"}));
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
    scroll->movementType = ScrollMovementType::Clamped;
    scroll->inertia = false;
    Drag({960, 400}, 900);
    EXPECT_FLOAT_EQ(ContentY(), 600);  // 1000 of content in 400 of view
    Drag({960, 700}, -300);
    EXPECT_FLOAT_EQ(ContentY(), 300);
    Drag({960, 700}, -350);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
}

TEST_F(ScrollRectTest, ElasticPullResistsAndSpringsBack) {
    scroll->inertia = false;
    Down({960, 500});
    Move({960, 400});
    Move({960, 300});  // 200 down past the top
    // Rubber band: (1 - 1 / (200 * 0.55 / 400 + 1)) * 400 of the 200.
    EXPECT_NEAR(ContentY(), -86.27f, 0.01f);
    Up({960, 300});
    float previous = ContentY();
    for (int frame = 0; frame < 60; ++frame) {
        rt.Tick(1.0 / 60);
        EXPECT_GE(ContentY(), previous - 1e-4f) << "moves back steadily, frame " << frame;
        previous = ContentY();
    }
    EXPECT_NEAR(ContentY(), 0, 0.05f);  // back within a second
}

TEST_F(ScrollRectTest, SpringBackRunsWhileTheGameIsPaused) {
    scroll->inertia = false;
    Time::SetTimeScale(0);
    Down({960, 500});
    Move({960, 400});
    Up({960, 400});
    EXPECT_LT(ContentY(), 0);
    for (int frame = 0; frame < 60; ++frame) rt.Tick(1.0 / 60);
    EXPECT_NEAR(ContentY(), 0, 0.05f);
    Time::SetTimeScale(1);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsDown) {
    Drag({960, 400}, 120, 4);  // a quick flick: 30 px per frame
    float atRelease = ContentY();
    EXPECT_GT(scroll->velocity().y, 0);
    std::vector<float> steps;
    float previous = atRelease;
    for (int frame = 0; frame < 240 && scroll->velocity().y != 0; ++frame) {
        rt.Tick(1.0 / 60);
        steps.push_back(ContentY() - previous);
        previous = ContentY();
    }
    ASSERT_GT(steps.size(), 10u);
    EXPECT_GT(ContentY(), atRelease + 100);
    EXPECT_LT(steps.back(), steps.front());  // slower and slower
    EXPECT_EQ(scroll->velocity().y, 0);      // and it stops
}

TEST_F(ScrollRectTest, ButtonsScrolledOutOfTheViewportTakeNoClicks) {
    scroll->inertia = false;
    // item0 sits at y 640..740; scrolled up by 300 it is at 940..1040, above the viewport.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 300);
    Tap({960, 990});
    EXPECT_TRUE(clicks.empty());
    for (auto& hit : EventSystem::RaycastAll({960, 990})) EXPECT_NE(hit.gameObject->name, "item0");
    Tap({960, 590});  // item2 is in view now, at y 540..640
    EXPECT_EQ(clicks, (std::vector<std::string>{"item2"}));
}

TEST_F(ScrollRectTest, MouseWheelScrollsTheListUnderIt) {
    scroll->movementType = ScrollMovementType::Clamped;
    scroll->SetVerticalNormalizedPosition(0.5f);  // 300 down the list
    Input::PushMousePosition({960, 540});
    Input::PushScroll({0, 1});  // one step away from the user: towards the top
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 300 - scroll->scrollSensitivity);
    Input::PushScroll({0, -20});
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 600);      // clamped at the bottom end
    Input::PushMousePosition({100, 100});  // away from the list: the wheel does nothing to it
    Input::PushScroll({0, 3});
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 600);
}

}  // namespace
