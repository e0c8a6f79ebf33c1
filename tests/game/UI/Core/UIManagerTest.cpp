// The panel registry and the base panel: look-up by concrete type, show and hide through the canvas
// group, one instance that is cleared when destroyed.
#include "game/UI/Core/UIManager.h"

#include <gtest/gtest.h>

#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {

// Counts the calls of the show and hide hooks, so a test can tell which of two panels of this type
// was reached and how often.
class SettingsPanel : public UI::Core::BasePanel {
    TY_TYPE(SettingsPanel)
public:
    int shown = 0, hidden = 0;

protected:
    void OnShow() override { ++shown; }
    void OnHide() override { ++hidden; }
};
TY_REGISTER(SettingsPanel) {
    type.Base<UI::Core::BasePanel>();
}

// Not handed to a manager in these tests, so it stands for a look-up that finds nothing.
class ShopPanel : public UI::Core::BasePanel {
    TY_TYPE(ShopPanel)
};
TY_REGISTER(ShopPanel) {
    type.Base<UI::Core::BasePanel>();
}

namespace {

using UI::Core::UIManager;

class UIManagerTest : public UIGameTest {
protected:
    UIManager* MakeManager(std::vector<UI::Core::BasePanel*> panels) {
        engine::GameObject* go = engine::GameObject::Create("UIManager");
        // The object is inactive while the component is added and its list filled, so the manager
        // wakes with its panels already in place; woken earlier, it would see an empty list.
        go->SetActive(false);
        auto* manager = go->AddComponent<UIManager>();
        for (UI::Core::BasePanel* p : panels) manager->panels.emplace_back(p);
        go->SetActive(true);
        return manager;
    }
    template <class T>
    T* MakePanel() {
        return engine::GameObject::Create("Panel")->AddComponent<T>();
    }
};

TEST_F(UIManagerTest, PanelsAreFoundByTheirOwnTypeAndShownThroughTheirCanvasGroup) {
    auto* first = MakePanel<SettingsPanel>();
    auto* later = MakePanel<SettingsPanel>();
    UIManager* manager = MakeManager({first, later});
    EXPECT_EQ(manager->GetPanel<SettingsPanel>(), later) << "a later panel of a type replaces an earlier one";
    EXPECT_EQ(manager->GetPanel<ShopPanel>(), nullptr);
    EXPECT_TRUE(manager->gameObject()->scene()->isPersistent());

    // Hiding comes first so that showing has something to undo: active state, alpha and raycast
    // blocking must all flip back.
    manager->HidePanel<SettingsPanel>();
    EXPECT_FALSE(later->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(later->canvasGroup->alpha, 0);
    EXPECT_FALSE(later->canvasGroup->blocksRaycasts);
    manager->ShowPanel<SettingsPanel>();
    EXPECT_TRUE(later->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(later->canvasGroup->alpha, 1);
    EXPECT_TRUE(later->canvasGroup->blocksRaycasts);
    EXPECT_EQ(later->shown, 1);
    EXPECT_EQ(later->hidden, 1);
    // The replaced panel is no longer reachable through the manager, so its hook stays uncalled.
    EXPECT_EQ(first->shown, 0);

    manager->ShowPanel<ShopPanel>();  // not registered: nothing happens
    EXPECT_EQ(later->shown, 1);
}

TEST_F(UIManagerTest, OneInstanceWhichIsClearedWhenItIsDestroyed) {
    UIManager* manager = MakeManager({});
    // Held through a Ref because the second manager destroys its own object; the Ref then tests
    // false, where a raw pointer would dangle.
    engine::Ref<UIManager> second = MakeManager({});
    Frame();
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_FALSE(second) << "the second copy removed its own object";
    engine::Object::Destroy(manager->gameObject());
    Frame();
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

}  // namespace
}  // namespace ui_game_test
