// The beat of the music box and the dance on it: beats counted from the music's start in game time
// at the box's tempo, reported once each; the fourteen-step cycle read off the beat count, so
// dancers that join late dance the same step; and the moves of known steps.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/Gameplay/Props/MusicBox.h"
#include "game/Gameplay/Roles/BeatDetector.h"
#include "game/Gameplay/Roles/DancingState.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Roles/RoleStateMachine.h"
#include "tests/game/Gameplay/Props/ModePropsWorld.h"

namespace {

using Gameplay::Props::MusicBox;
using Gameplay::Roles::BeatDetector;
using Gameplay::Roles::DancingState;

class DanceBeatTest : public game_test::ModePropsWorld {
protected:
    void SetUp() override { Ground(-1); }
    // A music box that starts as it lands; the clock then stands at its start.
    BeatDetector* PlayingDetector() {
        auto* box = Item("Props/MusicBox", {0, -0.6f})->GetComponent<MusicBox>();
        for (int i = 0; i < 50 && !box->IsThisPlaying(); ++i) rt.Advance(0.02, 0.02);
        EXPECT_TRUE(box->IsThisPlaying());
        return MusicBox::GetCurrentBeatDetector();
    }
    static Gameplay::Roles::RoleAIBehavior* AI(Role* role) {
        return role->GetComponent<Gameplay::Roles::RoleAIBehavior>();
    }
    // Runs until the game clock is `at` seconds past the music's start.
    void RunTo(BeatDetector* d, double at) {
        while (engine::Time::timeAsDouble() - d->StartMusicTime() < at - 1e-6) rt.Advance(0.02, 0.02);
    }
};

TEST_F(DanceBeatTest, BeatsAreCountedFromTheMusicStartAtTheBoxTempo) {
    BeatDetector* d = PlayingDetector();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->GetBeatInterval(), 0.5f);
    struct Case {
        double at;
        int count;
        float progress;
    } cases[] = {{0.1, 0, 0.2f}, {0.26, 0, 0.52f}, {0.5, 1, 0},
                 {1.3, 2, 0.6f}, {7.0, 14, 0},     {10.24, 20, 0.48f}};
    for (const Case& c : cases) {
        RunTo(d, c.at);
        double e = engine::Time::timeAsDouble() - d->StartMusicTime();
        EXPECT_EQ(d->GetBeatCount(), static_cast<int>(std::floor(e / 0.5))) << c.at;
        EXPECT_EQ(d->GetBeatCount(), c.count) << c.at;
        EXPECT_NEAR(d->GetBeatProgress(), c.progress, 0.05f) << c.at;
    }
    // A tempo of 0 or less is ignored.
    for (float bad : {0.0f, -5.0f}) {
        d->SetBPM(bad);
        EXPECT_FLOAT_EQ(d->GetBPM(), 120);
        EXPECT_FLOAT_EQ(d->GetBeatInterval(), 0.5f);
        EXPECT_TRUE(d->IsRunning());
    }
    d->bpm = 0;
    d->Initialize();
    EXPECT_FALSE(d->IsInitialized());
    EXPECT_EQ(d->GetBeatCount(), 0);
}

TEST_F(DanceBeatTest, IsOnBeatAnswersOncePerBeat) {
    BeatDetector* d = PlayingDetector();
    int yes = 0;
    for (int i = 0; i < 100; ++i) {  // 2 s: beats 0, 1, 2, 3
        for (int ask = 0; ask < 3; ++ask) yes += d->IsOnBeat() ? 1 : 0;
        rt.Advance(0.02, 0.02);
    }
    EXPECT_EQ(yes, 4);
    d->StopBeatDetection();
    EXPECT_FALSE(d->IsOnBeat());
    EXPECT_EQ(d->GetBeatCount(), 0);
    EXPECT_FLOAT_EQ(d->GetBeatProgress(), 0);
}

