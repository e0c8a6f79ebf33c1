// The small widgets tapped through the event system: each plays Click and then reports, the text
// toggle colours its label, and the tool bar opens and closes its menu.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/UI/Components/CategoryButton.h"
#include "game/UI/Components/MenuSelectButton.h"
#include "game/UI/Components/MenuTextButton.h"
#include "game/UI/Components/NormalButton.h"
#include "game/UI/Components/SelectButton.h"
#include "game/UI/Components/SwitchButton.h"
#include "game/UI/Components/ToolBar.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using namespace UI::Components;

// Builds each widget on its own button, taps it through the event system, and compares what its
// listeners were told. Audio is set up as well, because TapClicks counts click sounds.
class WidgetsTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        canvas = MakeCanvas();
        MakeAudio();
    }
    // A 120 x 120 button at `x`; `widget` adds the widget while the object sleeps.
    template <class W>
    W* Make(float x, const std::function<void(W*, engine::GameObject*)>& setUp = {}) {
        // Named after the registered type, so a failed tap check prints which widget it was.
        engine::GameObject* go = engine::GameObject::Create(std::string(TypeName<W>()), canvas->transform());
        // Kept asleep until the button and the parts from `setUp` are assigned, so the widget
        // finds them when it wakes.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
        // The tests place widgets 200 apart and each is 120 wide, which leaves a gap of 80, so a
        // tap reaches just one of them.
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
        go->AddComponent<engine::UIImage>();
        auto* button = go->AddComponent<engine::Button>();
        auto* w = go->AddComponent<W>();
        w->button = button;
        if (setUp) setUp(w, go);
        go->SetActive(true);
        return w;
    }
    template <class W>
    static const char* TypeName() {
        return engine::TypeRegistry::Get<W>().name.c_str();
    }
    // Taps and tells whether exactly one Click started.
    bool TapClicks(const engine::Component* w) {
        // Compares with the count just before the tap, so sounds already playing do not matter. No
        // new click and a doubled one both fail. The wait comes after the comparison and separates
        // this tap from the next.
        const size_t before = ClickVoices();
        TapOn(w);
        const bool clicked = ClickVoices() == before + 1;
        Wait(0.15);
        return clicked;
    }

    engine::Canvas* canvas = nullptr;
};

// All widgets write to one list, so the final comparison covers the order, the values and that
// each reported exactly once.
TEST_F(WidgetsTest, EveryWidgetClicksThenReports) {
    std::vector<std::string> told;
    // A switch starts on, so its first tap reports "off"; the select and menu buttons start off
    // and report "on".
    auto* sw = Make<SwitchButton>(-600);
    sw->OnSwitch.AddListener(
        [&told](bool on) { told.push_back(std::string("switch ") + (on ? "on" : "off")); });
    auto* select = Make<SelectButton>(-400);
    select->OnSelect.AddListener(
        [&told](bool on) { told.push_back(std::string("select ") + (on ? "on" : "off")); });
    auto* normal = Make<NormalButton>(-200);
    normal->OnClickEvent.AddListener([&told] { told.push_back("normal"); });
    // The tab passes itself to the listener, which lets one listener serve several tabs; the
    // comparison checks that it is the right one.
    auto* tab = Make<CategoryButton>(0);
    tab->OnTab.AddListener(
        [&told, tab](CategoryButton* t) { told.push_back(t == tab ? "tab" : "other tab"); });
    auto* text = Make<MenuTextButton>(200);
    text->OnClickEvent.AddListener([&told] { told.push_back("text"); });
    engine::Text* label = nullptr;
    auto* menu = Make<MenuSelectButton>(400, [&label](MenuSelectButton* m, engine::GameObject* go) {
        label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
        // The label is a child lying over the button; as a raycast target it could take the tap
        // meant for the button.
        label->raycastTarget = false;
        m->text = label;
    });
    menu->OnClickEvent.AddListener(
        [&told](bool on) { told.push_back(std::string("menu ") + (on ? "on" : "off")); });
    // Checked before any tap: the label takes its normal colour as soon as the widget wakes.
    EXPECT_EQ(label->color, menu->normalColor);

    for (const engine::Component* w :
         std::vector<const engine::Component*>{sw, select, normal, tab, text, menu})
        EXPECT_TRUE(TapClicks(w)) << w->gameObject()->name;
    EXPECT_EQ(told,
              (std::vector<std::string>{"switch off", "select on", "normal", "tab", "text", "menu on"}));
    EXPECT_EQ(label->color, menu->selectedColor);
    // Unlike a silent reset, this recolours the label and also tells the listener.
    menu->ClearSelection();
    EXPECT_EQ(label->color, menu->normalColor);
    EXPECT_EQ(told.back(), "menu off");

    // A disabled widget stops listening to its button.
    sw->SetEnabled(false);
    TapOn(sw);
    // A switch that still listened would have added "switch on" here, since its earlier tap turned
    // it off.
    EXPECT_EQ(told.back(), "menu off");
}

TEST_F(WidgetsTest, TheToolBarOpensAndClosesItsMenu) {
    engine::GameObject* bar = engine::GameObject::Create("ToolBar", canvas->transform());
    // The bar sleeps until its menu, button and sprites are assigned, because waking already
    // closes the menu and sets the icon, as the first checks show.
    bar->SetActive(false);
    bar->AddComponent<engine::RectTransform>();
    auto* menuPart = engine::GameObject::Create("Menu", bar->transform());
    menuPart->AddComponent<engine::RectTransform>();
    // Made on the canvas rather than under the bar, so the button is awake before the bar is.
    auto* menuButton = Make<NormalButton>(
        0, [](NormalButton* b, engine::GameObject* go) { b->icon = go->GetComponent<engine::UIImage>(); });
    auto* toolBar = bar->AddComponent<ToolBar>();
    toolBar->menuContainer = menuPart->transform();
    toolBar->menuButton = menuButton;
    toolBar->menuOnSprite = engine::AssetRef<engine::Sprite>("ui_close");
    toolBar->menuOffSprite = engine::AssetRef<engine::Sprite>("ui_menu");
    bar->SetActive(true);
    EXPECT_FLOAT_EQ(menuPart->transform()->localScale().x, 0);
    EXPECT_EQ(menuButton->icon->sprite.Get(), toolBar->menuOffSprite.Get());

    TapOn(menuButton);
    Wait(0.2);
    EXPECT_TRUE(toolBar->isMenuOpen);
    // Open and closed are read from the menu's x scale, 1 and 0. The comparison is practically
    // exact, so the animation must have finished within the 0.2 s wait.
    EXPECT_FLOAT_EQ(menuPart->transform()->localScale().x, 1);
    EXPECT_EQ(menuButton->icon->sprite.Get(), toolBar->menuOnSprite.Get());
    TapOn(menuButton);
    Wait(0.2);
    // The second tap has to undo both effects of the first, the scale and the icon.
    EXPECT_FLOAT_EQ(menuPart->transform()->localScale().x, 0);
    EXPECT_EQ(menuButton->icon->sprite.Get(), toolBar->menuOffSprite.Get());
}

}  // namespace
}  // namespace ui_game_test
