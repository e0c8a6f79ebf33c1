#pragma once
// SessionRecording: everything a run of the game reads from outside, so that it can be played again
// frame for frame: the random seed, the scene, the screen (size and density, and each change), the
// length of every frame, every input push (pointers and touches, keys, other mouse buttons, the
// wheel) with the frame it was pushed before, the wall clock at the start, the desktop host's
// settings and the settings store's contents at the start.
//
// The file is text, one record a line, so that a long session stays readable and never needs one
// huge JSON document:
//
//   tumbleyard-session 1
//   {"seed": 7, "scene": "", "size": [1280, 720], "dpi": 160, "frameSeconds": 0.0166667,
//    "wallClock": 1766700000.25, "utcOffsetMinutes": 480, "host": ["--host", "market=CN"],
//    "settings": {"LastSelectedMap": 1, "MusicMute": 0, "MapSave_0": "{...}"}}
//   0 pointer 1 down 640 360          FRAME pointer ID down|move|up|cancel X Y
//   1 key Space 1                     FRAME key NAME 1|0
//   2 button 1 1                      FRAME button N 1|0
//   3 wheel 0 1                       FRAME wheel X Y
//   5 frame 0.0171                    FRAME frame SECONDS: frames from here on last this long
//   9 screen 1920 1080 160            FRAME screen WIDTH HEIGHT DPI
//   59 hash 1 0123456789abcdef        FRAME hash SECOND HASH: the world after the frame that ended
//                                     that second, so that a replay can tell where it went apart
//   end 600                           the number of frames the session ran
//
// Frames count from 0; a push tagged FRAME was made before that frame's input was taken. Numbers
// are written so that they read back exactly. Reading is strict: every problem names the file and
// the line, and a text that fails to read gives nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Input.h"

namespace engine {

// A stored setting as the settings store keeps it: an integer, a float or a string.
using SessionSetting = std::variant<int64_t, double, std::string>;

struct SessionEvent {
    enum class Kind { Push, FrameSeconds, Screen, Hash };
    Kind kind = Kind::Push;
    uint64_t frame = 0;
    InputPush push;      // Push
    double seconds = 0;  // FrameSeconds
    int width = 0;       // Screen
    int height = 0;
    float dpi = 0;
    uint64_t second = 0;  // Hash
    std::string hash;
};

// Counts a session's seconds from its frames' lengths, the same way when it is recorded and when
// it is played again (a sum of the same doubles in the same order).
class SessionSeconds {
public:
    // Adds a frame; true when it ended a whole second (then second() names it).
    bool Add(double frameSeconds) {
        elapsed_ += frameSeconds;
        if (elapsed_ + 1e-9 < static_cast<double>(second_ + 1)) return false;
        ++second_;
        return true;
    }
    uint64_t second() const { return second_; }

private:
    double elapsed_ = 0;
    uint64_t second_ = 0;
};

struct SessionRecording {
    static constexpr int kVersion = 1;
    static constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24;  // a day at 60 frames a second
    static constexpr int kMaxPointerId = 64;

    uint64_t seed = 0;
    std::string scene;
    int width = 1280;
    int height = 720;
    float dpi = 160;
    double frameSeconds = 1.0 / 60;
    double wallClock = 0;  // Unix seconds at the start
    int utcOffsetMinutes = 0;
    std::vector<std::string> hostArgs;
    std::vector<std::pair<std::string, SessionSetting>> settings;
    std::vector<SessionEvent> events;  // in frame order
    uint64_t frames = 0;

    std::string ToText() const;
    bool Save(const std::string& path, std::string* error = nullptr) const;
    static std::optional<SessionRecording> Parse(std::string_view text, const std::string& source,
                                                 std::string* error = nullptr);
    static std::optional<SessionRecording> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
