#pragma once
// AudioSystem: the audio phase of the frame loop and the owner of every playing sound ("voice").
// It opens the mixer when first used; when that fails (no sound card, no driver) it logs once and
// carries on silently. Either way every voice is timed by the engine's real-time clock, so
// isPlaying and time read the same with the dummy driver, a real device or none: sounds keep
// time in real seconds whatever the time scale.
//
// Each voice gets a mixer channel of its own (64 at first, doubling when all are busy), so a
// volley of one-shots loses none. Every voice's volume is its own volume times its group's and
// the master volume, or zero when its source, its group or the master is muted; looping sounds
// keep running while muted and are heard again when unmuted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem final : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The audio system of the current runtime (created, and the device opened, on first use).
    static AudioSystem& Current();
    static AudioSystem* TryCurrent();

    // True when a device is open; false when running silently.
    bool deviceOpen() const { return deviceOpen_; }
    std::string driverName() const;

    void SetGroupMuted(AudioGroup group, bool muted);
    bool IsGroupMuted(AudioGroup group) const { return groups_[static_cast<int>(group)].muted; }
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const { return groups_[static_cast<int>(group)].volume; }
    void SetMasterMuted(bool muted);
    bool masterMuted() const { return masterMuted_; }
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // A one-shot that belongs to no source: plays to its end unless `owner` (if given) is destroyed
    // first. Returns the voice id (0 when there is no clip).
    uint64_t PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1,
                         AudioGroup group = AudioGroup::Effects, Object* owner = nullptr);

    // --- voices (AudioSource uses these) ---
    struct VoiceRequest {
        std::shared_ptr<AudioClip> clip;
        AudioSource* source = nullptr;  // volume, mute and group then follow the source
        Object* owner = nullptr;
        float volume = 1;  // a one-shot's scale of its source's volume, or its own volume
        AudioGroup group = AudioGroup::Effects;
        bool loop = false;
        bool main = false;  // the source's Play() voice (one-shots are not)
    };
    uint64_t Start(const VoiceRequest& request);
    void Stop(uint64_t voice);
    void SetPaused(uint64_t voice, bool paused);
    // Every voice of a source (main = true: only its Play() voice).
    std::vector<uint64_t> VoicesOf(const AudioSource* source, bool mainOnly = false) const;
    bool IsPlaying(uint64_t voice) const;  // exists, not paused, not past its end
    bool IsPaused(uint64_t voice) const;
    double TimeOf(uint64_t voice) const;  // seconds into the clip (wraps for loops)

    // What is playing, for tests and the debug overlay.
    struct VoiceInfo {
        uint64_t id = 0;
        std::string clip;
        int channel = -1;      // -1 when silent
        float volume = 0;      // effective 0..1
        int mixerVolume = -1;  // what the mixer channel was set to (0..128), -1 without a channel
        bool loop = false;
        bool paused = false;
        double time = 0;
    };
    std::vector<VoiceInfo> Voices() const;
    size_t VoiceCount() const { return voices_.size(); }
    int MixerChannelCount() const;

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Voice;
    Voice* Find(uint64_t id);
    const Voice* Find(uint64_t id) const;
    double Elapsed(const Voice& v) const;
    float EffectiveVolume(const Voice& v) const;
    void ApplyVolume(Voice& v);
    void ApplyAllVolumes();
    void Advance(Voice& v, double now);
    void Release(Voice& v);

    std::vector<std::unique_ptr<Voice>> voices_;
    struct Group {
        bool muted = false;
        float volume = 1;
    };
    Group groups_[kAudioGroupCount];
    bool masterMuted_ = false;
    float masterVolume_ = 1;
    bool deviceOpen_ = false;
    bool appPaused_ = false;
    uint64_t nextId_ = 0;
};

}  // namespace engine
