// The audio manager over the real audio system (dummy driver) and the shipped sound table.
#include "game/Core/Managers/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/game/GameTestSupport.h"

using Core::Data::AudioName;
using Core::Data::MusicName;
using Core::Managers::AudioManager;
using engine::AudioSource;
using engine::GameObject;

namespace {

// Each test starts with one manager built by Make and drives it through its public calls, with
// rt.Tick moving time between them. Results are read from the sources the manager holds and from
// the voices the audio system reports for them, so a call the manager drops shows up as a missing
// voice. AudioManagerMusicTest builds on the same setup and adds a track that is already playing.
class AudioManagerTest : public game_test::GameTest {
protected:
    void SetUp() override { audio = Make(); }

    // As a scene builds it: the fields are set before the object wakes.
    AudioManager* Make() {
        GameObject* go = GameObject::Create("AudioManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<AudioManager>();
        auto* music = GameObject::Create("Music", go->transform())->AddComponent<AudioSource>();
        auto* sfx = GameObject::Create("Sfx", go->transform())->AddComponent<AudioSource>();
        // Neither source starts by itself on waking, so the voices counted later come from the
        // calls under test.
        music->playOnAwake = sfx->playOnAwake = false;
        music->group = engine::AudioGroup::Music;
        manager->musicSource = music;
        manager->sfxSource = sfx;
        go->SetActive(true);
        return manager;
    }
    size_t SfxVoices() { return engine::AudioSystem::Current().VoicesOf(audio->sfxSource.Get()).size(); }
    // Returns -1 when the loop has no voice, which keeps "not playing" apart from a muted voice
    // that still runs at volume 0.
    float LoopVolume(AudioName name) {
        auto voices = engine::AudioSystem::Current().VoicesOf(audio->LoopingSource(name));
        if (voices.empty()) return -1;
        for (const auto& v : engine::AudioSystem::Current().Voices())
            if (v.id == voices[0]) return v.volume;
        return -1;
    }
    // Counts only the sources on the manager's own object. The music and effect sources sit on
    // child objects, so the count is 0 until a loop starts.
    size_t LoopingSources() { return audio->gameObject()->GetComponents<AudioSource>().size(); }

    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, WakesWithTheStoredSwitchesAndLoopsOnlyTheMusic) {
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_TRUE(audio->musicSource->loop);
    EXPECT_FALSE(audio->sfxSource->loop);
    EXPECT_FALSE(audio->IsMusicMuted());
    EXPECT_TRUE(audio->gameObject()->scene()->isPersistent());
    ASSERT_NE(audio->GetSFX(AudioName::Larsersword1), nullptr);
    ASSERT_NE(audio->GetMusic(MusicName::UwUFunk), nullptr);
}

TEST_F(AudioManagerTest, TheSameEffectWithinATenthOfASecondIsDropped) {
    struct Case {
        double gap;
        float timeScale;
        size_t voices;
    };
    const Case cases[] = {{0.05, 1, 1}, {0.15, 1, 2}, {0.15, 0, 2}};  // real time counts, also when paused
    for (const Case& c : cases) {
        rt.Tick(1.0);  // every earlier voice has ended
        engine::Time::SetTimeScale(c.timeScale);
        audio->PlaySFX(AudioName::Hit, 1);
        rt.Tick(c.gap);
        audio->PlaySFX(AudioName::Hit, 1);
        EXPECT_EQ(SfxVoices(), c.voices) << c.gap << " s at time scale " << c.timeScale;
        engine::Time::SetTimeScale(1);
    }
    // Lets the last case's voices end and its gap run out, so the count below covers just the two
    // new effects. Both must sound, because the gap is kept per effect and not for all effects
    // together.
    rt.Tick(1.0);
    audio->PlaySFX(AudioName::Hit, 1);
    audio->PlaySFX(AudioName::Pistol, 1);  // another effect in the same frame
    EXPECT_EQ(SfxVoices(), 2u);
}

TEST_F(AudioManagerTest, MutedEffectsPlayAndRecordNothing) {
    audio->ToggleSFX();
    audio->PlaySFX(AudioName::Hit, 1);
    audio->PlayLoopingSFX(AudioName::Missile, 0.5f);
    EXPECT_EQ(SfxVoices(), 0u);
    EXPECT_EQ(audio->LoopingSource(AudioName::Missile), nullptr);
    audio->ToggleSFX();
    audio->PlaySFX(AudioName::Hit, 1);  // nothing was recorded while muted: no gap to wait for
    EXPECT_EQ(SfxVoices(), 1u);
}

TEST_F(AudioManagerTest, ALoopingEffectRunsOnceUntilStopped) {
    audio->PlayLoopingSFX(AudioName::Missile, 0.5f);
    // A second request for a running loop must keep the one source, or a single StopSFX would
    // leave a copy sounding.
    audio->PlayLoopingSFX(AudioName::Missile, 0.5f);
    ASSERT_NE(audio->LoopingSource(AudioName::Missile), nullptr);
    EXPECT_EQ(LoopingSources(), 1u);
    EXPECT_TRUE(audio->LoopingSource(AudioName::Missile)->loop);
    EXPECT_TRUE(audio->LoopingSource(AudioName::Missile)->isPlaying());
    EXPECT_FLOAT_EQ(audio->LoopingSource(AudioName::Missile)->volume, 0.5f);
    audio->PlayLoopingSFX(AudioName::Gravity, 0.2f);
    EXPECT_EQ(LoopingSources(), 2u);
    audio->StopSFX(AudioName::Missile);
    // The stopped source is checked after a frame has passed, not straight after StopSFX.
    rt.Tick(0.02);
    EXPECT_EQ(audio->LoopingSource(AudioName::Missile), nullptr);
    EXPECT_EQ(LoopingSources(), 1u);
    // A loop must be able to start again after a stop; a leftover entry for the old source would
    // fail here.
    audio->PlayLoopingSFX(AudioName::Missile, 0.5f);
    EXPECT_TRUE(audio->LoopingSource(AudioName::Missile)->isPlaying());
}

TEST_F(AudioManagerTest, MutingEffectsSilencesRunningLoopsUntilUnmuted) {
    audio->PlayLoopingSFX(AudioName::Missile, 0.5f);
    EXPECT_GT(LoopVolume(AudioName::Missile), 0);
    audio->ToggleSFX();
    EXPECT_TRUE(audio->LoopingSource(AudioName::Missile)->mute);
    // Exactly 0 and not -1: muting keeps the voice running silently, so unmuting can bring it back
    // without a new PlayLoopingSFX.
    EXPECT_EQ(LoopVolume(AudioName::Missile), 0);
    audio->ToggleSFX();
    EXPECT_FALSE(audio->LoopingSource(AudioName::Missile)->mute);
    EXPECT_GT(LoopVolume(AudioName::Missile), 0);
}

TEST_F(AudioManagerTest, SwitchesAreSavedAtOnceAndReadByTheNextLaunch) {
    audio->ToggleMusic();
    EXPECT_TRUE(audio->musicSource->mute);
    // The toggle itself must write to the store; nothing else in the test saves.
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("MusicMute"), 1);
    EXPECT_EQ(store->GetInt("SFXMute"), 0);
    audio->ToggleMusic();
    EXPECT_FALSE(audio->IsMusicMuted());
    EXPECT_EQ(store->GetInt("MusicMute"), 0);
    audio->ToggleSFX();
    store.Reopen();
    EXPECT_EQ(store->GetInt("SFXMute"), 1);
    // The old manager has to be gone before Make runs again, since a second manager removes itself
    // while the first is still the instance.
    engine::Object::Destroy(audio->gameObject());
    rt.Tick(0.02);
    audio = Make();
    EXPECT_TRUE(audio->IsSFXMuted());
    EXPECT_TRUE(audio->sfxSource->mute);
    EXPECT_FALSE(audio->musicSource->mute);
}

class AudioManagerMusicTest : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        music = audio->musicSource.Get();
        music->clip = engine::AssetRef<engine::AudioClip>("sfx/Boom");  // some earlier track
        // With a start volume other than 1, a fade that ended at full volume instead of the
        // earlier one would be caught.
        music->volume = 0.8f;
        music->Play();
        funk = audio->GetMusic(MusicName::UwUFunk);
    }
    // Runs whole 0.02 s frames, 25 of them for 0.5 s. The small margin absorbs rounding in the
    // summed steps, which could otherwise add one more frame.
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) rt.Tick(0.02);
    }
    AudioSource* music = nullptr;
    std::shared_ptr<engine::AudioClip> funk;
};

