/*
 * Turns the program's arguments into a CommandLine in one pass, matching each against the known
 * options and converting its value with small strict parsers. A bad argument adds a line to errors
 * and parsing goes on, so one run reports every problem and it is the caller that decides whether
 * to stop. Conflicts with a replay are checked after the loop, once all options are known.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// The whole string has to be a number: "12" passes, while "12a", "+12" and an empty string fail.
// The range is tested after out has been written, so "-5" with a minimum of 0 returns false but
// leaves -5 in out.
bool ToInt(const std::string& s, int& out, int min) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= min;
}

// Accepts values above 0 and up to 1, so "0.5" passes and "0" or "1.5" fails. The test for an
// empty string is needed because strtod then stops where it began, which is also the end of the
// string. As in ToInt, out is written even when the value is refused.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && out > 0 && out <= 1;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. Each side must lie between 1 and 16384.
bool ToSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    return x != std::string::npos && ToInt(s.substr(0, x), w, 1) && ToInt(s.substr(x + 1), h, 1) &&
           w <= 16384 && h <= 16384;
}

}  // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value of an option that takes one; reports a missing one.
        auto value = [&](std::string& out) {
            // Advancing i here keeps the loop from reading the value as an argument of its own.
            // The next argument is taken whatever it looks like, so in "--frames -5" the -5
            // reaches ToInt and is refused there as a count.
            if (i + 1 >= argc) {
                c.errors.push_back(arg + " needs a value");
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            c.help = true;
        } else if (arg == "--headless") {
            c.headless = true;
        } else if (arg == "--software") {
            c.software = true;
        } else if (arg == "--pictures-only") {
            c.picturesOnly = true;
        } else if (arg == "--as-release") {
            c.asRelease = true;
        } else if (arg == "--no-vsync") {
            c.vsync = false;
        } else if (arg == "--frames") {
            // A missing value has already been reported by value(), so the second message is added
            // only for one that is present but malformed.
            if (value(v) && !ToInt(v, c.frames, 0))
                c.errors.push_back("--frames: expected a count, got '" + v + "'");
        } else if (arg == "--frame-time") {
            if (value(v) && !ToDouble(v, c.frameTime))
                c.errors.push_back("--frame-time: expected seconds in (0, 1], got '" + v + "'");
        } else if (arg == "--size") {
            if (value(v) && !ToSize(v, c.width, c.height))
                c.errors.push_back("--size: expected WIDTHxHEIGHT, got '" + v + "'");
        } else if (arg == "--screenshot-frame") {
            if (value(v) && !ToInt(v, c.screenshotFrame, 1))
                c.errors.push_back("--screenshot-frame: expected a frame number from 1, got '" + v + "'");
        } else if (arg == "--data-dir") {
            value(c.dataDir);
        } else if (arg == "--content-dir") {
            value(c.contentDir);
        } else if (arg == "--scenario") {
            value(c.scenario);
        } else if (arg == "--screenshot") {
            value(c.screenshot);
        } else if (arg == "--world-dump") {
            value(c.worldDump);
        } else if (arg == "--record") {
            value(c.record);
        } else if (arg == "--replay") {
            value(c.replay);
        } else if (arg == "--seed") {
            if (value(v)) {
                // The target is unsigned, so "-1" is refused. Success is kept in hasSeed and not
                // in the number, which lets 0 count as a seed the user chose.
                auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), c.seed);
                c.hasSeed = err == std::errc() && end == v.data() + v.size();
                if (!c.hasSeed) c.errors.push_back("--seed: expected a whole number, got '" + v + "'");
            }
        } else if (arg == "--screenshot-window") {
            c.screenshotWindow = true;
        } else if (arg == "--host" || arg == "--host-config") {
            std::string v2;
            if (value(v2)) {
                // Option and value go in together, and neither when the value is missing, so
                // hostArgs holds complete pairs.
                c.hostArgs.push_back(arg);
                c.hostArgs.push_back(v2);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            // Comes after all known options, so whatever still starts with a dash here is a
            // mistake and not a scene name.
            c.errors.push_back("unknown option " + arg);
        } else if (c.scene.empty()) {
            c.scene = arg;
        } else {
            c.errors.push_back("one scene only: '" + c.scene + "' and '" + arg + "'");
        }
    }
    // Done after the loop so that the order of arguments makes no difference: "--seed 5 --replay
    // f" and "--replay f --seed 5" give the same error. Each conflicting option adds its own line.
    if (!c.replay.empty()) {
        // A replay brings everything its session read: its input, seed, scene and host settings.
        if (!c.record.empty()) c.errors.push_back("--replay and --record: one at a time");
        if (!c.scenario.empty()) c.errors.push_back("--replay and --scenario: a replay plays its own input");
        if (!c.hostArgs.empty()) c.errors.push_back("--replay brings the host settings it was recorded with");
        if (c.hasSeed) c.errors.push_back("--replay brings the seed it was recorded with");
        if (!c.scene.empty()) c.errors.push_back("--replay brings the scene it was recorded with");
    }
    return c;
}

// Plain text that nothing ties to Parse: a new option needs a branch there and a line here, and a
// default quoted here has to be changed by hand along with the code that applies it.
std::string CommandLine::HelpText(const std::string& program) {
    return "usage: " + program +
           " [SCENE] [options]\n"
           "  SCENE                 scene to start (content/scenes/SCENE.json)\n"
           "  --headless            no window: software rendering into memory, fixed frame time\n"
           "  --frames N            stop after N frames\n"
           "  --frame-time S        seconds per headless frame (default 1/60)\n"
           "  --size WxH            window or headless size in pixels (default 1280x720)\n"
           "  --data-dir DIR        where settings and saves live\n"
           "  --content-dir DIR     where the game's content is\n"
           "  --scenario FILE       replay a scripted run (pointer input, waits, screenshots)\n"
           "  --screenshot FILE     save the world as PNG at exit (or at --screenshot-frame N)\n"
           "  --screenshot-frame N  take the --screenshot after frame N\n"
           "  --screenshot-window   the --screenshot shows the whole window, interface included\n"
           "  --world-dump FILE     at exit, print the world hash and write every object as JSON\n"
           "  --record FILE         write the session (input, frame times, seed, clock, settings) to FILE\n"
           "  --replay FILE         play a recorded session again, printing the world hash each second\n"
           "  --seed N              seed the game's randomness with N\n"
           "  --software            use the software renderer in the window too\n"
           "  --pictures-only       headless: draw only the frames a picture is taken of (the world\n"
           "                        runs the same; replays of scripted runs finish sooner)\n"
           "  --no-vsync            do not wait for the display between frames\n"
           "  --as-release          a development build behaves as a release build (no development\n"
           "                        tools, no debug or info lines)\n"
           "  --host KEY=VALUE      a setting of the desktop stand-in for the phone (advertType, market, "
           "...)\n"
           "  --host-config FILE    the desktop stand-in's settings as JSON\n"
           "  --help                this text\n";
}

}  // namespace engine
