/*
 * Records a session into recording_ while it runs: input arrives through an observer on Input, and
 * changes of frame length and screen and the world hash of each second are added around the
 * frames. Each frame needs BeforeFrame, then the frame itself, then AfterFrame, which uses the
 * length the first one stored; Finish adds the frame count. The fixed wall clock and the observer
 * are global and last until the destructor.
 */
#include "engine/platform/SessionRecorder.h"

#include "engine/core/WallClock.h"
#include "engine/render/Screen.h"

namespace engine {

std::string SessionSecondLine(uint64_t second, uint64_t frame, const std::string& hash) {
    return "session second " + std::to_string(second) + " frame " + std::to_string(frame) + " world hash " +
           hash;
}

SessionRecorder::SessionRecorder(SessionRecording start, HashFn hash)
    : recording_(std::move(start)), hash_(std::move(hash)) {
    recording_.events.clear();
    recording_.frames = 0;
    // The start values are the baseline: BeforeFrame writes an event only for what differs from
    // them or from the last change.
    width_ = recording_.width;
    height_ = recording_.height;
    dpi_ = recording_.dpi;
    frameSeconds_ = recording_.frameSeconds;
    WallClock::SetFixed(recording_.wallClock, recording_.utcOffsetMinutes);
    Input::SetPushObserver([this](const InputPush& push) {
        SessionEvent e;
        e.frame = nextFrame_;
        e.push = push;
        recording_.events.push_back(e);
    });
}

SessionRecorder::~SessionRecorder() {
    // The observer holds this, so it must be gone before the object is.
    Input::SetPushObserver(nullptr);
    WallClock::Reset();
}

void SessionRecorder::BeforeFrame(uint64_t frame, double seconds) {
    nextFrame_ = frame;
    if (seconds != frameSeconds_) {
        SessionEvent e;
        e.kind = SessionEvent::Kind::FrameSeconds;
        e.frame = frame;
        e.seconds = frameSeconds_ = seconds;
        recording_.events.push_back(e);
    }
    if (Screen::width() != width_ || Screen::height() != height_ || Screen::dpi() != dpi_) {
        SessionEvent e;
        e.kind = SessionEvent::Kind::Screen;
        e.frame = frame;
        e.width = width_ = Screen::width();
        e.height = height_ = Screen::height();
        e.dpi = dpi_ = Screen::dpi();
        recording_.events.push_back(e);
    }
    WallClock::AdvanceFixed(seconds);
    lastSeconds_ = seconds;
    nextFrame_ = frame + 1;  // what is pushed from now on waits for the next frame
}

std::string SessionRecorder::AfterFrame(uint64_t frame) {
    if (!seconds_.Add(lastSeconds_)) return {};
    SessionEvent e;
    e.kind = SessionEvent::Kind::Hash;
    e.frame = frame;
    e.second = seconds_.second();
    // Without a hash function the text is "0", which the reader of recordings accepts as a
    // hexadecimal digit.
    e.hash = hash_ ? hash_() : std::string("0");
    recording_.events.push_back(e);
    return SessionSecondLine(e.second, frame, e.hash);
}

const SessionRecording& SessionRecorder::Finish(uint64_t frames) {
    recording_.frames = frames;
    return recording_;
}

}  // namespace engine
