/*
 * Reads heap figures from the C library, turns them into text and draws the text with an
 * immediate-mode GUI. Update refreshes the text at intervals and draws it on each frame; the
 * button starts Clean, which frees memory after the frame's end and refreshes the text itself.
 * memoryInfo carries the text from Refresh to Draw.
 */
#include "game/native/WebGLMemoryDebugger.h"

#include <cmath>
#include <cstdio>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/DebugGUI.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace native {

namespace {

std::string Megabytes(uint64_t bytes) {
    char text[48];
    // 1572864 bytes give "1.50 MB"; the largest uint64_t needs 20 characters, well inside the
    // buffer.
    std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / 1024.0 / 1024.0);
    return text;
}

}  // namespace

TY_REGISTER(WebGLMemoryDebugger) {
    type.Base<engine::Behaviour>();
    type.Field("updateInterval", &WebGLMemoryDebugger::updateInterval);
}

MemoryFigures WebGLMemoryDebugger::ReadMemory() {
    MemoryFigures m;
#if defined(__GLIBC__)
    struct mallinfo2 info = mallinfo2();
    // Blocks mapped on their own (hblkhd) lie outside the arena figures, so they are added to both
    // sums.
    m.allocated = info.uordblks + info.hblkhd;
    m.reserved = info.arena + info.hblkhd;
    m.unused = info.fordblks;
#endif
    return m;
}

int WebGLMemoryDebugger::UsagePercent(const MemoryFigures& m) {
    // Nothing reserved (or a platform that cannot tell) would divide by zero: no usage to show.
    if (m.reserved == 0) return 0;
    // 1 of 8 bytes is 12.5 and gives 12; 3 of 8 is 37.5 and gives 38.
    double percent = static_cast<double>(m.allocated) / static_cast<double>(m.reserved) * 100.0;
    return static_cast<int>(std::nearbyint(percent));  // the default rounding mode: half to even
}

std::string WebGLMemoryDebugger::MemoryText(const MemoryFigures& m) {
    return "Allocated: " + Megabytes(m.allocated) + "\nReserved: " + Megabytes(m.reserved) +
           "\nUnused: " + Megabytes(m.unused) + "\nActual Usage: " + std::to_string(UsagePercent(m)) + "%";
}

void WebGLMemoryDebugger::Refresh() {
    memoryInfo = MemoryText(ReadMemory());
}

void WebGLMemoryDebugger::Update() {
    if (!engine::Log::IsDevelopmentBuild()) return;
    // Unscaled time keeps the read-out going while the game's time scale is 0.
    const float now = engine::Time::unscaledTime();
    if (now - lastUpdateTime >= updateInterval) {
        lastUpdateTime = now;
        Refresh();
    }
    Draw();
}

void WebGLMemoryDebugger::Draw() {
    engine::DebugGUI::Box({10, 10, 300, 120}, "Memory");
    engine::DebugGUI::SetTextColor(engine::Color::White());
    const int size = engine::DebugGUI::fontSize();
    engine::DebugGUI::SetFontSize(18);
    engine::DebugGUI::Label({20 + 10, 35 + 10, 300 - 40, 120 - 45}, memoryInfo);
    engine::DebugGUI::SetFontSize(size);
    // cleaning_ stays set over Clean's wait, so further clicks in that time start nothing.
    if (engine::DebugGUI::Button({20, 140, 100, 30}, "Manual Clean") && !cleaning_) StartCoroutine(Clean());
}

engine::Coroutine WebGLMemoryDebugger::Clean() {
    cleaning_ = true;
    engine::Log::Info("Starting Deep Clean...");
    co_await engine::WaitForEndOfFrame();
    engine::Assets::ClearCache();  // assets still in use stay alive through their holders
#if defined(__GLIBC__)
    // Comes after the cache is cleared, so that the memory just freed can go back to the system
    // too.
    malloc_trim(0);
#endif
    engine::Log::Info("Clean Finished!");
    Refresh();
    cleaning_ = false;
}

}  // namespace native
