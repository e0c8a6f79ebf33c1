#pragma once
// A plain button: a tap plays Click, then tells OnClickEvent. Its icon can be swapped.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"

namespace UI::Components {

class NormalButton : public engine::Behaviour {
    TY_TYPE(NormalButton)
public:
    engine::Ref<engine::Button> button;
    engine::UIEvent<> OnClickEvent;
    engine::Ref<engine::UIImage> icon;

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    engine::ClickHook click_;
};

}  // namespace UI::Components
