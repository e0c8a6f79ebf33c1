/*
 * Chooses the toast's route at compile time: the toast manager if its header exists, otherwise the
 * log, where the duration is dropped.
 */
#include "game/ad/GameToast.h"

#include "engine/core/Log.h"

#if __has_include("game/UI/Core/ToastManager.h")
#include "game/UI/Core/ToastManager.h"
#define TY_HAS_TOAST_MANAGER 1
#endif

namespace ad {

void GameToast(const std::string& message, float duration) {
#ifdef TY_HAS_TOAST_MANAGER
    UI::Core::ToastManager::Show(message, duration);
#else
    (void)duration;
    engine::Log::Info("[toast] " + message);
#endif
}

}  // namespace ad
