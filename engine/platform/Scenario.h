#pragma once
// Scenario: a scripted run (timed pointer input, keys, waits, screenshots) read from JSON, so a
// headless run repeats frame for frame. The file:
//
//   { "scene": "World",            optional: the scene to load (the command line wins)
//     "frameTime": 0.0166667,      optional: seconds per frame (default 1/60)
//     "size": [1280, 720],         optional: screen size in pixels
//     "seed": 7,                   optional: seeds Random
//     "steps": [
//       { "wait": 0.5 },                           run frames for 0.5 s
//       { "frames": 3 },                           run 3 frames
//       { "time": 2.0, "tap": [640, 360] },        "time": first wait until 2 s have passed
//       { "down": {"world": [1.5, -2]}, "id": 1 }, pointer events; "id" 0 = mouse, 1+ = fingers
//       { "move": [700, 360] },                       (default 1)
//       { "up": [700, 360] },                      or { "up": true }: released where it is
//       { "drag": { "from": [100, 100], "to": {"world": [3, 0]}, "seconds": 0.5 } },
//       { "key": "Escape" },                       pressed, then released a frame later
//       { "key": "Control+Shift+Z" },              modifiers held around the key
//       { "screenshot": "out/first.png", "size": [1920, 1080] },
//       { "call": "CheckScore", "arg": "12" }      a check registered by the test or game
//     ] }
//
// Points are screen pixels [x, y] (origin bottom-left) or {"world": [x, y]} (through the main
// camera when the step runs). Each input step pushes its event and runs one frame, so every event
// lands in a frame of its own; taps and keys take two frames (press, release).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Input.h"

namespace engine {

struct ScenarioPoint {
    Vector2 value;
    bool world = false;
};

struct ScenarioStep {
    enum class Kind { Wait, Frames, Down, Move, Up, Tap, Drag, Key, Screenshot, Call };
    Kind kind = Kind::Wait;
    std::string where;  // "<file>: /steps/<n>", for messages
    double time = -1;   // >= 0: wait until the scenario clock reaches it first
    double seconds = 0;
    int frames = 0;
    int pointerId = 1;
    bool hasPoint = false;
    ScenarioPoint point;
    ScenarioPoint to;  // drag end
    Key key = Key::Other;
    std::vector<Key> modifiers;  // held down before the key and let go after it (Control, Shift)
    std::string text;            // screenshot file, call name
    std::string argument;
    int width = 0, height = 0;  // screenshot size (0: the screen's)
};

struct Scenario {
    std::string source;
    std::string scene;
    double frameSeconds = 1.0 / 60;
    int width = 1280;
    int height = 720;
    bool hasSize = false;
    bool hasSeed = false;
    uint32_t seed = 0;
    std::vector<ScenarioStep> steps;

    // Every problem is reported at once, each naming the file and the step ("/steps/3/tap").
    static std::optional<Scenario> Load(const std::string& path, std::string* error = nullptr);
    static std::optional<Scenario> Parse(std::string_view text, const std::string& sourceName,
                                         std::string* error = nullptr);
};

// A key by the name scenarios use ("Escape", "Back", "Space", "Enter", "Left", ..., "F12", "Period",
// "Comma", "Control", "Shift", "A" to "Z").
std::optional<Key> KeyFromName(std::string_view name);
// The name KeyFromName reads ("Other" for a key without one).
std::string_view KeyName(Key key);

}  // namespace engine
