#pragma once
// SessionReplayer: plays a recorded session again. Before each frame it pushes the input recorded
// for it, sets the screen and the frame's length, and moves the wall clock as the recording did;
// after each whole second it prints the world's hash and compares it with the recorded one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/SessionRecording.h"

namespace engine {

class SessionReplayer {
public:
    using HashFn = std::function<std::string()>;

    SessionReplayer(SessionRecording recording, HashFn hash);
    ~SessionReplayer();
    SessionReplayer(const SessionReplayer&) = delete;
    SessionReplayer& operator=(const SessionReplayer&) = delete;

    const SessionRecording& recording() const { return recording_; }
    uint64_t frames() const { return recording_.frames; }
    // Pushes frame `frame`'s input and applies its screen; returns how long the frame lasts.
    double BeforeFrame(uint64_t frame);
    // After the frame: the second's line when it ended one (a hash that differs from the recorded
    // one is noted in the line and in mismatches()), else empty.
    std::string AfterFrame(uint64_t frame);
    // "second 3: recorded H1, replayed H2" for every second that came out differently.
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    SessionRecording recording_;
    HashFn hash_;
    size_t next_ = 0;  // the first event not yet played
    double frameSeconds_ = 0;
    double lastSeconds_ = 0;
    SessionSeconds seconds_;
    std::vector<std::string> mismatches_;
    std::vector<const SessionEvent*> hashes_;  // the recorded hashes, in order
    size_t nextHash_ = 0;
};

}  // namespace engine
