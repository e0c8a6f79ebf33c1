/*
 * Feeds a recorded session back into Input, Screen and WallClock one frame at a time. The caller
 * wraps each frame, in ascending order: BeforeFrame plays the events due and settles the frame's
 * length, and AfterFrame adds that same length to the seconds count and, when a second ends,
 * compares hashes. Two cursors, one over the events and one over the recorded hashes, only move
 * forward, so a replayer plays its session once.
 */
#include "engine/platform/SessionReplayer.h"

#include "engine/core/WallClock.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/render/Screen.h"

namespace engine {

SessionReplayer::SessionReplayer(SessionRecording recording, HashFn hash)
    : recording_(std::move(recording)), hash_(std::move(hash)) {
    frameSeconds_ = recording_.frameSeconds;
    // These pointers aim into recording_'s own vector, so its events must not be added to or moved
    // while the replayer lives.
    for (const SessionEvent& e : recording_.events)
        if (e.kind == SessionEvent::Kind::Hash) hashes_.push_back(&e);
    WallClock::SetFixed(recording_.wallClock, recording_.utcOffsetMinutes);
}

SessionReplayer::~SessionReplayer() {
    WallClock::Reset();
}

double SessionReplayer::BeforeFrame(uint64_t frame) {
    const auto& events = recording_.events;
    // Events tagged with an earlier frame that was not asked for are played now, so they cannot
    // block the later ones.
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const SessionEvent& e = events[next_];
        switch (e.kind) {
            case SessionEvent::Kind::Push:
                switch (e.push.kind) {
                    case InputPush::Kind::Pointer:
                        Input::PushPointer(e.push.pointer);
                        break;
                    case InputPush::Kind::Key:
                        Input::PushKey(e.push.key, e.push.down);
                        break;
                    case InputPush::Kind::Button:
                        Input::PushMouseButton(e.push.button, e.push.down);
                        break;
                    case InputPush::Kind::Scroll:
                        Input::PushScroll(e.push.scroll);
                        break;
                }
                break;
            case SessionEvent::Kind::FrameSeconds:
                frameSeconds_ = e.seconds;
                break;
            case SessionEvent::Kind::Screen:
                Screen::SetSize(e.width, e.height, e.dpi);
                break;
            case SessionEvent::Kind::Hash:
                break;  // compared after the frame
        }
    }
    // Comes after the events, so a length that changes at this frame already counts for this
    // frame's clock step.
    WallClock::AdvanceFixed(frameSeconds_);
    lastSeconds_ = frameSeconds_;
    return frameSeconds_;
}

std::string SessionReplayer::AfterFrame(uint64_t frame) {
    // With frames of 0.25 s, three calls return an empty line and the fourth reaches 1.0 and ends
    // second 1.
    if (!seconds_.Add(lastSeconds_)) return {};
    const uint64_t second = seconds_.second();
    const std::string hash = hash_ ? hash_() : std::string("0");
    std::string line = SessionSecondLine(second, frame, hash);
    while (nextHash_ < hashes_.size() && hashes_[nextHash_]->second < second) ++nextHash_;
    if (nextHash_ < hashes_.size() && hashes_[nextHash_]->second == second) {
        const std::string& recorded = hashes_[nextHash_]->hash;
        if (recorded != hash) {
            mismatches_.push_back("second " + std::to_string(second) + ": recorded " + recorded +
                                  ", replayed " + hash);
            line += " (recorded " + recorded + ")";
        }
    }
    return line;
}

}  // namespace engine
