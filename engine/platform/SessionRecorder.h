#pragma once
// SessionRecorder: writes down a session as it runs (see SessionRecording). While it lives it sees
// every input push, and it holds the wall clock to the session's own time (the start plus the
// frames' lengths), so that what reads the clock (cooldowns, daily resets) reads the same again
// when the session is played back. After each whole second it notes the world's hash.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/SessionRecording.h"

namespace engine {

class SessionRecorder {
public:
    using HashFn = std::function<std::string()>;

    // `start` holds what the session starts from (seed, scene, screen, clock, host, settings).
    SessionRecorder(SessionRecording start, HashFn hash);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Frame `frame` is about to take its input and lasts `seconds`.
    void BeforeFrame(uint64_t frame, double seconds);
    // After the frame: when it ended a whole second, the line to print ("session second 3 frame
    // 179 world hash 0123456789abcdef"), else empty.
    std::string AfterFrame(uint64_t frame);
    // The session of `frames` frames.
    const SessionRecording& Finish(uint64_t frames);
    const SessionRecording& recording() const { return recording_; }

private:
    SessionRecording recording_;
    HashFn hash_;
    uint64_t nextFrame_ = 0;  // the frame the pushes seen now go into
    double lastSeconds_ = 0;
    double frameSeconds_ = 0;
    int width_ = 0, height_ = 0;
    float dpi_ = 0;
    SessionSeconds seconds_;
};

// The line both a recording and its replay print for each second.
std::string SessionSecondLine(uint64_t second, uint64_t frame, const std::string& hash);

}  // namespace engine
