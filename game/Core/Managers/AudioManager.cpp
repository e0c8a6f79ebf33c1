/*
 * Plays one-shot effects on a shared source, looping effects on sources added to the manager's own
 * object, and music on a third kind of source whose volume a coroutine fades. Clips are looked up
 * by name in the audioConfig table, and a missing table or clip makes a play call do nothing. The
 * two mute flags are read from the settings in Awake, pushed to the mixer groups and sources by
 * ApplyMuteStates, and written back on a toggle. PlayMusic, FadeMusic and StopMusic share the fade
 * fields, which must be cleared together when a fade ends or is cut short.
 */
#include "game/Core/Managers/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

using Core::Data::AudioName;
using Core::Data::MusicName;

TY_REGISTER(AudioManager) {
    type.Base<engine::Behaviour>();
    type.Field("audioConfig", &AudioManager::audioConfig);
    type.Field("musicSource", &AudioManager::musicSource);
    type.Field("sfxSource", &AudioManager::sfxSource);
}

void AudioManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The flags are read before ApplyMuteStates so that the saved choice holds from the start.
    // Without a store both stay unmuted, and a stored value other than 1 also counts as unmuted.
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        _isMusicMuted = store->GetInt(MUSIC_MUTE_KEY, 0) == 1;
        _isSFXMuted = store->GetInt(SFX_MUTE_KEY, 0) == 1;
    }
    ApplyMuteStates();
    if (engine::AudioSource* music = musicSource.Get()) music->loop = true;
    if (engine::AudioSource* sfx = sfxSource.Get()) sfx->loop = false;
}

void AudioManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void AudioManager::PlaySFX(AudioName name, float volume) {
    if (_isSFXMuted) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    auto last = lastPlayTime.find(name);
    // The gap counts from the last sound that really started. After a start at 10.00 s, a call at
    // 10.05 is refused without moving the mark, so one at 10.12 plays.
    if (last != lastPlayTime.end() && now - last->second < MIN_PLAY_INTERVAL) return;
    std::shared_ptr<engine::AudioClip> clip = GetSFX(name);
    if (name == AudioName::EquipItem)
        Utils::GameLogger::Debug("PlaySFX: EquipItem " + Utils::GameLogger::ToText(volume));
    engine::AudioSource* sfx = sfxSource.Get();
    if (!clip || !sfx) return;
    sfx->PlayOneShot(clip, volume);
    // Noted only after the clip and source were found, so a failed call does not hold back the
    // next one.
    lastPlayTime[name] = now;
}

void AudioManager::PlayLoopingSFX(AudioName name, float volume) {
    const std::string key = Core::Data::AudioNameText(name);
    // A loop asked for while effects are muted is dropped, not postponed: unmuting later does not
    // start it. An entry whose source is gone counts as not running and is replaced below.
    if (_isSFXMuted || LoopingSource(name)) return;
    std::shared_ptr<engine::AudioClip> clip = GetSFX(name);
    if (!clip) return;
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip.Set(clip);
    source->volume = volume;
    source->loop = true;
    source->mute = _isSFXMuted;
    source->Play();
    activeLoopingSounds[key] = source;
}

void AudioManager::StopSFX(AudioName name) {
    auto it = activeLoopingSounds.find(Core::Data::AudioNameText(name));
    if (it == activeLoopingSounds.end()) return;
    if (engine::AudioSource* source = it->second.Get()) {
        source->Stop();
        // Only the source component is destroyed; it sits on the manager's own game object, which
        // must stay.
        engine::Object::Destroy(source);
    }
    activeLoopingSounds.erase(it);
}

void AudioManager::StopSFX() {
    // Looping effects have sources of their own and play on; they are stopped by name.
    if (engine::AudioSource* sfx = sfxSource.Get()) sfx->Stop();
}

void AudioManager::PlayMusic(MusicName name, float fadeDuration) {
    if (_isMusicMuted) return;
    engine::AudioSource* music = musicSource.Get();
    std::shared_ptr<engine::AudioClip> clip = GetMusic(name);
    if (!clip || !music) return;
    const bool fading = IsFading();
    // During a fade the source may still hold the old track, so the request is compared with the
    // track the fade is heading for. Asking for that one again leaves the fade undisturbed.
    if (clip == (fading ? fadeTarget_ : music->clip.Get())) return;
    // A fade already under way started from the music's real volume; the new one aims at it too.
    const float volume = fading ? fadeVolume_ : music->volume;
    if (fading) StopCoroutine(fadeRoutine_);
    fadeRoutine_ = {};
    fadeTarget_.reset();
    if (fadeDuration <= 0) {
        SwapMusic(clip, volume);
        return;
    }
    fadeTarget_ = clip;
    fadeVolume_ = volume;
    // A positive duration makes the coroutine wait at least one frame, so it cannot clear
    // fadeRoutine_ before this assignment has stored it.
    fadeRoutine_ = StartCoroutine(FadeMusic(clip, fadeDuration, volume));
}

