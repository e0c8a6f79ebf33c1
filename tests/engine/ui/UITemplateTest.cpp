// UI built from template JSON through reflection: every control's fields (enum names, nested
// records, references, persistent listeners) load, clone and work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace ui_test;

namespace {

// Filled by PanelScript::Close and read back by the test. It is a global, so entries outlive a
// single test and have to be cleared before a press is checked.
std::vector<std::string> g_calls;

// A listener target for the template's button. Each call records the name of the object it ran on
// as well as the argument, so a test can tell which copy of the panel was reached.
class PanelScript : public Behaviour {
    TY_TYPE(PanelScript)
public:
    void Close(const std::string& why) { g_calls.push_back(gameObject()->name + ".Close(" + why + ")"); }
};
// The template finds the script and its method by these strings: "PanelScript" as a component type
// and "Close" in the persistent call. Renaming either one means changing the JSON in kPanel too.
TY_REGISTER(PanelScript) {
    type.Base<Behaviour>();
    type.Method("Close", &PanelScript::Close);
}

// Paths inside the template start at its root, not at the component holding them. The ScrollRect
// sits on List yet names its content "List/Content", and the button on the Close child uses "." to
// reach the PanelScript on the root.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [
    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] },
    { "type": "UIImage", "color": "#FFFFFFEB", "imageType": "Sliced" },
    { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false },
    { "type": "PanelScript" }
  ],
  "children": [
    { "name": "Close", "components": [
      { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
        "anchoredPosition": [-10, -10], "sizeDelta": [96, 96] },
      { "type": "UIImage" },
      { "type": "Button", "transition": "SpriteSwap", "colors": { "pressedColor": "#808080" },
        "onClick": { "persistentCalls": [
          { "target": ".", "component": "PanelScript", "method": "Close", "argument": "button" } ] } }
    ] },
    { "name": "Title", "components": [
      { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60] },
      { "type": "Text", "text": "设置 Settings", "fontSize": 40, "alignment": "MiddleCenter",
        "horizontalOverflow": "Overflow", "color": "#1E1E28", "raycastTarget": false }
    ] },
    { "name": "List", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -80] },
      { "type": "RectMask2D" },
      { "type": "ScrollRect", "content": "List/Content", "horizontal": false, "movementType": "Clamped" }
    ], "children": [
      { "name": "Content", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1] },
        { "type": "GridLayoutGroup", "cellSize": [150, 150], "spacing": [10, 10],
          "padding": { "left": 5, "right": 5, "top": 5, "bottom": 5 },
          "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperCenter" },
        { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" }
      ] }
    ] },
    { "name": "Volume", "components": [
      { "type": "RectTransform", "sizeDelta": [300, 40] },
      { "type": "Slider", "direction": "RightToLeft", "minValue": 0, "maxValue": 10, "wholeNumbers": true,
        "value": 7 }
    ] }
  ]
})";

// The fixture supplies the runtime and the 1920 x 1080 screen on which the expected panel
// rectangle depends.
class UITemplateTest : public UITest {};

TEST_F(UITemplateTest, TemplateFieldsLoadAndTheCloneWorks) {
    std::string error;
    // The second argument is the name that load errors quote; the JSON itself comes from the
    // string.
    GameObject* proto = content::LoadTemplate(kPanel, "ui_panel.json", &error);
    ASSERT_TRUE(proto) << error;
    // Readable on the template without instantiating it.
    auto* grid = proto->transform()->Find("List/Content")->gameObject()->GetComponent<GridLayoutGroup>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->constraint, GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->padding.left, 5);
    EXPECT_EQ(grid->childAlignment, TextAnchor::UpperCenter);

    Canvas* canvas = MakeCanvas();
    GameObject* panel = Instantiate(proto, canvas->transform());
    // The anchors stretch the panel over the 1920 x 1080 canvas and sizeDelta takes 40 off each
    // dimension: 1920 - 40 = 1880 and 1080 - 40 = 1040, leaving a margin of 20 on every side.
    EXPECT_EQ(panel->GetComponent<RectTransform>()->WorldRect(), (Rect{20, 20, 1880, 1040}));
    // The template spells this field "imageType", because "type" in a component's record already
    // names the component class.
    EXPECT_EQ(panel->GetComponent<UIImage>()->type, ImageType::Sliced);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.5f);
    Text* title = panel->transform()->Find("Title")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "设置 Settings");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->raycastTarget);
    auto* scroll = panel->transform()->Find("List")->gameObject()->GetComponent<ScrollRect>();
    // Compares pointers, so the reference must lead to the clone's own Content; one still leading
    // to the template's Content would fail.
    EXPECT_EQ(scroll->content.Get(),
              panel->transform()->Find("List/Content")->gameObject()->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->movementType, ScrollMovementType::Clamped);
    auto* slider = panel->transform()->Find("Volume")->gameObject()->GetComponent<Slider>();
    // 7 is whole and lies within 0 to 10, so neither wholeNumbers nor the range alters it.
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_EQ(slider->direction, SliderDirection::RightToLeft);

    auto* close = panel->transform()->Find("Close")->gameObject()->GetComponent<Button>();
    EXPECT_EQ(close->transition, SelectableTransition::SpriteSwap);
    EXPECT_EQ(close->colors.pressedColor, Color::Hex(0x808080));
    ASSERT_EQ(close->onClick.GetPersistentEventCount(), 1);
    g_calls.clear();
    // The template's root is still called "Panel", so the new name shows that the listener runs on
    // the clone's script; a call reaching the template would record "Panel.Close(button)".
    panel->name = "Clone";
    // Pressed directly with no pointer event, so the group's blocksRaycasts setting plays no part.
    close->Press();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Clone.Close(button)"}));

    // The clone's list grows with items added at run time: two rows of four.
    Transform* content = panel->transform()->Find("List/Content");
    // Six items in four fixed columns fill one row of four and a second of two.
    for (int i = 0; i < 6; ++i) GameObject::Create("item", content)->AddComponent<RectTransform>();
    // The height is read only after a frame has run, which lets the grid and the size fitter take
    // in the new items.
    rt.Tick(1.0 / 60);
    // Top padding 5, a 150 cell, spacing 10, another 150 cell and bottom padding 5 make 320.
    EXPECT_FLOAT_EQ(content->gameObject()->GetComponent<RectTransform>()->rect().height,
                    5 + 150 + 10 + 150 + 5);
}

TEST_F(UITemplateTest, BadUiFieldNamesItsPlace) {
    std::string error;
    // "Middle" is not a full alignment name such as "MiddleCenter", so the load has to fail
    // instead of falling back to a default.
    const char* broken = R"({ "name": "Label", "components": [
        { "type": "RectTransform" }, { "type": "Text", "alignment": "Middle" } ] })";
    EXPECT_FALSE(content::LoadTemplate(broken, "label.json", &error));
    // The message must name both the source and the field, so that an author can find the mistake
    // in a large template.
    EXPECT_NE(error.find("label.json"), std::string::npos) << error;
    EXPECT_NE(error.find("alignment"), std::string::npos) << error;
}

}  // namespace
