#include "game/native/Share.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakCall.h"
#include "engine/ui/Button.h"

namespace native {

TY_REGISTER(Share) {
    type.Base<engine::Behaviour>();
    type.Method("OnClick", &Share::OnClick);
}

void Share::Awake() {
    click_.Attach(GetComponent<engine::Button>(), engine::WeakCall(this, &Share::OnClick));
}

void Share::OnDestroy() {
    click_.Detach();
}

void Share::OnClick() {
    engine::Log::Info("Share Clicked");
}

}  // namespace native
