#pragma once
// The game executable's command line:
//   tumbleyard [SCENE] [--headless] [--frames N] [--frame-time S] [--size WxH] [--data-dir DIR]
//              [--content-dir DIR] [--scenario FILE] [--screenshot FILE] [--screenshot-frame N]
//              [--software] [--no-vsync] [--as-release] [--record FILE] [--replay FILE] [--seed N]
//              [--help]
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    std::string scene;
    bool headless = false;
    int frames = -1;            // -1: until quit (windowed) or the scenario's end
    double frameTime = 0;       // headless seconds per frame; 0: the default (1/60)
    int width = 0, height = 0;  // 0: the default size
    std::string dataDir;
    std::string contentDir;
    std::string scenario;
    std::string screenshot;
    bool screenshotWindow = false;  // the whole window (interface included), not only the world
    int screenshotFrame = -1;       // -1: at exit
    std::string worldDump;          // at exit: the world's state as JSON into this file, its hash printed
    bool software = false;
    bool vsync = true;
    bool asRelease = false;     // development tools and development-only lines off
    bool picturesOnly = false;  // headless: draw only the frames a picture is taken of
    bool help = false;
    std::string record;  // write the session (input, seed, clock, settings) to this file
    std::string replay;  // play a recorded session again
    bool hasSeed = false;
    uint64_t seed = 0;
    // The desktop host's options (--host KEY=VALUE, --host-config FILE), in order, for
    // DesktopHostConfig::ApplyCommandLine.
    std::vector<std::string> hostArgs;
    std::vector<std::string> errors;  // one line per bad option

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string HelpText(const std::string& program);
};

}  // namespace engine
