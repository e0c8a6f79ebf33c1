#pragma once
// Plays every sound effect by name, keeps at most one source per looping effect, plays and
// cross-fades the music, and remembers the two mute switches ("MusicMute", "SFXMute": 1 muted,
// 0 not, saved at once on each toggle). Survives scene changes; one instance.
//
// Two choices keep the switches and fades honest: muting effects also mutes the looping effects
// that are running (they keep running, silent, and are heard again when unmuted); and a PlayMusic
// during a fade replaces that fade and aims at the volume the music had before any fade began, so
// fades never leave the music quieter. The 0.1 s repeat gap and the fades run on unscaled time, so
// a paused game (time scale 0) neither silences repeated clicks nor freezes a fade.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/Core/Data/AudioData.h"
#include "game/Core/Data/AudioName.h"

namespace Core::Managers {

class AudioManager : public engine::Behaviour {
    TY_TYPE(AudioManager)
public:
    static constexpr float MIN_PLAY_INTERVAL = 0.1f;
    static constexpr const char* MUSIC_MUTE_KEY = "MusicMute";
    static constexpr const char* SFX_MUTE_KEY = "SFXMute";

    static AudioManager* Instance() { return instance.Get(); }

    engine::AssetRef<Core::Data::AudioData> audioConfig{Core::Data::AudioData::kShippedKey};
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;

    engine::AudioSource* MusicSource() const { return musicSource.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // A one-shot effect at volume 0..1, unless effects are muted or it started less than 0.1 s ago.
    void PlaySFX(Core::Data::AudioName name, float volume = 1);
    // Starts a looping effect on a source of its own, unless one of that name is already running.
    void PlayLoopingSFX(Core::Data::AudioName name, float volume = 1);
    // Stops and removes that looping effect.
    void StopSFX(Core::Data::AudioName name);
    // Stops whatever the effect source plays.
    void StopSFX();
    // Fades the music out, swaps to the track and fades it in (at once for 0); nothing when music
    // is muted or the track is already playing or on its way.
    void PlayMusic(Core::Data::MusicName name, float fadeDuration = 1);
    void StopMusic();
    void ToggleMusic();
    void ToggleSFX();
    bool IsMusicMuted() const { return _isMusicMuted; }
    bool IsSFXMuted() const { return _isSFXMuted; }

    std::shared_ptr<engine::AudioClip> GetSFX(Core::Data::AudioName name) const;
    std::shared_ptr<engine::AudioClip> GetMusic(Core::Data::MusicName name) const;

    // The looping source of an effect (null when it is not running).
    engine::AudioSource* LoopingSource(Core::Data::AudioName name) const;
    bool IsFading() const { return static_cast<bool>(fadeRoutine_); }

private:
    engine::Coroutine FadeMusic(std::shared_ptr<engine::AudioClip> clip, float fadeDuration, float volume);
    void SwapMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void ApplyMuteStates();
    void SaveSwitches();

    std::map<std::string, engine::Ref<engine::AudioSource>> activeLoopingSounds;
    std::map<Core::Data::AudioName, double> lastPlayTime;  // unscaled seconds of each effect's last start
    bool _isMusicMuted = false;
    bool _isSFXMuted = false;

    engine::CoroutineId fadeRoutine_;
    std::shared_ptr<engine::AudioClip> fadeTarget_;  // the track a running fade swaps to
    float fadeVolume_ = 1;                           // the music volume from before the running fade

    static inline engine::Ref<AudioManager> instance;
};

}  // namespace Core::Managers
