// Music boxes share one dance period: the first hit starts the music and the dance, a second box
// does nothing meanwhile, a removed playing box hands the music to another without a new start,
// and the dance ends with exactly one stop when the last box goes or the music is stopped.
#include "game/Gameplay/Props/MusicBox.h"

#include "game/Gameplay/Roles/BeatDetector.h"
#include "tests/game/Gameplay/Props/ModePropsWorld.h"

namespace game_test {

TY_REGISTER(DanceEventCounter) {
    type.Base<engine::Behaviour>();
}

}  // namespace game_test

namespace {

using Gameplay::Props::MusicBox;
using Gameplay::Roles::BeatDetector;
using Gameplay::Roles::RoleManager;

class MusicBoxTest : public game_test::ModePropsWorld {
protected:
    void SetUp() override { Ground(-1); }
    MusicBox* Box(float x) { return Item("Props/MusicBox", {x, -0.6f})->GetComponent<MusicBox>(); }
    static int Playing(const std::vector<MusicBox*>& boxes) {
        int n = 0;
        for (MusicBox* b : boxes) n += b->IsThisPlaying() ? 1 : 0;
        return n;
    }
    void ExpectSilence() {
        EXPECT_FALSE(MusicBox::IsPlaying());
        EXPECT_FALSE(MusicBox::DanceActive());
        EXPECT_FALSE(RoleManager::Instance().DanceOn());
        EXPECT_EQ(MusicBox::GetCurrentBeatDetector(), nullptr);
        EXPECT_EQ(BeatDetector::Current(), nullptr);
    }
};

TEST_F(MusicBoxTest, AHitStartsTheDanceAndASecondBoxWaits) {
    ExpectSilence();
    // Landing on the ground is the first box's first hit.
    MusicBox* a = Box(-3);
    Seconds(0.5);
    EXPECT_TRUE(a->IsThisPlaying());
    EXPECT_TRUE(MusicBox::IsPlaying());
    EXPECT_TRUE(RoleManager::Instance().DanceOn());
    EXPECT_EQ(events->started, 1);
    ASSERT_NE(MusicBox::GetCurrentBeatDetector(), nullptr);
    EXPECT_EQ(MusicBox::GetCurrentBeatDetector(), a->GetComponent<BeatDetector>());
    EXPECT_FLOAT_EQ(MusicBox::GetCurrentBeatDetector()->GetBPM(), 120);
    EXPECT_TRUE(MusicBox::GetCurrentBeatDetector()->IsRunning());
    EXPECT_EQ(ClipsOf(a->audioSource.Get()), (std::vector<std::string>{"UwUFunk"}));
    EXPECT_TRUE(a->musicEffect->gameObject()->activeSelf());
    // A second box landing, then hit by a crate, changes nothing.
    MusicBox* b = Box(3);
    Seconds(0.5);
    Item("Props/Crate", {3, 1.5f});
    Seconds(1);
    EXPECT_FALSE(b->IsThisPlaying());
    EXPECT_FALSE(b->musicEffect->gameObject()->activeSelf());
    EXPECT_EQ(events->started, 1);
    EXPECT_EQ(MusicBox::CurrentPlayingBox(), a);
    a->StopMusic();
    EXPECT_EQ(events->stopped, 1);
    ExpectSilence();
}

// Removing the playing box hands over (no events) until none is left: then one stop, whether the
// boxes go one by one, all in one frame, or the music is stopped while two play.
TEST_F(MusicBoxTest, HandOverKeepsTheDanceAndTheLastBoxEndsItOnce) {
    enum class Ending { OneByOne, AllAtOnce, StopMusicWhileTwoPlay };
    for (Ending ending : {Ending::OneByOne, Ending::AllAtOnce, Ending::StopMusicWhileTwoPlay}) {
        events->started = events->stopped = 0;
        std::vector<MusicBox*> boxes{Box(-4), Box(0), Box(4)};
        Seconds(0.4);  // one of them starts as they land
        ASSERT_EQ(events->started, 1);
        ASSERT_EQ(Playing(boxes), 1);
        if (ending == Ending::OneByOne) {
            for (int left = 3; left > 0; --left) {
                MusicBox* playing = MusicBox::CurrentPlayingBox();
                ASSERT_NE(playing, nullptr);
                std::erase(boxes, playing);
                engine::Object::Destroy(playing->gameObject());
                Seconds(0.1);
                EXPECT_EQ(events->stopped, left == 1 ? 1 : 0) << left;
                if (left > 1) {
                    EXPECT_EQ(Playing(boxes), 1) << "a remaining box took over";
                    EXPECT_TRUE(RoleManager::Instance().DanceOn());
                    EXPECT_NE(MusicBox::GetCurrentBeatDetector(), nullptr);
                }
            }
        } else if (ending == Ending::AllAtOnce) {
            for (MusicBox* b : boxes) engine::Object::Destroy(b->gameObject());
            Seconds(0.1);
        } else {
            for (MusicBox* b : boxes) b->StartMusic();
            EXPECT_EQ(Playing(boxes), 3);
            boxes[1]->StopMusic();
            EXPECT_EQ(Playing(boxes), 0) << "no music outlives the dance";
            for (MusicBox* b : boxes) engine::Object::Destroy(b->gameObject());
            Seconds(0.1);
        }
        EXPECT_EQ(events->started, 1);
        EXPECT_EQ(events->stopped, 1);
        ExpectSilence();
    }
}

// The box's music is in the music group: the music switch silences it, the effects switch not.
TEST_F(MusicBoxTest, TheMusicSwitchMutesTheBoxOwnMusic) {
    MusicBox* box = Box(0);
    Seconds(0.4);
    ASSERT_TRUE(box->IsThisPlaying());
    ASSERT_EQ(VolumesOf(box->audioSource.Get()).size(), 1u);
    EXPECT_FLOAT_EQ(VolumesOf(box->audioSource.Get())[0], MusicBox::kMusicVolume);
    audio->ToggleSFX();
    Seconds(0.1);
    EXPECT_FLOAT_EQ(VolumesOf(box->audioSource.Get())[0], MusicBox::kMusicVolume);
    audio->ToggleMusic();
    Seconds(0.1);
    EXPECT_FLOAT_EQ(VolumesOf(box->audioSource.Get())[0], 0);
    audio->ToggleMusic();
    Seconds(0.1);
    EXPECT_FLOAT_EQ(VolumesOf(box->audioSource.Get())[0], MusicBox::kMusicVolume);
    box->StopMusic();
}

}  // namespace
