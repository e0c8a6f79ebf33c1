/*
 * Logs a confirmation and passes its own key to the base panel's GrantFreeVideo.
 */
#include "game/native/SubscribePanel.h"

#include "engine/core/Log.h"

namespace native {

TY_REGISTER(SubscribePanel) {
    type.Base<PopupPanel>();
}

void SubscribePanel::OnConfirmed() {
    engine::Log::Info("Subscribe");
    GrantFreeVideo(kSubscribeKey);
}

}  // namespace native
