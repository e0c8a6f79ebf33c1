/*
 * Turns the component's calls into voices of the AudioSystem and keeps no list of its own: it asks
 * VoicesOf for the ids whenever it needs them. Play and PlayOneShot create the audio system if
 * there is none, while the other instance methods use TryCurrent and do nothing without one.
 * Volume, mute and group are read from the live component by the system, so changing a field
 * affects sounds already playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

TY_REGISTER(AudioSource) {
    type.Base<Behaviour>();
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("loop", &AudioSource::loop);
    type.Field("mute", &AudioSource::mute);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("group", &AudioSource::group);
    type.EnumNames<AudioGroup>("group", {{"Effects", AudioGroup::Effects}, {"Music", AudioGroup::Music}});
}

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Current();
    // Only the voice started by an earlier Play is stopped, so one-shots ring on. This precedes
    // the clip check, so Play without a clip still ends the old sound. VoicesOf returns a separate
    // list of ids, which lets Stop erase voices during the loop.
    for (uint64_t v : audio.VoicesOf(this, true)) audio.Stop(v);
    std::shared_ptr<AudioClip> c = clip.Get();
    if (!c) {
        Log::Warning("AudioSource on '" + gameObject()->name + "': no clip to play" +
                     (clip.key.empty() ? std::string() : " ('" + clip.key + "' did not load)"));
        return;
    }
    AudioSystem::VoiceRequest r;
    r.clip = std::move(c);
    r.source = this;
    // Copied once, so a later change to the field takes effect at the next Play.
    r.loop = loop;
    r.main = true;
    r.group = group;
    audio.Start(r);
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return;
    for (uint64_t v : audio->VoicesOf(this)) audio->Stop(v);
}

void AudioSource::Pause() {
    if (AudioSystem* audio = AudioSystem::TryCurrent())
        for (uint64_t v : audio->VoicesOf(this)) audio->SetPaused(v, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = AudioSystem::TryCurrent())
        for (uint64_t v : audio->VoicesOf(this)) audio->SetPaused(v, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '" + gameObject()->name + "': PlayOneShot without a clip");
        return;
    }
    AudioSystem::VoiceRequest r;
    r.clip = oneShot;
    r.source = this;
    // Multiplied by the source's current volume: a scale of 0.5 on a source at 0.5 is heard at
    // 0.25.
    r.volume = volumeScale;
    r.group = group;
    AudioSystem::Current().Start(r);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return false;
    for (uint64_t v : audio->VoicesOf(this))
        if (audio->IsPlaying(v)) return true;
    return false;
}

float AudioSource::time() const {
    const AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return 0;
    // Play stops its former voice first, so the front entry is the current one.
    std::vector<uint64_t> main = audio->VoicesOf(this, true);
    return main.empty() ? 0.0f : static_cast<float>(audio->TimeOf(main.front()));
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& oneShot, Vector3 /*position*/,
                                  float volume) {
    AudioSystem::Current().PlayOneShot(oneShot, volume, AudioGroup::Effects);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.Empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // After OnDisable has already stopped the sounds, this finds no voices and does nothing.
    Stop();
}

}  // namespace engine
