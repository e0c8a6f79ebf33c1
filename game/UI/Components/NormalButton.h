#pragma once
// A plain button: a tap plays Click, then tells OnClickEvent. Its icon can be swapped.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"
#include "game/UI/Components/TapWidget.h"

namespace UI::Components {

class NormalButton : public TapWidget {
    TY_TYPE(NormalButton)
public:
    engine::UIEvent<> OnClickEvent;
    engine::Ref<engine::UIImage> icon;

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);

protected:
    void OnClick() override;
};

}  // namespace UI::Components
