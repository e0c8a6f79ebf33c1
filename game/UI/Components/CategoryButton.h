#pragma once
// A catalogue tab: a tap plays Click and tells OnTab; selection shows the marker and tints the icon.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"

namespace UI::Components {

class CategoryButton : public engine::Behaviour {
    TY_TYPE(CategoryButton)
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> selectionIndicator;
    engine::Ref<engine::UIImage> icon;
    engine::Color normalColor = engine::Color::White();
    engine::Color selectedColor = engine::Color::White();
    engine::UIEvent<CategoryButton*> OnTab;

    void SetSelected(bool selected);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    engine::ClickHook click_;
};

}  // namespace UI::Components
