#pragma once
// WebGLMemoryDebugger: a memory read-out for development builds. Every `updateInterval` seconds it
// reads the heap's allocated, reserved and unused-reserved bytes and shows them in a box at the top
// left, with a "Manual Clean" button that drops unused cached assets and returns free heap pages.
// Release builds show nothing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace native {

struct MemoryFigures {
    uint64_t allocated = 0;
    uint64_t reserved = 0;
    uint64_t unused = 0;
};

class WebGLMemoryDebugger : public engine::Behaviour {
    TY_TYPE(WebGLMemoryDebugger)
public:
    float updateInterval = 0.5f;
    float lastUpdateTime = 0;
    std::string memoryInfo = "Loading...";

    void Update() override;

    // The heap as the C library reports it (zeros where it cannot tell).
    static MemoryFigures ReadMemory();
    // "Allocated: 1.50 MB" ... "Actual Usage: 75%", one figure a line.
    static std::string MemoryText(const MemoryFigures& m);
    // allocated / reserved in percent, rounded half to even; 0 when nothing is reserved.
    static int UsagePercent(const MemoryFigures& m);

private:
    void Refresh();
    void Draw();
    engine::Coroutine Clean();
    bool cleaning_ = false;
};

}  // namespace native
