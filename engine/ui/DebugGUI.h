#pragma once
// DebugGUI: immediate-mode widgets for developer overlays (frame counters, cheat buttons). Call
// them every frame they should show, from Update or any per-frame code; they draw over the whole
// UI at the end of that frame. Rectangles are in screen pixels with the origin at the TOP-left
// and y down, the way such overlays are laid out line by line.
//
//   if (DebugGUI::Button({10, 10, 200, 60}, "Spawn 10")) SpawnMany(10);
//   DebugGUI::Label({10, 80, 400, 30}, "fps " + std::to_string(fps));
#include <string>

#include "engine/core/Math.h"

namespace engine {

class DebugGUI {
public:
    // A translucent panel with an optional title at its top.
    static void Box(Rect rect, const std::string& text = {});
    // Text, wrapped to the rectangle's width.
    static void Label(Rect rect, const std::string& text);
    // True on the frame a pointer that went down inside the button is released inside it. A press
    // on a button is taken from the world (Input::IsPointerConsumed) for code that runs after it.
    static bool Button(Rect rect, const std::string& text);

    static int fontSize();
    static void SetFontSize(int pixels);
    static void SetTextColor(Color c);
};

}  // namespace engine
