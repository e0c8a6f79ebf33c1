#include "game/native/Share.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace native {

TY_REGISTER(Share) {
    type.Base<engine::Behaviour>();
    type.Method("OnClick", &Share::OnClick);
}

void Share::Awake() {
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) listener_ = b->onClick.AddListener([this] { OnClick(); });
}

void Share::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(listener_);
}

void Share::OnClick() {
    engine::Log::Info("Share Clicked");
}

}  // namespace native
