#pragma once
// The phone's back key in the world: it closes the modal window on top (the map panel, its reset
// confirmation, the fusion book, any other), and with none open asks whether to quit. The key
// reaches the game through the advert bridge, which hears it from the Android side; this component
// gives the bridge what to do while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/UI/Panels/ExitPromptPanel.h"

namespace UI::Panels {

class BackKeyHandler : public engine::Behaviour {
    TY_TYPE(BackKeyHandler)
public:
    engine::Ref<ExitPromptPanel> exitPrompt;

    // What one press of the back key does.
    void OnBack();

    void OnEnable() override;
};

}  // namespace UI::Panels
