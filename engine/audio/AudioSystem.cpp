/*
 * Keeps a list of voices and times each by the unscaled clock, not by the mixer, so sounds start,
 * progress and end the same way with no device or no free channel. Start adds a voice and gives it
 * a channel if it can. Update, meant to run each frame, advances the clocks, drops finished or
 * orphaned voices and sends changed volumes to the mixer. A voice's own pause and the
 * application's pause are separate flags, and time and sound move only when both are off.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// One playing sound. The shared clip pointer keeps the decoded samples alive while a channel uses
// them.
struct AudioSystem::Voice {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    Ref<AudioSource> source;
    // Tells a voice that never had a source from one whose source is destroyed; the reference
    // alone is null in both cases. hasOwner does the same for owner.
    bool hasSource = false;
    Ref<Object> owner;
    bool hasOwner = false;
    float volume = 1;
    AudioGroup group = AudioGroup::Effects;
    bool loop = false;
    bool main = false;
    bool paused = false;
    double elapsed = 0;  // seconds played, up to `last`
    double last = 0;     // real time of the last bookkeeping
    // -1 means no channel: the voice is silent but still timed.
    int channel = -1;
    // Last level sent to the mixer. No real level is -1, so the first ApplyVolume always sends
    // one.
    int mixerVolume = -1;
};

AudioSystem::AudioSystem() {
    std::string error;
    deviceOpen_ = MixerDevice::Acquire(&error);
    if (!deviceOpen_) Log::Warning("Audio: no audio device (" + error + "); the game runs without sound");
}

AudioSystem::~AudioSystem() {
    // Channels are freed and clips let go before the device is released.
    for (auto& v : voices_) Release(*v);
    voices_.clear();
    MixerDevice::Release();
}

AudioSystem& AudioSystem::Current() {
    return Runtime::Current().GetOrCreateSubsystem<AudioSystem>();
}

AudioSystem* AudioSystem::TryCurrent() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSubsystem<AudioSystem>() : nullptr;
}

std::string AudioSystem::driverName() const {
    return deviceOpen_ ? MixerDevice::DriverName() : std::string();
}

int AudioSystem::MixerChannelCount() const {
    return MixerDevice::ChannelCount();
}

void AudioSystem::SetGroupMuted(AudioGroup group, bool muted) {
    groups_[static_cast<int>(group)].muted = muted;
    ApplyAllVolumes();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    groups_[static_cast<int>(group)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyAllVolumes();
}

void AudioSystem::SetMasterMuted(bool muted) {
    masterMuted_ = muted;
    ApplyAllVolumes();
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyAllVolumes();
}

uint64_t AudioSystem::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, AudioGroup group,
                                  Object* owner) {
    VoiceRequest r;
    r.clip = clip;
    r.volume = volume;
    r.group = group;
    r.owner = owner;
    return Start(r);
}

// Returns 0 without a clip. Otherwise the voice is listed even when the mixer cannot play it, so
// its id works for pause, time and stop.
uint64_t AudioSystem::Start(const VoiceRequest& request) {
    if (!request.clip) return 0;
    auto v = std::make_unique<Voice>();
    v->id = ++nextId_;
    v->clip = request.clip;
    v->source = request.source;
    v->hasSource = request.source != nullptr;
    v->owner = request.owner;
    v->hasOwner = request.owner != nullptr;
    v->volume = request.volume;
    v->group = request.group;
    v->loop = request.loop;
    v->main = request.main;
    v->last = Time::unscaledTimeAsDouble();
    if (deviceOpen_) {
        if (Mix_Chunk* chunk = v->clip->Chunk()) {
            v->channel = MixerDevice::TakeChannel(v->id);
            if (v->channel < 0) {
                Log::Warning("Audio: every mixer channel is busy; '" + v->clip->name() + "' plays silently");
            } else {
                ApplyVolume(*v);  // before it starts, so it never blips at full volume
                if (Mix_PlayChannel(v->channel, chunk, v->loop ? -1 : 0) < 0) {
                    Log::Warning("Audio: cannot play '" + v->clip->name() + "': " + Mix_GetError());
                    MixerDevice::FreeChannel(v->channel);
                    v->channel = -1;
                } else if (appPaused_) {
                    // The channel is held at its start until OnApplicationPause(false) resumes it.
                    Mix_Pause(v->channel);
                }
            }
        }
    }
    // Read before the move, which leaves v null.
    uint64_t id = v->id;
    voices_.push_back(std::move(v));
    return id;
}

AudioSystem::Voice* AudioSystem::Find(uint64_t id) {
    for (auto& v : voices_)
        if (v->id == id) return v.get();
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(uint64_t id) const {
    for (auto& v : voices_)
        if (v->id == id) return v.get();
    return nullptr;
}

void AudioSystem::Release(Voice& v) {
    if (v.channel >= 0) MixerDevice::FreeChannel(v.channel);
    // Makes a second Release harmless and has the volume and pause code skip this voice.
    v.channel = -1;
}

void AudioSystem::Stop(uint64_t voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const auto& v) { return v->id == voice; });
    if (it == voices_.end()) return;
    Release(**it);
    voices_.erase(it);
}

// Adds the time since the last call if the voice was running. `last` moves even when paused, so
// the paused span is never counted: paused from 10 to 15, elapsed stays as it was and the count
// goes on from 15.
void AudioSystem::Advance(Voice& v, double now) {
    if (!v.paused && !appPaused_) v.elapsed += std::max(0.0, now - v.last);
    v.last = now;
}

void AudioSystem::SetPaused(uint64_t voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    // Must come before the flag changes, because Advance judges the past span by the old state.
    // With the flag set first, the time played since the last update would be lost.
    Advance(*v, Time::unscaledTimeAsDouble());
    v->paused = paused;
    if (v->channel < 0) return;
    // Unpausing during an application pause only clears the flag; the channel resumes with the
    // application.
    if (paused)
        Mix_Pause(v->channel);
    else if (!appPaused_)
        Mix_Resume(v->channel);
}

std::vector<uint64_t> AudioSystem::VoicesOf(const AudioSource* source, bool mainOnly) const {
    std::vector<uint64_t> out;
    for (const auto& v : voices_)
        if (v->hasSource && v->source.Target() == source && (!mainOnly || v->main)) out.push_back(v->id);
    return out;
}

// Adds the time since the last bookkeeping without storing it, so const queries are current
// between updates.
double AudioSystem::Elapsed(const Voice& v) const {
    if (v.paused || appPaused_) return v.elapsed;
    return v.elapsed + std::max(0.0, Time::unscaledTimeAsDouble() - v.last);
}

bool AudioSystem::IsPlaying(uint64_t voice) const {
    const Voice* v = Find(voice);
    // Goes by the clock, so a finished one-shot reads as not playing even before Update removes
    // it. An application pause alone does not make this false.
    return v && !v->paused && (v->loop || Elapsed(*v) < v->clip->lengthAsDouble());
}

bool AudioSystem::IsPaused(uint64_t voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

double AudioSystem::TimeOf(uint64_t voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    double e = Elapsed(*v), length = v->clip->lengthAsDouble();
    // Also keeps fmod from dividing by zero.
    if (length <= 0) return 0;
    // With a 2-second clip and 5 seconds elapsed, a loop is at 1 and a plain voice stays at 2.
    return v->loop ? std::fmod(e, length) : std::min(e, length);
}

// A live source overrides the volume and group copied at Start. A source at 0.8, a one-shot scale
// of 0.5, a group at 0.5 and a master at 1 give 0.2. Voices started by Play ignore their own
// volume and use the source's alone.
float AudioSystem::EffectiveVolume(const Voice& v) const {
    float base = v.volume;
    AudioGroup group = v.group;
    bool muted = false;
    if (const AudioSource* s = v.source.Get()) {
        base = s->volume * (v.main ? 1.0f : v.volume);
        group = s->group;
        muted = s->mute;
    }
    const Group& g = groups_[static_cast<int>(group)];
    if (muted || g.muted || masterMuted_) return 0;
    return std::clamp(base, 0.0f, 1.0f) * g.volume * masterVolume_;
}

void AudioSystem::ApplyVolume(Voice& v) {
    if (v.channel < 0) return;
    int level = static_cast<int>(std::lround(EffectiveVolume(v) * MIX_MAX_VOLUME));
    // Runs for every voice each update, so unchanged levels are not sent again.
    if (level == v.mixerVolume) return;
    Mix_Volume(v.channel, level);
    v.mixerVolume = level;
}

void AudioSystem::ApplyAllVolumes() {
    for (auto& v : voices_) ApplyVolume(*v);
}

void AudioSystem::Update() {
    const double now = Time::unscaledTimeAsDouble();
    for (auto& v : voices_) {
        // Comes before the end test, which reads the stored elapsed time.
        Advance(*v, now);
        bool gone = (v->hasSource && !v->source) || (v->hasOwner && !v->owner);
        bool ended = !v->loop && v->elapsed >= v->clip->lengthAsDouble();
        if (gone || ended) Release(*v);
        if (gone || ended) v->clip.reset();  // marks it for removal
    }
    // Erasing waits until the loop is over, since removing entries inside it would invalidate the
    // iteration.
    std::erase_if(voices_, [](const auto& v) { return !v->clip; });
    // Sources expose volume, mute and group as plain fields with no setter, so this is where their
    // changes reach the mixer.
    ApplyAllVolumes();
}

void AudioSystem::OnApplicationPause(bool paused) {
    if (paused == appPaused_) return;
    const double now = Time::unscaledTimeAsDouble();
    // Done while the old flag still holds: pausing banks the time played so far, and resuming
    // discards the paused span.
    for (auto& v : voices_) Advance(*v, now);
    appPaused_ = paused;
    for (auto& v : voices_) {
        // A voice paused on its own already has its channel held, and it must stay so when the
        // application resumes.
        if (v->channel < 0 || v->paused) continue;
        if (paused)
            Mix_Pause(v->channel);
        else
            Mix_Resume(v->channel);
    }
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::Voices() const {
    std::vector<VoiceInfo> out;
    for (const auto& v : voices_) {
        VoiceInfo i;
        i.id = v->id;
        i.clip = v->clip->name();
        i.channel = v->channel;
        i.volume = EffectiveVolume(*v);
        // A voice that lost its channel may still hold an old level, so -1 is reported instead.
        i.mixerVolume = v->channel >= 0 ? v->mixerVolume : -1;
        i.loop = v->loop;
        i.paused = v->paused;
        i.time = TimeOf(v->id);
        out.push_back(std::move(i));
    }
    return out;
}

}  // namespace engine
