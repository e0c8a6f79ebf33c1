// How controls show their state: colour tints that fade on real time, sprite swaps, disabled looks,
// and mouse hover.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace ui_test;

namespace {

// Puts a button through presses, hovering and disabling, and checks both the state it reports and
// what its image shows. The button is 200 x 100 around (960, 540), so that point hits it and (100,
// 100) misses. Tints fade as frames tick, so a test either ticks through the fade or sets its
// duration to zero first.
std::shared_ptr<Sprite> SolidSprite() {
    return Sprite::FromTexture(Texture::FromImage(Image(4, 4, {255, 255, 255, 255})));
}

void ExpectColor(Color got, Color want, float eps = 1e-3f) {
    EXPECT_NEAR(got.r, want.r, eps);
    EXPECT_NEAR(got.g, want.g, eps);
    EXPECT_NEAR(got.b, want.b, eps);
    EXPECT_NEAR(got.a, want.a, eps);
}

class SelectableTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        image = MakeImage("button", canvas->rectTransform(), {0, 0}, {200, 100});
        button = image->gameObject()->AddComponent<Button>();
        rt.Tick(1.0 / 60);
    }
    UIImage* image = nullptr;
    Button* button = nullptr;
};

TEST_F(SelectableTest, PressTintFadesInOverTheFadeDuration) {
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->colors.fadeDuration = 0.1f;
    ExpectColor(image->currentTint(), Color::White());
    Down({960, 540});
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    // The fade is linear, so three of its six frames take the tint from 1 halfway to 0.5, which is
    // 0.75. One frame is worth about 0.083, so the 0.02 tolerance would notice a fade that is a
    // frame out.
    for (int i = 0; i < 3; ++i) rt.Tick(1.0 / 60);  // 0.05 s: halfway
    ExpectColor(image->currentTint(), Color(0.75f, 0.75f, 0.75f, 1), 0.02f);
    // Seven frames make about 0.117 s, past the end of the fade, where the tint must hold.
    for (int i = 0; i < 4; ++i) rt.Tick(1.0 / 60);
    ExpectColor(image->currentTint(), Color(0.5f, 0.5f, 0.5f, 1));
    ExpectColor(image->color, Color::White());  // the image's own colour is left alone
    Up({960, 540});
    EXPECT_EQ(button->currentState(), SelectionState::Normal);  // the finger left
}

TEST_F(SelectableTest, SpriteSwapShowsThePressedSprite) {
    // The two sprites have identical pixels but are separate objects, so the comparisons below
    // tell them apart by identity.
    auto normal = SolidSprite(), pressed = SolidSprite();
    image->SetSprite(normal);
    button->transition = SelectableTransition::SpriteSwap;
    button->spriteState.pressedSprite.Set(pressed);
    Down({960, 540});
    EXPECT_EQ(image->activeSprite(), pressed);
    Up({960, 540});
    EXPECT_EQ(image->activeSprite(), normal);
}

TEST_F(SelectableTest, DisabledLookAndMouseHover) {
    // With no fade the tint lands at once, so it can be checked straight after each change.
    button->colors.fadeDuration = 0;
    button->SetInteractable(false);
    ExpectColor(image->currentTint(), button->colors.disabledColor);
    button->SetInteractable(true);
    ExpectColor(image->currentTint(), button->colors.normalColor);

    Input::PushMousePosition({960, 540});  // a mouse over the button, no button held
    Frame();
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    ExpectColor(image->currentTint(), button->colors.highlightedColor);
    Input::PushMousePosition({100, 100});
    Frame();
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
}

}  // namespace
