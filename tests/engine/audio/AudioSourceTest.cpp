// Sources playing through the real mixer on SDL's dummy driver: timing, one-shots that overlap,
// loops, group and master mutes, sources added and removed while running.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/audio/AudioTestFiles.h"

using namespace engine;

namespace {

// Gives each test an open device, a 0.2 s clip and a 1 s clip. rt is declared first, so the
// runtime exists before SetUp asks for the audio system and outlives the fixture's own clip
// pointers.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = &AudioSystem::Current();
        ASSERT_TRUE(audio->deviceOpen());
        shortClip =
            AudioClip::LoadFile(folder.Write("short.wav", test::WavBytes(22050, 1, 22050 / 5)));    // 0.2 s
        longClip = AudioClip::LoadFile(folder.Write("long.wav", test::WavBytes(22050, 1, 22050)));  // 1 s
        ASSERT_TRUE(shortClip && longClip);
    }
    // The source joins an active object before it gets its clip, so playing on enable finds
    // nothing and a test starts the sound itself.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "speaker") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip.Set(std::move(clip));
        return s;
    }
    // Returns a copy taken now, so tests call it again after each step; at() throws if no voice
    // has that index.
    AudioSystem::VoiceInfo Voice(size_t i) const { return audio->Voices().at(i); }

    Runtime rt;
    test::TempAudioFolder folder;
    AudioSystem* audio = nullptr;
    std::shared_ptr<AudioClip> shortClip, longClip;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthInRealTime) {
    EXPECT_EQ(audio->driverName(), "dummy");
    AudioSource* s = MakeSource(longClip);
    EXPECT_FALSE(s->isPlaying());  // added at run time without a clip: nothing played on enable
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(audio->VoiceCount(), 1u);
    // Kept because the voice will be gone when the channel is checked at the end.
    int channel = Voice(0).channel;
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Playing(channel), 1);  // the mixer really plays it
    // 0.5 s, then 0.3 s at time scale 0, then 0.2 s add up to the 1 s clip, where it ends.
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    Time::SetTimeScale(0);  // sounds keep real time
    rt.Advance(0.3, 0.05);
    EXPECT_NEAR(s->time(), 0.8f, 1e-4f);
    EXPECT_TRUE(s->isPlaying());
    rt.Advance(0.2, 0.05);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0u);
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAVolleyLosesNone) {
    AudioSource* gun = MakeSource(nullptr, "gun");
    // No time passes between the calls, so all three voices are live together and each needs its
    // own channel.
    for (int i = 0; i < 3; ++i) gun->PlayOneShot(shortClip);
    auto voices = audio->Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_NE(voices[0].channel, voices[1].channel);
    EXPECT_NE(voices[1].channel, voices[2].channel);
    for (const auto& v : voices) EXPECT_EQ(Mix_Playing(v.channel), 1);
    EXPECT_TRUE(gun->isPlaying());

    // A chain of explosions: more sounds at once than the mixer starts with.
    for (int i = 0; i < 150; ++i) gun->PlayOneShot(shortClip, 0.5f);
    voices = audio->Voices();
    ASSERT_EQ(voices.size(), 153u);
    for (const auto& v : voices) ASSERT_GE(v.channel, 0);
    // 3 first shots and 150 more: the mixer had to grow to at least one channel per voice.
    EXPECT_GE(audio->MixerChannelCount(), 153);
    EXPECT_EQ(Mix_Playing(-1), 153);
    EXPECT_EQ(voices.back().mixerVolume, 64);  // half the source's volume

    rt.Advance(0.25, 0.05);
    EXPECT_FALSE(gun->isPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0u);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, PlayRestartsItsOwnClipButLeavesOneShotsAlone) {
    AudioSource* s = MakeSource(longClip);
    s->Play();
    s->PlayOneShot(longClip);
    rt.Advance(0.4, 0.05);
    // At 0.4 s the source's own voice goes back to 0 and the one-shot keeps its place. After 0.7 s
    // more, the one-shot would be at 1.1 s and is over, the restarted clip only at 0.7 s.
    s->Play();
    EXPECT_EQ(audio->VoiceCount(), 2u);
    EXPECT_NEAR(s->time(), 0, 1e-6f);
    rt.Advance(0.7, 0.05);  // the one-shot ended, the restarted clip plays on
    EXPECT_EQ(audio->VoiceCount(), 1u);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopsWrapTheirTimeAndStopOnlyWhenStopped) {
    AudioSource* s = MakeSource(shortClip);
    s->loop = true;
    s->Play();
    // Five rounds of 0.2 s and 0.05 s into the sixth.
    rt.Advance(1.05, 0.05);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.05f, 1e-4f);
    EXPECT_EQ(Mix_Playing(Voice(0).channel), 1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, MutedGroupSilencesEverySourceInItIncludingLoops) {
    AudioSource* hum = MakeSource(shortClip, "hum");
    hum->loop = true;
    hum->volume = 0.5f;
    hum->Play();
    AudioSource* song = MakeSource(longClip, "song");
    song->group = AudioGroup::Music;
    song->loop = true;
    song->Play();
    hum->PlayOneShot(shortClip);
    // -1 reads a channel's volume without changing it. Indexes follow the order of starting: 0 is
    // hum's loop, 1 the song, 2 hum's one-shot.
    auto level = [&](size_t i) { return Mix_Volume(Voice(i).channel, -1); };
    // Full volume is 128 in SDL_mixer, so hum's 0.5 gives 64, for its one-shot too.
    EXPECT_EQ(level(0), 64);
    EXPECT_EQ(level(1), 128);
    EXPECT_EQ(level(2), 64);

    audio->SetGroupMuted(AudioGroup::Effects, true);
    EXPECT_EQ(level(0), 0);  // at once, not next frame
    EXPECT_EQ(level(2), 0);
    EXPECT_EQ(level(1), 128);
    EXPECT_TRUE(hum->isPlaying());  // muted, not stopped
    hum->PlayOneShot(shortClip);    // sounds started while muted are silent too
    EXPECT_EQ(level(3), 0);
    // Both one-shots end within the 0.5 s, which leaves hum at 0 and the song still at 1.
    rt.Advance(0.5, 0.05);
    EXPECT_TRUE(hum->isPlaying());
    audio->SetGroupMuted(AudioGroup::Effects, false);
    EXPECT_EQ(level(0), 64);

    audio->SetGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_EQ(level(1), 32);
    audio->SetMasterMuted(true);
    EXPECT_EQ(level(0), 0);
    EXPECT_EQ(level(1), 0);
    audio->SetMasterMuted(false);
    // Lifting the master mute brings back the group's 0.25 (32 of 128), not full volume.
    EXPECT_EQ(level(1), 32);
}

