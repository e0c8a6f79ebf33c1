/*
 * Runs a bar whose menu slides open and shut by scaling its container along x. Awake sets the
 * closed look and wires four buttons to handlers, remembering each listener in hooks_ so that
 * OnDestroy can remove it. A menu tap flips isMenuOpen, starts the slide and swaps the icon when
 * the slide completes.
 */
#include "game/UI/Components/ToolBar.h"

#include "engine/core/WeakCall.h"
#include "engine/tween/TransformTweens.h"
#include "game/Utils/GameLogger.h"

namespace UI::Components {

TY_REGISTER(ToolBar) {
    type.Base<engine::Behaviour>();
    type.Field("menuContainer", &ToolBar::menuContainer);
    type.Field("menuButton", &ToolBar::menuButton);
    type.Field("soundButton", &ToolBar::soundButton);
    type.Field("mapButton", &ToolBar::mapButton);
    type.Field("bloodButton", &ToolBar::bloodButton);
    type.Field("menuOnSprite", &ToolBar::menuOnSprite);
    type.Field("menuOffSprite", &ToolBar::menuOffSprite);
}

void ToolBar::Awake() {
    if (NormalButton* menu = menuButton.Get()) menu->SetIcon(menuOffSprite.Get());
    if (engine::Transform* container = menuContainer.Get()) container->SetLocalScale({0, 1, 1});
    Wire(hooks_[0], menuButton.Get(), &ToolBar::OnSwitchMenu);
    Wire(hooks_[1], soundButton.Get(), &ToolBar::OnClickSound);
    Wire(hooks_[2], mapButton.Get(), &ToolBar::OnClickMap);
    Wire(hooks_[3], bloodButton.Get(), &ToolBar::OnClickBlood);
}

void ToolBar::Wire(Hook& hook, NormalButton* button, void (ToolBar::*handler)()) {
    // A missing button leaves its hook empty, and OnDestroy then skips it.
    if (!button) return;
    // Kept beside the id so removal reaches the button that was wired, even if the public field
    // has changed since.
    hook.button = button;
    hook.id = button->OnClickEvent.AddListener(engine::WeakCall(this, handler));
}

void ToolBar::OnDestroy() {
    for (Hook& hook : hooks_)
        if (NormalButton* b = hook.button.Get()) b->OnClickEvent.RemoveListener(hook.id);
}

void ToolBar::OnSwitchMenu() {
    isMenuOpen = !isMenuOpen;
    Utils::GameLogger::Debug(isMenuOpen ? "OnSwitchMenu: Open Menu" : "OnSwitchMenu: Close Menu");
    engine::Transform* container = menuContainer.Get();
    // Without a container the flag has still flipped, but no slide runs and the icon stays.
    if (!container) return;
    const bool open = isMenuOpen;
    engine::Ref<NormalButton> menu = menuButton;
    // The bar may be gone when the slide ends, so the callback takes Refs it can check and its own
    // copy of the direction.
    engine::Ref<ToolBar> self(this);
    engine::DOScaleX(container, open ? 1.0f : 0.0f, kSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self, menu, open] {
            ToolBar* bar = self.Get();
            if (NormalButton* b = menu.Get(); bar && b)
                b->SetIcon(open ? bar->menuOnSprite.Get() : bar->menuOffSprite.Get());
        });
}

void ToolBar::OnClickMap() {
    Utils::GameLogger::Debug("OnClickMap");
}

void ToolBar::OnClickBlood() {
    Utils::GameLogger::Debug("OnClickBlood");
}

}  // namespace UI::Components
