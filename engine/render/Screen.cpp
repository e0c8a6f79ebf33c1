/*
 * Holds one process-wide screen size and density, which SetSize overwrites and the getters read.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 160;
};
// Built on first call, so other static initialisers can already read the defaults.
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}

void Screen::SetSize(int width, int height, float dpi) {
    // Never below 1: SetSize(0, 720) stores 1 x 720.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
    // Zero, negative or NaN falls back to 160.
    S().dpi = dpi > 0 ? dpi : 160;
}

}  // namespace engine
