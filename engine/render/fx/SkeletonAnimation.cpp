/*
 * Plays named sprite sequences on ten tracks and draws the sprite they yield. SetAnimation and
 * AddAnimation turn an animation into a TrackEntry holding its own list of resolved frames, then
 * make it current or queue it. Update moves each track's clock on in AdvanceTrack, which fires the
 * events that fall due and hands the track to queued entries. Callbacks run in the middle of these
 * steps and may change the same track, so AdvanceTrack looks at t.current again after each one.
 * Draw and GetWorldBounds both ask CurrentSprite, so the bounds match the picture.
 */
#include "engine/render/fx/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

TY_REGISTER(FlipbookAnimation) {
    type.Field("name", &FlipbookAnimation::name);
    type.Field("frames", &FlipbookAnimation::frames);
    type.Field("frameRate", &FlipbookAnimation::frameRate);
}

TY_REGISTER(SkeletonAnimation) {
    type.Base<Drawable>();
    type.Field("animations", &SkeletonAnimation::animations);
    type.Field("startingAnimation", &SkeletonAnimation::startingAnimation);
    type.Field("startingLoop", &SkeletonAnimation::startingLoop);
    type.Field("timeScale", &SkeletonAnimation::timeScale);
    type.Field("color", &SkeletonAnimation::color);
    type.Field("flipX", &SkeletonAnimation::flipX);
    type.Field("setupSprite", &SkeletonAnimation::setupSprite);
}

namespace {
// A pass of a looping entry counts as complete this close to its end (float frame times).
constexpr float kEpsilon = 1e-5f;
// A huge time step fires at most this many completions; the rest are skipped.
constexpr int kMaxCompletionsPerStep = 16;
}  // namespace

// Four frames at 12 per second with trackTime 0.5 give i = 6: frame 2 for a loop (6 % 4), frame 3,
// the last, otherwise. Without frames the result is -1, and a waiting entry (negative trackTime)
// gives frame 0.
int TrackEntry::FrameIndex() const {
    const int n = static_cast<int>(frames_.size());
    if (n == 0) return -1;
    if (trackTime <= 0 || frameRate_ <= 0) return 0;
    // The epsilon keeps a time that float rounding left just short of a frame boundary from
    // showing the frame before.
    int i = static_cast<int>(std::floor(trackTime * frameRate_ + kEpsilon));
    return loop ? i % n : std::min(i, n - 1);
}

std::shared_ptr<Sprite> TrackEntry::FrameSprite() const {
    int i = FrameIndex();
    return i < 0 ? nullptr : frames_[static_cast<size_t>(i)];
}