engine::Coroutine AudioManager::FadeMusic(std::shared_ptr<engine::AudioClip> clip, float fadeDuration,
                                          float volume) {
    // Each half lasts fadeDuration, so a whole change takes about twice that. From volume 0.8 over
    // 1 s, the music is at 0.6 after 0.25 s of fading out, and at 0.2 after 0.25 s of fading in.
    // The source is looked up again on each pass because it may go away between frames.
    for (float t = 0; t < fadeDuration; t += engine::Time::unscaledDeltaTime()) {
        if (engine::AudioSource* music = musicSource.Get()) music->volume = volume * (1 - t / fadeDuration);
        co_await engine::NextFrame();
    }
    SwapMusic(clip, 0);
    for (float t = 0; t < fadeDuration; t += engine::Time::unscaledDeltaTime()) {
        if (engine::AudioSource* music = musicSource.Get()) music->volume = volume * (t / fadeDuration);
        co_await engine::NextFrame();
    }
    // The loop ends without a pass at t equal to fadeDuration, so the exact volume is set here.
    if (engine::AudioSource* music = musicSource.Get()) music->volume = volume;
    fadeRoutine_ = {};
    fadeTarget_.reset();
}

void AudioManager::SwapMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::AudioSource* music = musicSource.Get();
    if (!music) return;
    music->clip.Set(clip);
    music->volume = volume;
    music->Play();
}

void AudioManager::StopMusic() {
    if (IsFading()) {
        StopCoroutine(fadeRoutine_);
        // A fade cut short leaves the source too quiet, and the next PlayMusic would take that
        // level as its target.
        if (engine::AudioSource* music = musicSource.Get()) music->volume = fadeVolume_;
    }
    fadeRoutine_ = {};
    fadeTarget_.reset();
    if (engine::AudioSource* music = musicSource.Get()) music->Stop();
}

void AudioManager::ToggleMusic() {
    _isMusicMuted = !_isMusicMuted;
    ApplyMuteStates();
    SaveSwitches();
}

void AudioManager::ToggleSFX() {
    _isSFXMuted = !_isSFXMuted;
    ApplyMuteStates();
    SaveSwitches();
}

std::shared_ptr<engine::AudioClip> AudioManager::GetSFX(AudioName name) const {
    const Core::Data::AudioData* table = audioConfig.Get().get();
    return table ? table->GetSFX(name) : nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::GetMusic(MusicName name) const {
    const Core::Data::AudioData* table = audioConfig.Get().get();
    return table ? table->GetMusic(name) : nullptr;
}

engine::AudioSource* AudioManager::LoopingSource(AudioName name) const {
    auto it = activeLoopingSounds.find(Core::Data::AudioNameText(name));
    // Null also when the entry is still in the map but its source has been destroyed.
    return it == activeLoopingSounds.end() ? nullptr : it->second.Get();
}

// The switches also mute their whole groups, so sounds that items play on sources of their own
// (a music box's music, a zombie box's knocks) obey them as the manager's sources do.
void AudioManager::ApplyMuteStates() {
    engine::AudioSystem& mixer = engine::AudioSystem::Current();
    mixer.SetGroupMuted(engine::AudioGroup::Music, _isMusicMuted);
    mixer.SetGroupMuted(engine::AudioGroup::Effects, _isSFXMuted);
    if (engine::AudioSource* music = musicSource.Get()) music->mute = _isMusicMuted;
    if (engine::AudioSource* sfx = sfxSource.Get()) sfx->mute = _isSFXMuted;
    for (auto& [key, source] : activeLoopingSounds)
        if (engine::AudioSource* s = source.Get()) s->mute = _isSFXMuted;
    // Props play effects on sources of their own (a trampoline's boing, a fan's wind): the effects
    // group's switch silences those as well.
    engine::AudioSystem::Current().SetGroupMuted(engine::AudioGroup::Effects, _isSFXMuted);
}

void AudioManager::SaveSwitches() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    store->SetInt(MUSIC_MUTE_KEY, _isMusicMuted ? 1 : 0);
    store->SetInt(SFX_MUTE_KEY, _isSFXMuted ? 1 : 0);
    std::string error;
    // A failed save is only logged; the switches keep their new state for this session.
    if (!store->Save(&error)) engine::Log::Error("AudioManager: mute switches not saved: " + error);
}

}  // namespace Core::Managers
