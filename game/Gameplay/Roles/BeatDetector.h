#pragma once
// Counts the beats of the music a music box plays: from the game time the music started and a
// tempo in beats per minute, it answers the beat count, the progress through the current beat
// (0..1), and whether a new beat has begun since it last said so. It runs while it has a tempo,
// a start time and a source that plays. Beats follow the game clock (scaled time), not the
// audio clock.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Gameplay::Roles {

class BeatDetector : public engine::Behaviour {
    TY_TYPE(BeatDetector)
public:
    float bpm = 120;  // set in the template

    void Awake() override;

    bool IsInitialized() const { return isInitialized; }
    void Initialize();
    // Ignored for a tempo of 0 or less.
    void SetBPM(float newBPM);
    void StartBeatDetection(engine::AudioSource* source);
    void StopBeatDetection();

    bool IsRunning() const;
    int GetBeatCount() const;
    float GetBeatProgress() const;
    // True once for each new beat, however often it is asked within the beat.
    bool IsOnBeat();
    float GetBeatInterval() const { return beatInterval; }
    float GetBPM() const { return bpm; }
    double StartMusicTime() const { return startMusicTime; }

    // The detector of the music that plays now (kept by the music boxes), or null.
    static BeatDetector* Current() { return current.Get(); }
    static void SetCurrent(BeatDetector* detector) { current = detector; }

private:
    // Seconds since the music started; negative when it has not.
    double Elapsed() const;

    float beatInterval = 0.5f;
    double startMusicTime = -1;
    int lastReportedBeatCount = -1;
    bool isInitialized = false;
    engine::Ref<engine::AudioSource> musicSource;

    static inline engine::Ref<BeatDetector> current;
};

}  // namespace Gameplay::Roles
