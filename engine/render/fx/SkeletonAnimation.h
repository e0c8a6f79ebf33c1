#pragma once
// SkeletonAnimation at flip-book level: named animations are sequences of sprite frames played at
// a frame rate, on tracks 0..9. The highest track playing something is the one drawn. Each track
// plays one entry at a time; entries queued with AddAnimation follow when the current one ends
// (or after a delay). Listeners hear when an entry starts, completes a pass (every loop of a
// looping entry; once for one that does not loop, which then holds its last frame) and ends
// (replaced or cleared).
//
//   auto entry = dancer->SetAnimation(0, "dance", true);
//   dancer->AddAnimation(0, "bow", false, 0);  // after the current pass of "dance"
//   dancer->Update(0);                          // apply now, without waiting for the frame
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

struct FlipbookAnimation {
    TY_TYPE(FlipbookAnimation)
public:
    std::string name;
    std::vector<AssetRef<Sprite>> frames;
    float frameRate = 12;  // frames per second
    float Duration() const { return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0.0f; }
};

class TrackEntry {
public:
    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float timeScale = 1;
    // Seconds played (keeps counting past the end; frames wrap for loops and hold otherwise).
    float trackTime = 0;
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

    float animationDuration() const { return duration_; }
    // A non-looping entry has played to its end.
    bool IsComplete() const { return !loop && trackTime >= duration_; }
    int FrameIndex() const;
    std::shared_ptr<Sprite> FrameSprite() const;

private:
    friend class SkeletonAnimation;
    std::vector<std::shared_ptr<Sprite>> frames_;
    float frameRate_ = 12;
    float duration_ = 0;
    float startAt_ = 0;  // queued: the previous entry's track time at which this one starts
    bool started_ = false;
    int completions_ = 0;
};

enum class TrackEvent { Start, Complete, End };

class SkeletonAnimation : public Drawable {
    TY_TYPE(SkeletonAnimation)
public:
    static constexpr int kTrackCount = 10;

    std::vector<FlipbookAnimation> animations;
    std::string startingAnimation;  // played on track 0 when the object starts
    bool startingLoop = true;
    float timeScale = 1;
    Color color = Color::White();
    bool flipX = false;
    AssetRef<Sprite> setupSprite;  // shown when no track plays (else the last frame shown stays)

    // Replaces what the track plays (the old entry ends). Null, with a warning, for an unknown
    // animation or track.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the track's current and queued entries. delay > 0: that many
    // seconds after the previous entry starts; otherwise when the previous entry ends its first
    // pass, plus delay. On an empty track it starts now (or after a positive delay).
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    const FlipbookAnimation* FindAnimation(const std::string& name) const;
    // Adds or replaces an animation at run time.
    void SetAnimationData(FlipbookAnimation animation);

    // Advances every track by deltaTime (times timeScale) and delivers the events due; Update(0)
    // applies pending changes and events now.
    void Update(float deltaTime);
    // The sprite drawn now (null when nothing is shown).
    std::shared_ptr<Sprite> CurrentSprite() const;

    // Listeners on every track; the returned id removes them.
    int AddListener(TrackEvent event, std::function<void(TrackEntry&)> fn);
    void RemoveListener(int id);

    void Start() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    struct Listener {
        int id;
        TrackEvent event;
        std::function<void(TrackEntry&)> fn;
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
    bool ValidTrack(int track, const char* what) const;
    void Notify(TrackEvent event, const std::shared_ptr<TrackEntry>& entry);
    void AdvanceTrack(int index, float dt);
    void Begin(int index, std::shared_ptr<TrackEntry> entry, float overshoot);

    std::array<Track, kTrackCount> tracks_;
    std::vector<Listener> listeners_;
    int nextListener_ = 0;
    mutable std::shared_ptr<Sprite> lastShown_;
};

}  // namespace engine
