#pragma once
// The pop-in and pop-out of a modal window over a dimming mask, shared by the map panel, its reset
// confirmation and the fusion panel: the mask fades to half-transparent black, the window grows
// from nothing with a slight overshoot while it turns opaque; closing plays it backwards from
// wherever it is and then calls back.
#include <functional>

#include "engine/ui/UIImage.h"

namespace UI::Components {

class ModalAnimation {
public:
    static constexpr float kMaskSeconds = 0.25f;
    static constexpr float kColorSeconds = 0.2f;
    static constexpr float kScaleSeconds = 0.25f;

    static void Open(engine::UIImage* mask, engine::UIImage* window);
    // `done` runs once the window has shrunk away (not when the window is destroyed first).
    static void Close(engine::UIImage* mask, engine::UIImage* window, std::function<void()> done);
};

}  // namespace UI::Components
