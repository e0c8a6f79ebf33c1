#pragma once
// AudioSource: a component that plays clips. Play() plays `clip` (looping when `loop` is set at
// that moment); PlayOneShot() plays any clip on top, so rapid shots overlap instead of cutting
// each other off. Volume and mute changes apply to everything the source is playing, at once or
// on the next frame; the source's group (effects or music) adds its own mute and volume.
// Disabling or destroying the source stops its sounds; with playOnAwake it plays `clip` whenever
// it becomes enabled (sources added at run time start once a clip is set and Play is called).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource : public Behaviour {
    TY_TYPE(AudioSource)
public:
    AssetRef<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    AudioGroup group = AudioGroup::Effects;

    // Plays `clip` from its start (stopping what Play started before).
    void Play();
    // Stops everything the source plays, one-shots included.
    void Stop();
    void Pause();
    void UnPause();
    // Plays on top of whatever plays, at `volumeScale` times the source's volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1) {
        PlayOneShot(oneShot.Get(), volumeScale);
    }

    // True while anything the source started plays (paused sounds do not count).
    bool isPlaying() const;
    // Seconds into the clip started by Play (0 when none).
    float time() const;

    // Plays a clip once with no source to stop it (the game is 2D: the position is not heard).
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& oneShot, Vector3 position,
                                float volume = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