TEST_F(AudioManagerMusicTest, AFadeGoesDownSwapsAndComesBackToTheSameVolume) {
    audio->PlayMusic(MusicName::UwUFunk, 1);
    Frames(0.5);
    EXPECT_NEAR(music->volume, 0.4f, 0.05f);
    EXPECT_NE(music->clip.Get(), funk);
    Frames(0.6);
    EXPECT_EQ(music->clip.Get(), funk);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->volume, 0.2f);
    Frames(1.0);
    EXPECT_FALSE(audio->IsFading());
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

// At 0.8 s the first fade has brought the volume down to about 0.16. The fade that replaces it
// must still return to 0.8, not to the volume it found.
TEST_F(AudioManagerMusicTest, APlayDuringAFadeDoesNotLeaveTheMusicQuieter) {
    audio->PlayMusic(MusicName::UwUFunk, 1);
    Frames(0.5);
    audio->PlayMusic(MusicName::UwUFunk, 1);  // same track on its way: nothing new
    Frames(0.3);
    // Another table maps the track to another clip: the running fade is replaced, same target volume.
    auto other = std::make_shared<Core::Data::AudioData>(*audio->audioConfig.Get());
    other->MusicList[0].clip = engine::AssetRef<engine::AudioClip>("sfx/Nuclear");
    audio->audioConfig.Set(other);
    audio->PlayMusic(MusicName::UwUFunk, 1);
    Frames(3);
    EXPECT_FALSE(audio->IsFading());
    EXPECT_EQ(music->clip.Get(), other->GetMusic(MusicName::UwUFunk));
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

TEST_F(AudioManagerMusicTest, ZeroDurationSwitchesAtOnceAndTheSameTrackDoesNothing) {
    audio->PlayMusic(MusicName::UwUFunk, 0);
    EXPECT_EQ(music->clip.Get(), funk);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_FALSE(audio->IsFading());
    // A volume no fade would end on: if the repeated request started anything, it would not stay
    // at 0.5.
    music->volume = 0.5f;
    audio->PlayMusic(MusicName::UwUFunk, 1);  // already on the source
    EXPECT_FALSE(audio->IsFading());
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
}

TEST_F(AudioManagerMusicTest, MutedMusicStartsNoTrackAndAFadeRunsWhilePaused) {
    audio->ToggleMusic();
    audio->PlayMusic(MusicName::UwUFunk, 1);
    EXPECT_FALSE(audio->IsFading());
    // The request made while muted must not count as the current track, or the same request below
    // would be ignored.
    audio->ToggleMusic();
    engine::Time::SetTimeScale(0);
    audio->PlayMusic(MusicName::UwUFunk, 0.5f);
    // Two halves of 0.5 s take 1 s, so 1.2 s is enough only if the fade follows real time while
    // the time scale is 0.
    Frames(1.2);
    EXPECT_FALSE(audio->IsFading());
    EXPECT_EQ(music->clip.Get(), funk);
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
    AudioManager* second = Make();
    // The reference is taken before the tick, while the second object still exists; afterwards it
    // tests false and the raw pointer must not be used.
    engine::Ref<GameObject> secondObject = second->gameObject();
    rt.Tick(0.02);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

}  // namespace
