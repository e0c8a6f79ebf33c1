// A machine without sound: the game runs on, silently, and sources still keep time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/audio/AudioTestFiles.h"

using namespace engine;

namespace {

// Points SDL at a driver that does not exist for the test's lifetime.
class NoAudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv's pointer may go stale once setenv runs, so the value is copied first.
        const char* old = std::getenv("SDL_AUDIODRIVER");
        saved = old ? old : "";
        // Tells an unset variable from an empty one, so that TearDown can unset it again.
        hadValue = old != nullptr;
        setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    }
    void TearDown() override {
        if (hadValue)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::string saved;
    bool hadValue = false;
};

TEST_F(NoAudioDevice, SourcesKeepTimeSilentlyAndTheProblemIsLoggedOnce) {
    CaptureLog log;
    test::TempAudioFolder folder;
    Runtime rt;
    auto clip = AudioClip::LoadFile(folder.Write("beep.wav", test::WavBytes(22050, 1, 22050 / 2)));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // The length came from the header; samples need an open device, so there are none.
    EXPECT_EQ(clip->Chunk(), nullptr);

    AudioSource* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip.Set(clip);
    s->Play();
    s->PlayOneShot(clip);
    AudioSystem& audio = AudioSystem::Current();
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(audio.driverName(), "");
    ASSERT_EQ(audio.VoiceCount(), 2u);
    // -1 means no mixer channel: the voice exists for timing only.
    EXPECT_EQ(audio.Voices()[0].channel, -1);
    EXPECT_TRUE(s->isPlaying());
    // 0.3 s of the 0.5 s clip; the 0.25 s further down takes both voices past the end.
    rt.Advance(0.3, 0.05);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    audio.SetGroupMuted(AudioGroup::Effects, true);
    // Mutes still reach a voice's computed volume without a mixer.
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0);
    rt.Advance(0.25, 0.05);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.VoiceCount(), 0u);

    size_t warnings = 0;
    for (const auto& line : log.lines())
        if (line.text.rfind("Audio: no audio device (", 0) == 0) ++warnings;
    // Chunk, Play and PlayOneShot each had need of the device, yet one warning is all they may
    // leave.
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(log.ContainsSubstring("no_such_sound_card")) << "the reason names the driver";
}

}  // namespace
