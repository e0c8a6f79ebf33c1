#pragma once
// EntrancePanel: the window that invites the player to add the game's entrance. A confirmation
// banks one free rewarded video and records the entrance ("ENTRANCE_KEY" = 1), after which its
// button (AddEntrance) no longer shows.
#include "game/native/PopupPanel.h"

namespace native {

class EntrancePanel : public PopupPanel {
    TY_TYPE(EntrancePanel)
public:
    static constexpr const char* kEntranceKey = "ENTRANCE_KEY";

protected:
    void OnConfirmed() override;
};

}  // namespace native
