#pragma once
// A box that starts the music and the dance when something hits it. All boxes share one dance
// period: hitting a second box while one plays does nothing, and when the playing box goes away
// (disabled or destroyed) another box picked at random takes the music over without a new start;
// only when no box is left, or StopMusic is called, does the dance end (one stop event).
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/fx/ParticleSystem.h"

namespace Gameplay::Roles {
class BeatDetector;
}

namespace Gameplay::Props {

class MusicBox : public engine::Behaviour {
    TY_TYPE(MusicBox)
public:
    static constexpr float kMusicVolume = 0.5f;

    // --- set in the template ---
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleSystem> musicEffect;
    float bpm = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void StartMusic();
    void StopMusic();
    bool IsThisPlaying() const { return isPlaying; }

    // Some box plays.
    static bool IsPlaying();
    // The playing box's beat detector, or null.
    static Roles::BeatDetector* GetCurrentBeatDetector();
    static MusicBox* CurrentPlayingBox() { return currentPlayingBox.Get(); }
    static bool DanceActive() { return danceActive; }

private:
    void Play(bool isAutoSwitch);
    void Stop(bool isEndOfDance);
    void StopAndMaybeSwitch();
    void Leave();
    void ShowEffect(bool shown);

    bool isPlaying = false;
    engine::Ref<Roles::BeatDetector> beatDetector;

    static inline std::vector<engine::Ref<MusicBox>> allMusicBoxes;
    static inline engine::Ref<MusicBox> currentPlayingBox;
    static inline bool danceActive = false;
};

}  // namespace Gameplay::Props
