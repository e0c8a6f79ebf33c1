#pragma once
// A bar with a collapsible menu: the menu button opens or closes the menu part horizontally
// (0.15 s), then shows the matching icon. The sound, map and blood buttons only log.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEvent.h"
#include "game/UI/Components/NormalButton.h"

namespace UI::Components {

class ToolBar : public engine::Behaviour {
    TY_TYPE(ToolBar)
public:
    static constexpr float kSlideSeconds = 0.15f;

    engine::Ref<engine::Transform> menuContainer;
    engine::Ref<NormalButton> menuButton;
    engine::Ref<NormalButton> soundButton;
    engine::Ref<NormalButton> mapButton;
    engine::Ref<NormalButton> bloodButton;
    engine::AssetRef<engine::Sprite> menuOnSprite;
    engine::AssetRef<engine::Sprite> menuOffSprite;
    bool isMenuOpen = false;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Hook {
        engine::Ref<NormalButton> button;
        engine::ListenerId id;
    };
    void Wire(Hook& hook, NormalButton* button, void (ToolBar::*handler)());
    void OnSwitchMenu();
    void OnClickSound() {}
    void OnClickMap();
    void OnClickBlood();

    Hook hooks_[4];
};

}  // namespace UI::Components
