#pragma once
// SubscribePanel: the subscription window. A confirmation banks one free rewarded video and records
// the subscription ("SUBSCRIBE_KEY" = 1), after which its button (Subscrition) no longer shows.
#include "game/native/PopupPanel.h"

namespace native {

class SubscribePanel : public PopupPanel {
    TY_TYPE(SubscribePanel)
public:
    static constexpr const char* kSubscribeKey = "SUBSCRIBE_KEY";

protected:
    void OnConfirmed() override;
};

}  // namespace native