TEST_F(AudioSourceTest, SourceVolumeAndMuteApplyOnTheNextFrame) {
    AudioSource* s = MakeSource(longClip);
    s->Play();
    s->mute = true;
    // A source's mute and volume are plain fields that count when a frame runs; group settings
    // reach the mixer at the call.
    rt.Tick(0.02);
    EXPECT_EQ(Voice(0).mixerVolume, 0);
    EXPECT_FLOAT_EQ(Voice(0).volume, 0);
    s->mute = false;
    s->volume = 0.75f;
    rt.Tick(0.02);
    EXPECT_EQ(Mix_Volume(Voice(0).channel, -1), 96);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
    AudioSource* s = MakeSource(longClip);
    s->Play();
    rt.Advance(0.2, 0.05);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Mix_Paused(Voice(0).channel), 1);
    // Twice the clip's length: a voice that went on counting would have ended here.
    rt.Advance(2, 0.05);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    s->UnPause();
    rt.Advance(0.3, 0.05);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ApplicationPauseHoldsEverySound) {
    AudioSource* s = MakeSource(longClip);
    s->Play();
    rt.Advance(0.2, 0.05);
    // The source itself is not paused; its voice is held from outside, and the 1 s below does not
    // count towards its time.
    rt.ApplicationPause(true);
    rt.Advance(1, 0.05);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    EXPECT_EQ(Mix_Paused(Voice(0).channel), 1);
    rt.ApplicationPause(false);
    EXPECT_EQ(Mix_Paused(Voice(0).channel), 0);
    rt.Advance(0.1, 0.05);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, DestroyingOrDisablingASourceStopsItsSounds) {
    AudioSource* a = MakeSource(longClip, "a");
    AudioSource* b = MakeSource(longClip, "b");
    a->Play();
    a->PlayOneShot(longClip);
    b->loop = true;
    b->Play();
    int channel = Voice(0).channel;
    Object::Destroy(a->gameObject());
    // The tick lets the destruction take effect; SetActive(false) further down works at once.
    rt.Tick(0.02);
    EXPECT_EQ(audio->VoiceCount(), 1u);
    EXPECT_EQ(Mix_Playing(channel), 0);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
    GameObject* go = GameObject::Create("radio");
    // Inactive while it is set up, so the clip and loop are in place before activation, unlike in
    // MakeSource.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip.Set(longClip);
    s->loop = true;
    EXPECT_EQ(audio->VoiceCount(), 0u);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // The start above came from the flag's default; with it off, a second activation stays silent.
    s->playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, FireAndForgetOneShotsDieWithTheirOwner) {
    GameObject* owner = GameObject::Create("owner");
    audio->PlayOneShot(longClip, 1, AudioGroup::Effects, owner);
    // No owner is passed here, so this voice is the one left after the destroy, at 0.5 of 128.
    AudioSource::PlayClipAtPoint(longClip, {3, 4, 0}, 0.5f);
    EXPECT_EQ(audio->VoiceCount(), 2u);
    Object::Destroy(owner);
    rt.Tick(0.02);
    ASSERT_EQ(audio->VoiceCount(), 1u);
    EXPECT_EQ(Voice(0).mixerVolume, 64);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    CaptureLog log;
    AudioSource* s = MakeSource(nullptr);
    s->Play();
    // With no key, the warning stops after "no clip to play"; with a key that fails to load, it
    // names the key as well.
    s->clip.key = "sfx/DoesNotExist";
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("AudioSource on 'speaker': no clip to play"));
    EXPECT_TRUE(log.Contains("AudioSource on 'speaker': no clip to play ('sfx/DoesNotExist' did not load)"));
}

}  // namespace
