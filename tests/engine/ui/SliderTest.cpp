// Slider: pressing and dragging along the track sets the value; the fill and handle follow.
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace ui_test;

namespace {

// Works a slider through presses and drags on a 400 px track with values 0 to 100, so one unit is
// 4 px. The fixture builds the track, fill and handle, connects them to the slider and records
// every reported value in a list. Tests compare that list with the slider's value to tell reported
// changes from silent ones.
class SliderTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        // A 400 x 40 track in the middle of the screen: x 760..1160, y 520..560.
        UIImage* track = MakeImage("Slider", canvas->rectTransform(), {0, 0}, {400, 40});
        RectTransform* fillArea =
            MakeElement("Fill Area", track->rectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The fill has no size of its own, so it covers exactly the span between its anchors,
        // which the slider moves. The handle below keeps a width of 40 around its anchor.
        RectTransform* fill = MakeElement("Fill", fillArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill->gameObject()->AddComponent<UIImage>();
        RectTransform* slideArea = MakeElement("Handle Slide Area", track->rectTransform(), {0, 0}, {1, 1},
                                               {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform* handle =
            MakeElement("Handle", slideArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0});
        handle->gameObject()->AddComponent<UIImage>();
        slider = track->gameObject()->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        rt.Tick(1.0 / 60);
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    Down({860, 540});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 25);
    // The value comes from x alone: (1060 - 760) / 400 is 75 of 100, and the 5 px drift in y has
    // no effect.
    Move({1060, 545});
    EXPECT_FLOAT_EQ(slider->value(), 75);
    Move({1400, 540});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 100);
    Up({1400, 540});
    // Letting go adds no fourth entry, because the value is already 100.
    EXPECT_EQ(changes, (std::vector<float>{25, 75, 100}));
    EXPECT_EQ(slider->fillRect->anchorMax().x, 1);
    Vector3 c[4];
    slider->handleRect->GetWorldCorners(c);
    EXPECT_FLOAT_EQ((c[0].x + c[2].x) / 2, 1160);  // the handle's centre is at the end of the track
}

TEST_F(SliderTest, GrabbingTheHandleKeepsTheOffset) {
    slider->SetValueWithoutNotify(50);  // handle centred at x 960
    EXPECT_TRUE(changes.empty());
    Down({970, 540});  // 10 px right of the handle's centre: the value does not jump
    EXPECT_FLOAT_EQ(slider->value(), 50);
    // The 10 px offset from the grab is taken off again: 1070 - 10 = 1060, three quarters along.
    Move({1070, 540});
    EXPECT_FLOAT_EQ(slider->value(), 75);
    Up({1070, 540});
}

TEST_F(SliderTest, WholeNumbersAndRangeClamp) {
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // The press is at 3.3 of 10, which rounds to 3.
    Down({760 + 0.33f * 400, 540});
    EXPECT_FLOAT_EQ(slider->value(), 3);
    Up({760 + 0.33f * 400, 540});
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(7.6f);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
}

TEST_F(SliderTest, ReversedAndVerticalDirections) {
    slider->direction = SliderDirection::RightToLeft;
    Down({860, 540});
    // Values now grow from the right, so a quarter from the left means 75, and the fill runs from
    // anchor 0.25 to the right end.
    EXPECT_FLOAT_EQ(slider->value(), 75);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin().x, 0.25f);
    Up({860, 540});
    slider->direction = SliderDirection::BottomToTop;
    // The handle was stretched over the track's height; for a vertical slider it must span the
    // width and be free to move in y.
    slider->handleRect->SetAnchors({0, 0}, {1, 0});
    Down({960, 530});  // a quarter up the 40 px track
    EXPECT_FLOAT_EQ(slider->value(), 25);
    Up({960, 530});
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    slider->SetInteractable(false);
    Down({860, 540});
    Move({1060, 540});
    Up({1060, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