// Every dancer shows the step of the current beat (beat mod 14), whenever it joined; without a
// detector a dancer holds step 0.
TEST_F(DanceBeatTest, DancersFollowTheBeatCountWheneverTheyJoined) {
    Role* early = Spawn("Roles/PlayerBlue", {-3, 0});
    Role* late = Spawn("Roles/PlayerRed", {3, 0});
    Seconds(2.5);
    DancingState lone(early, AI(early));
    lone.OnEnter();
    EXPECT_EQ(lone.CurrentDanceStep(), 0) << "no music yet";
    EXPECT_EQ(lone.LastBeatCount(), -1);
    BeatDetector* d = PlayingDetector();
    DancingState first(early, AI(early));
    first.OnEnter();
    struct Case {
        double at;
        int step;
    } cases[] = {{0.1, 0}, {0.6, 1}, {3.3, 6}, {7.1, 0}, {10.1, 6}, {13.4, 12}};
    for (const Case& c : cases) {
        RunTo(d, c.at);
        first.OnUpdate();
        EXPECT_EQ(first.CurrentDanceStep(), c.step) << c.at;
        DancingState joiner(late, AI(late));
        joiner.OnEnter();
        EXPECT_EQ(joiner.CurrentDanceStep(), c.step) << "late joiner at " << c.at;
    }
    first.OnExit();
    EXPECT_FLOAT_EQ(early->BodySwingAngle(), 0);
}

// The moves of known steps at known points of the beat: arm targets (none: hanging free) and the
// balance values each step sets.
TEST_F(DanceBeatTest, TheMovesOfTheCycle) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 0});
    DancingState dance(role, AI(role));
    const float h = 45;
    struct Case {
        int step;
        float p;
        std::optional<float> left, right, body, leftLeg;
    } cases[] = {
        {0, 0.25f, 90 + h, 90 + h, {}, {}},     // hands up, at the top of the swing
        {1, 0.75f, 90 - h, 90 + h, {}, {}},     // hands swing apart
        {4, 0.25f, -90 + h, -90 - h, {}, {}},   // hands swing, to the other side
        {6, 0.5f, {}, {}, {}, {}},              // rest: nothing driven
        {7, 0.5f, 90, 90, 0, {}},               // spin left, half way round
        {9, 0.25f, {}, {}, 15, {}},             // body sway
        {10, 0.25f, {}, {}, 0, 23},             // legs alternate
        {12, 0, 45, 135, {}, {}},               // hands cross
        {13, 0.25f, 0.3f * h, 0.3f * h, 3, 0},  // natural dangle
        {14, 0.25f, 90 + h, 90 + h, {}, {}},    // the cycle wraps
    };
    for (const Case& c : cases) {
        DancingState::Move m = dance.MoveOf(c.step, c.p);
        auto expect = [&](const std::optional<float>& got, const std::optional<float>& want,
                          const char* what) {
            ASSERT_EQ(got.has_value(), want.has_value()) << "step " << c.step << " " << what;
            if (want) {
                EXPECT_NEAR(*got, *want, 1e-3f) << "step " << c.step << " " << what;
            }
        };
        expect(m.leftArm, c.left, "left arm");
        expect(m.rightArm, c.right, "right arm");
        expect(m.balance.bodyAngle, c.body, "body");
        expect(m.balance.leftLegAngle, c.leftLeg, "left leg");
    }
}

