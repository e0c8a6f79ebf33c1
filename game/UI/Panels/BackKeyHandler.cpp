/*
 * Hands OnBack to the advert bridge on each enable; each press then tries the modal windows first
 * and the exit prompt second.
 */
#include "game/UI/Panels/BackKeyHandler.h"

#include "engine/core/WeakCall.h"
#include "game/UI/Core/Adverts.h"
#include "game/UI/Core/ModalPanels.h"
#include "game/Utils/GameLogger.h"

namespace UI::Panels {

TY_REGISTER(BackKeyHandler) {
    type.Base<engine::Behaviour>();
    type.Field("exitPrompt", &BackKeyHandler::exitPrompt);
}

void BackKeyHandler::OnEnable() {
    if (!UI::Core::Adverts::OnExitRequest(engine::WeakCall(this, &BackKeyHandler::OnBack)))
        Utils::GameLogger::Debug("[BackKeyHandler] no advert bridge: the back key is not heard");
}

void BackKeyHandler::OnBack() {
    // A press that closes a window ends here, so one press never both closes a window and opens
    // the prompt.
    if (UI::Core::ModalPanels::CloseTopmost()) return;
    if (ExitPromptPanel* prompt = exitPrompt.Get())
        prompt->Open();
    else
        Utils::GameLogger::Warning("[BackKeyHandler] exitPrompt not set");
}

}  // namespace UI::Panels
