/*
 * Passes its own key to GrantFreeVideo when the player confirms.
 */
#include "game/native/EntrancePanel.h"

namespace native {

TY_REGISTER(EntrancePanel) {
    type.Base<PopupPanel>();
}

void EntrancePanel::OnConfirmed() {
    GrantFreeVideo(kEntranceKey);
}

}  // namespace native
