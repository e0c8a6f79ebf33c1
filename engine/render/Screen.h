#pragma once
// The size of the screen (window back buffer or headless surface) in pixels, and its density.
// The platform layer keeps it current; creating a graphics device sets it too.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height, float dpi = 160);
};

}  // namespace engine
