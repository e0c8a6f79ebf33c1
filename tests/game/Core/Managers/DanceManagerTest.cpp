// The dance floor: the backdrop fades in and out over a second, changes colour every 5 s, and a
// stop followed by a start within the fade-out keeps it on.
#include "game/Core/Managers/DanceManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::DanceManager;
using engine::Color;

namespace {

const Color kPink{1, 0.4f, 0.7f, 1};

class DanceManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        // Built asleep, like a scene, so that Awake sees the fields.
        auto* go = engine::GameObject::Create("DanceManager");
        go->SetActive(false);
        auto* bgObject = engine::GameObject::Create("DanceBg", go->transform());
        bg = bgObject->AddComponent<engine::SpriteRenderer>();
        effect1 =
            engine::GameObject::Create("Effect1", go->transform())->AddComponent<engine::ParticleSystem>();
        effect2 =
            engine::GameObject::Create("Effect2", go->transform())->AddComponent<engine::ParticleSystem>();
        dance = go->AddComponent<DanceManager>();
        dance->danceBg = bg;
        dance->danceEffect1 = effect1;
        dance->danceEffect2 = effect2;
        dance->danceBgColors = {kPink};
        go->SetActive(true);
        rt.Tick(0.02);
    }
    bool Shown() const { return bg->gameObject()->activeSelf(); }

    DanceManager* dance = nullptr;
    engine::SpriteRenderer* bg = nullptr;
    engine::ParticleSystem* effect1 = nullptr;
    engine::ParticleSystem* effect2 = nullptr;
};

TEST_F(DanceManagerTest, TheBackdropFadesInAndChangesColourEveryFiveSeconds) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(effect1->gameObject()->activeSelf());
    dance->StartDance();
    EXPECT_TRUE(dance->isDancing);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(effect1->gameObject()->activeSelf() && effect2->gameObject()->activeSelf());
    EXPECT_TRUE(effect1->isPlaying());
    EXPECT_EQ(bg->color, (Color{0, 0, 0, 0}));
    rt.Advance(1.1);
    EXPECT_FLOAT_EQ(bg->color.a, 1);
    EXPECT_EQ(bg->color.r, 0);  // black until the first change
    rt.Advance(4.0);
    rt.Advance(1.1);
    EXPECT_EQ(bg->color, kPink);
}

TEST_F(DanceManagerTest, AfterStoppingTheBackdropGoesOneSecondLater) {
    dance->StartDance();
    rt.Advance(2);
    dance->StopDance();
    EXPECT_FALSE(dance->isDancing);
    EXPECT_FALSE(effect1->isEmitting());
    rt.Advance(0.5);
    EXPECT_TRUE(Shown());
    EXPECT_LT(bg->color.a, 1);
    rt.Advance(0.6);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(effect1->gameObject()->activeSelf());
    EXPECT_FALSE(effect2->gameObject()->activeSelf());
}

// The fade-out of the first stop must not hide the second dance.
TEST_F(DanceManagerTest, StoppingAndStartingWithinTheFadeKeepsTheBackdrop) {
    dance->StartDance();
    rt.Advance(2);
    dance->StopDance();
    rt.Advance(0.4);
    dance->StartDance();
    EXPECT_EQ(bg->color, (Color{0, 0, 0, 0}));  // the fade-in starts again from transparent black
    rt.Advance(1.5);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(effect1->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bg->color.a, 1);
    EXPECT_TRUE(dance->isDancing);
}

TEST_F(DanceManagerTest, DanceTimeCarriesOverToTheNextDance) {
    dance->StartDance();
    rt.Advance(3);
    dance->StopDance();
    rt.Advance(2);
    dance->StartDance();
    rt.Advance(1.2);
    EXPECT_FLOAT_EQ(bg->color.a, 1);
    EXPECT_EQ(bg->color.r, 0);
    rt.Advance(1.1);  // 5 s of dancing in all: the colour changes
    rt.Advance(1.1);
    EXPECT_EQ(bg->color, kPink);
}

}  // namespace
