// Immediate-mode debug widgets: a button clicks once per tap inside it, takes the press from the
// world, and the widgets draw over the UI.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UITestSupport.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/DebugGUI.h"

using namespace engine;
using namespace ui_test;

namespace {

class DebugPanel : public Behaviour {
    TY_TYPE(DebugPanel)
public:
    void Update() override {
        DebugGUI::Box({0, 0, 300, 200}, "Debug");
        if (DebugGUI::Button({20, 40, 200, 60}, "Spawn")) ++clicks;
        DebugGUI::Label({20, 120, 260, 40}, "objects: 3");
    }
    int clicks = 0;
};
TY_REGISTER(DebugPanel) {
    type.Base<Behaviour>();
}

class DebugGUITest : public UITest {};

TEST_F(DebugGUITest, ButtonClicksOncePerTapInside) {
    Screen::SetSize(400, 300);
    auto* panel = GameObject::Create("Debug")->AddComponent<DebugPanel>();
    // The button spans x 20..220 and, from the top, y 40..100: from the bottom, 200..260.
    Down({100, 230});
    EXPECT_TRUE(Input::IsPointerConsumed(1));
    EXPECT_EQ(panel->clicks, 0);
    Up({110, 235});
    EXPECT_EQ(panel->clicks, 1);
    Frame();
    EXPECT_EQ(panel->clicks, 1);
    Down({100, 230});
    Move({300, 50});
    Up({300, 50});  // released outside
    EXPECT_EQ(panel->clicks, 1);
    Down({350, 50});
    EXPECT_FALSE(Input::IsPointerConsumed(1));
    Up({350, 50});
}

TEST_F(DebugGUITest, WidgetsDrawOverTheUi) {
    std::string err;
    auto device = GraphicsDevice::CreateHeadless(400, 300, &err);
    ASSERT_TRUE(device) << err;
    Screen::SetSize(400, 300);
    Canvas* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    MakeImage("red", canvas->rectTransform(), {0, 0}, {400, 300}, Color(1, 0, 0));
    GameObject::Create("Debug")->AddComponent<DebugPanel>();
    rt.Tick(1.0 / 60);
    Image img = device->ReadBackBuffer();
    Color32 inBox = img.GetPixel(280, 150), outside = img.GetPixel(350, 50);
    EXPECT_EQ(outside, (Color32{255, 0, 0, 255}));
    EXPECT_LT(inBox.r, 150);  // the translucent dark panel darkens the red under it
    int bright = 0;           // the button's label: light pixels inside the button
    for (int y = 200; y < 260; ++y)
        for (int x = 20; x < 220; ++x)
            if (img.GetPixel(x, y).g > 180) ++bright;
    EXPECT_GT(bright, 30);
}

}  // namespace
