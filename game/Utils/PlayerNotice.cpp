/*
 * Logs each message, then passes it to one replaceable handler; the handler lives in a
 * function-local static, so it exists even when installed during static initialisation.
 */
#include "game/Utils/PlayerNotice.h"

#include "game/Utils/GameLogger.h"

namespace Utils {

namespace {

PlayerNotice::Shower& CurrentShower() {
    static PlayerNotice::Shower shower;
    return shower;
}

}  // namespace

void PlayerNotice::Show(const std::string& message) {
    GameLogger::Warning("[PlayerNotice] " + message);
    if (CurrentShower()) CurrentShower()(message);
}

PlayerNotice::Shower PlayerNotice::SetShower(Shower shower) {
    Shower previous = std::move(CurrentShower());
    CurrentShower() = std::move(shower);
    return previous;
}

}  // namespace Utils