// With the music box playing, every character's AI dances in step with the others, including one
// that arrives during the music; when the last box goes they all stop, back to rest.
TEST_F(DanceBeatTest, CharactersDanceWhileTheMusicPlaysAndStopWithIt) {
    std::vector<Role*> dancers{Spawn("Roles/PlayerBlue", {-4, 0}), Spawn("Roles/EnemyGreen", {4, 0})};
    Seconds(2.5);
    BeatDetector* d = PlayingDetector();
    Seconds(1.3);
    dancers.push_back(Spawn("Roles/PlayerRed", {-8, 0}));
    Seconds(3);
    std::vector<int> steps;
    for (Role* r : dancers) {
        Gameplay::Roles::RoleAIBehavior* ai = AI(r);
        ASSERT_EQ(ai->CurrentState(), Gameplay::Roles::RoleState::Dancing) << r->gameObject()->name;
        auto* dance = static_cast<DancingState*>(ai->StateMachine()->GetCurrentState());
        steps.push_back(dance->CurrentDanceStep());
    }
    EXPECT_EQ(steps, std::vector<int>(3, d->GetBeatCount() % 14)) << "all on the same step";
    engine::Object::Destroy(MusicBox::CurrentPlayingBox()->gameObject());
    Seconds(0.2);
    for (Role* r : dancers) {
        EXPECT_NE(AI(r)->CurrentState(), Gameplay::Roles::RoleState::Dancing) << r->gameObject()->name;
        // Back at rest (an enemy's own idle sway takes over its body at once).
        if (r->roleType == Gameplay::Roles::ROLE_TYPE::PLAYER) {
            EXPECT_FLOAT_EQ(r->BodySwingAngle(), 0) << r->gameObject()->name;
        }
    }
}

// Two whole cycles of moves (arms behind the back, full spins) leave a dancer on its spot, its
// shoulders turning freely while it dances and held by their limits again afterwards; also one
// dropped in during the music, which joins as it lands.
TEST_F(DanceBeatTest, ADancerStaysOnItsSpotAndGetsItsShouldersBack) {
    for (bool droppedInDuringTheMusic : {false, true}) {
        Role* role = nullptr;
        if (!droppedInDuringTheMusic) {
            role = Spawn("Roles/PlayerBlue", {0, 0});
            Seconds(2.5);
        }
        BeatDetector* d = PlayingDetector();
        if (droppedInDuringTheMusic) role = Spawn("Roles/PlayerRed", {0, 4});
        Seconds(droppedInDuringTheMusic ? 3 : 0.6);  // landed; the AI's next decision takes up the dance
        auto* shoulder = role->GetPart(Part::LEFT_HAND)->GetComponent<engine::HingeJoint2D>();
        ASSERT_EQ(AI(role)->CurrentState(), Gameplay::Roles::RoleState::Dancing);
        EXPECT_FALSE(shoulder->useLimits());
        const engine::Vector2 start = role->GetBodyPosition();
        const int until = d->GetBeatCount() + 28;
        float farthest = 0;
        while (d->GetBeatCount() < until) {
            rt.Advance(0.02, 0.02);
            engine::Vector2 p = role->GetBodyPosition();
            farthest = std::max(farthest, std::hypot(p.x - start.x, p.y - start.y));
        }
        EXPECT_LT(farthest, 5.0f) << droppedInDuringTheMusic;  // it shuffles, it is not thrown
        MusicBox::CurrentPlayingBox()->StopMusic();
        Seconds(0.1);
        EXPECT_NE(AI(role)->CurrentState(), Gameplay::Roles::RoleState::Dancing);
        EXPECT_TRUE(shoulder->useLimits());
        engine::Object::Destroy(role->gameObject());
        for (auto* box : rt.FindObjectsOfType<MusicBox>()) engine::Object::Destroy(box->gameObject());
        Seconds(0.1);
    }
}
// The box's own dance loop keeps the beat across its seam: a whole number of beats at its tempo.
TEST_F(DanceBeatTest, TheDanceLoopIsAWholeNumberOfBeatsAtTheBoxTempo) {
    auto music = audio->GetMusic(Core::Data::MusicName::UwUFunk);
    ASSERT_NE(music, nullptr);
    const float bpm = Template("Props/MusicBox")->GetComponent<MusicBox>()->bpm;
    const double beats = music->lengthAsDouble() * bpm / 60;
    EXPECT_GE(beats, 16);
    EXPECT_NEAR(beats, std::round(beats), 1e-3) << music->lengthAsDouble() << " s at " << bpm << " bpm";
}

}  // namespace
