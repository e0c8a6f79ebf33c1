#pragma once
// A catalogue tab: a tap plays Click and tells OnTab; selection shows the marker and tints the icon.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"
#include "game/UI/Components/TapWidget.h"

namespace UI::Components {

class CategoryButton : public TapWidget {
    TY_TYPE(CategoryButton)
public:
    engine::Ref<engine::GameObject> selectionIndicator;
    engine::Ref<engine::UIImage> icon;
    engine::Color normalColor = engine::Color::White();
    engine::Color selectedColor = engine::Color::White();
    engine::UIEvent<CategoryButton*> OnTab;

    void SetSelected(bool selected);

protected:
    void OnClick() override;
};

}  // namespace UI::Components
