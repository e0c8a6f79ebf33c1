/*
 * Registers the script and its OnClick by name and logs a line per tap.
 */
#include "game/native/Share.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace native {

TY_REGISTER(Share) {
    type.Base<engine::Behaviour>();
    type.Method("OnClick", &Share::OnClick);
}

void Share::OnClick() {
    engine::Log::Info("Share Clicked");
}

}  // namespace native