const FlipbookAnimation* SkeletonAnimation::FindAnimation(const std::string& name) const {
    for (const FlipbookAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Entries already playing or queued keep the frames they took in MakeEntry; new data counts from
// the next SetAnimation or AddAnimation. push_back may move the vector's elements, so a pointer
// from FindAnimation must not be kept across this call.
void SkeletonAnimation::SetAnimationData(FlipbookAnimation animation) {
    for (FlipbookAnimation& a : animations)
        if (a.name == animation.name) {
            a = std::move(animation);
            return;
        }
    animations.push_back(std::move(animation));
}

// Only the two calls that start animations warn about a bad track; ClearTrack and GetCurrent pass
// over it silently.
bool SkeletonAnimation::ValidTrack(int track, const char* what) const {
    if (track >= 0 && track < kTrackCount) return true;
    Log::Warning("SkeletonAnimation on '" + gameObject()->name + "': " + what + " on track " +
                 std::to_string(track) + " (tracks are 0.." + std::to_string(kTrackCount - 1) + ")");
    return false;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
    const FlipbookAnimation* a = FindAnimation(name);
    if (!a) {
        Log::Warning("SkeletonAnimation on '" + gameObject()->name + "': no animation '" + name + "'");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animationName = name;
    e->loop = loop;
    e->frameRate_ = a->frameRate;
    e->duration_ = a->Duration();
    for (const auto& frame : a->frames) {
        // A missing frame keeps its slot as null, so the frame count still agrees with duration_.
        // While it is due, CurrentSprite looks further down the tracks.
        e->frames_.push_back(frame.Get());
        if (!e->frames_.back())
            Log::Warning("SkeletonAnimation on '" + gameObject()->name + "': animation '" + name +
                         "' has a missing frame '" + frame.key + "'");
    }
    return e;
}

void SkeletonAnimation::Notify(TrackEvent event, const std::shared_ptr<TrackEntry>& entry) {
    // The entry's own callback runs before the shared listeners, and from a copy, so it may
    // replace or clear that very member while it runs.
    std::function<void(TrackEntry&)> own = event == TrackEvent::Start      ? entry->onStart
                                           : event == TrackEvent::Complete ? entry->onComplete
                                                                           : entry->onEnd;
    if (own) own(*entry);
    std::vector<Listener> listeners = listeners_;  // a listener may add or remove others
    for (const Listener& l : listeners)
        if (l.event == event) l.fn(*entry);
}

// A negative overshoot is a wait: with -0.5 the entry becomes current at once, but Start fires
// only when AdvanceTrack has brought its clock up to 0.
void SkeletonAnimation::Begin(int index, std::shared_ptr<TrackEntry> entry, float overshoot) {
    Track& t = tracks_[static_cast<size_t>(index)];
    entry->trackTime = overshoot;
    t.current = entry;
    if (entry->trackTime >= 0) {
        entry->started_ = true;
        Notify(TrackEvent::Start, entry);
    }
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!ValidTrack(track, ("SetAnimation('" + name + "')").c_str())) return nullptr;
    // Made before the track is touched, so an unknown name leaves the playing entry and the queue
    // as they were.
    std::shared_ptr<TrackEntry> e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    // Queued entries never became current, so they go without an End event.
    t.queue.clear();
    std::shared_ptr<TrackEntry> old = std::move(t.current);
    t.current = nullptr;
    if (old) Notify(TrackEvent::End, old);
    Begin(track, e, 0);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                                            float delay) {
    if (!ValidTrack(track, ("AddAnimation('" + name + "')").c_str())) return nullptr;
    std::shared_ptr<TrackEntry> e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.current) {
        Begin(track, e, delay > 0 ? -delay : 0);
        return e;
    }
    const TrackEntry& prev = t.queue.empty() ? *t.current : *t.queue.back();
    // startAt_ is a time on the previous entry's clock. If that entry lasts 2 s, delay 0 gives 2,
    // delay -0.5 gives 1.5 (its tail is cut) and delay 3 gives 3. The max turns a larger negative
    // delay into 0.
    e->startAt_ = std::max(0.0f, delay > 0 ? delay : prev.duration_ + delay);
    t.queue.push_back(e);
    return e;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= kTrackCount) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    t.queue.clear();
    std::shared_ptr<TrackEntry> old = std::move(t.current);
    t.current = nullptr;
    if (old) Notify(TrackEvent::End, old);
}

void SkeletonAnimation::ClearTracks() {
    for (int i = 0; i < kTrackCount; ++i) ClearTrack(i);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || track >= kTrackCount) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

int SkeletonAnimation::AddListener(TrackEvent event, std::function<void(TrackEntry&)> fn) {
    // Ids count up from 1 and are not given out again on removal, so a stale id cannot remove a
    // later listener.
    listeners_.push_back({++nextListener_, event, std::move(fn)});
    return nextListener_;
}

