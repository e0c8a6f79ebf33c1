#pragma once
// The in-game toast, for messages that are system toasts on a phone when there is no Android side
// to show them. It forwards to the HUD's toast manager when the game has one, and otherwise only
// writes the message to the log. A negative duration means the toast manager's default.
#include <string>

namespace ad {

void GameToast(const std::string& message, float duration);

}  // namespace ad
