#pragma once
// The modal windows open right now, in the order they opened, so that the phone's back key closes
// the one on top first. A window joins when it opens, with the way it closes itself (as its own
// close button would), and leaves when it starts closing or goes inactive; a destroyed window is
// skipped.
#include <functional>

#include "engine/core/Object.h"

namespace UI::Core {

class ModalPanels {
public:
    // `panel` opened (again: it moves to the top).
    static void Opened(engine::Object* panel, std::function<void()> close);
    // `panel` closes or went away; nothing when it is not open.
    static void Closed(const engine::Object* panel);
    // Closes the window that opened last and is still open; false when none is.
    static bool CloseTopmost();
    static bool AnyOpen();
};

}  // namespace UI::Core