void SkeletonAnimation::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SkeletonAnimation::AdvanceTrack(int index, float dt) {
    Track& t = tracks_[static_cast<size_t>(index)];
    std::shared_ptr<TrackEntry> cur = t.current;
    if (!cur) return;
    cur->trackTime += dt * timeScale * cur->timeScale;
    // Each round deals with one entry, so a long step can run through several queued entries, each
    // taking over the time the one before it left.
    while (cur) {
        if (!cur->started_) {
            if (cur->trackTime < 0) return;
            cur->started_ = true;
            Notify(TrackEvent::Start, cur);
            if (t.current != cur) return;
        }
        // Completed passes: every loop of a looping entry, or the one pass of any other.
        int due = 1;
        // A 0.5 s loop at trackTime 1.2 has floor(2.4) = 2 passes due. A loop of zero duration
        // would divide by zero here, so it counts as one single pass.
        if (cur->loop && cur->duration_ > 0)
            due = static_cast<int>(std::floor((cur->trackTime + kEpsilon) / cur->duration_));
        else if (cur->trackTime + kEpsilon < cur->duration_)
            due = 0;
        // With 100 passes due and 3 delivered, the count jumps to 84 and passes 85 to 100 are
        // fired.
        if (due - cur->completions_ > kMaxCompletionsPerStep)
            cur->completions_ = due - kMaxCompletionsPerStep;
        while (cur->completions_ < due) {
            // Counted before the callback, so a callback that calls Update itself does not get the
            // same pass again.
            ++cur->completions_;
            Notify(TrackEvent::Complete, cur);
            if (t.current != cur) return;
        }
        if (t.queue.empty() || cur->trackTime + kEpsilon < t.queue.front()->startAt_) return;
        std::shared_ptr<TrackEntry> next = t.queue.front();
        t.queue.pop_front();
        // A clock of 2.1 against a startAt_ of 2 starts the next entry 0.1 s in, so no time is
        // lost at the change. The max matters when kEpsilon lets the change happen slightly early:
        // a negative value would make Begin wait.
        float overshoot = std::max(0.0f, cur->trackTime - next->startAt_);
        // Emptied before End is sent, so that anything a callback starts on this track shows as a
        // non-null current. It then keeps the track, and next, already off the queue, is dropped.
        t.current = nullptr;
        Notify(TrackEvent::End, cur);
        if (t.current) return;  // an End listener set something else
        Begin(index, next, overshoot);
        if (t.current != next) return;
        cur = next;
    }
}

void SkeletonAnimation::Update(float deltaTime) {
    for (int i = 0; i < kTrackCount; ++i) AdvanceTrack(i, deltaTime);
}

void SkeletonAnimation::Start() {
    if (startingAnimation.empty()) return;
    for (const Track& t : tracks_)
        if (t.current) return;  // code already chose what to play
    SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    Update(Time::deltaTime());
}

// Higher tracks win, but an entry still waiting out its delay or showing a missing frame is passed
// over. lastShown_ is written only for sprites from tracks, and is mutable because drawing and
// bounds queries are const here.
std::shared_ptr<Sprite> SkeletonAnimation::CurrentSprite() const {
    for (int i = kTrackCount - 1; i >= 0; --i) {
        const std::shared_ptr<TrackEntry>& e = tracks_[static_cast<size_t>(i)].current;
        if (!e || !e->started_) continue;
        if (std::shared_ptr<Sprite> s = e->FrameSprite()) {
            lastShown_ = s;
            return s;
        }
    }
    if (std::shared_ptr<Sprite> setup = setupSprite.Get()) return setup;
    return lastShown_;
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
    std::shared_ptr<Sprite> s = CurrentSprite();
    if (!s || color.a <= 0) return;
    ctx.DrawSprite(*s, transform()->localToWorldMatrix(), color, flipX, false);
}

bool SkeletonAnimation::GetWorldBounds(Rect& out) const {
    std::shared_ptr<Sprite> s = CurrentSprite();
    if (!s) {
        out = {};
        return true;
    }
    out = transform()->localToWorldMatrix().MultiplyRect(s->localBounds());
    return true;
}

}  // namespace engine
