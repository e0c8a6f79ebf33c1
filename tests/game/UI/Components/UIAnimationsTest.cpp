// Press feedback through pointer events (on real time, keeping a mirrored resting scale) and the
// three attention loops: when they first play, how often they repeat, and that a loop ended by
// deactivation or PlayJelly never comes back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/UI/Components/ScaleAnimation.h"
#include "game/UI/Components/UIJelly.h"
#include "game/UI/Components/UIRespiration.h"
#include "game/UI/Components/UIShake.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using UI::Components::ScaleAnimation;

// Drives the animations by stepping frames, either for a stretch of time after a pointer event or
// up to a fixed moment on the game clock.
class UIAnimationsTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        canvas = MakeCanvas();
    }
    // A 200 x 200 button element; `before` runs while it is still asleep.
    engine::GameObject* MakeElement(const std::function<void(engine::GameObject*)>& before = {}) {
        engine::GameObject* go = engine::GameObject::Create("Element", canvas->transform());
        // Inactive until `before` has run, so components added there wake with the scale and
        // settings it chose already in place.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        go->AddComponent<engine::UIImage>();
        go->AddComponent<engine::Button>();
        if (before) before(go);
        go->SetActive(true);
        return go;
    }
    static engine::Vector3 Scale(engine::GameObject* go) { return go->transform()->localScale(); }
    // Compares each axis separately, so a failure shows which one is off; `where` tells apart the
    // several calls in a test.
    static void ExpectScale(engine::GameObject* go, engine::Vector3 want, const std::string& where) {
        EXPECT_NEAR(Scale(go).x, want.x, 1e-3) << where;
        EXPECT_NEAR(Scale(go).y, want.y, 1e-3) << where;
        EXPECT_NEAR(Scale(go).z, want.z, 1e-3) << where;
    }
    // Runs frames until the clock reaches `t` seconds of game time since the test began.
    void RunTo(double t) {
        while (engine::Time::timeAsDouble() < t - 1e-9) Frame();
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(UIAnimationsTest, APressGrowsTheButtonAndTheReleaseSpringsItBackKeepingItsMirror) {
    // The second round runs with game time stopped. Press feedback must still play, as on a paused
    // screen.
    for (float timeScale : {1.0f, 0.0f}) {
        engine::Time::SetTimeScale(timeScale);
        engine::GameObject* go = MakeElement([](engine::GameObject* g) {
            // Mirrored before the component is added, so -1 is the resting scale it finds.
            g->transform()->SetLocalScale({-1, 1, 1});
            g->AddComponent<ScaleAnimation>();
        });
        const std::string at = "time scale " + std::to_string(timeScale);
        Press(go);
        Wait(0.15);
        // Growth multiplies the resting scale by 1.2 on each axis, so the mirrored x goes to -1.2
        // rather than to +1.2.
        ExpectScale(go, {-1.2f, 1.2f, 1.2f}, at);
        Release(go);
        Wait(0.3);
        ExpectScale(go, {-1, 1, 1}, at);
        // Sliding off the button springs it back too.
        Press(go);
        Wait(0.15);
        // Far outside the 200 x 200 element with the pointer still down, so leaving alone has to
        // trigger the spring back.
        Frame({{1, engine::PointerPhase::Move, {1800, 100}}});
        Wait(0.3);
        ExpectScale(go, {-1, 1, 1}, at + ", left");
        // Lifts pointer 1 before the element is destroyed, so the next round starts with a fresh
        // press.
        Frame({{1, engine::PointerPhase::Up, {1800, 100}}});
        engine::Object::DestroyImmediate(go);
    }
    // The time scale is global and would otherwise stay at zero for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(UIAnimationsTest, JellySquashesAfterFiveSecondsThenAfterEachRoundAndItsPause) {
    engine::GameObject* go =
        MakeElement([](engine::GameObject* g) { g->AddComponent<UI::Components::UIJelly>()->n = 2; });
    // Sits on the same spot as the first element, which does no harm because this test uses no
    // pointer.
    engine::GameObject* played =
        MakeElement([](engine::GameObject* g) { g->AddComponent<UI::Components::UIJelly>(); });
    RunTo(1);
    played->GetComponent<UI::Components::UIJelly>()->PlayJelly();  // one round now, and no loop after it
    // Checks at 4.95 and 5.1 bracket the end of the five-second wait, so a start that is clearly
    // early or late fails.
    RunTo(4.95);
    ExpectScale(go, {1, 1, 1}, "before the first wait is over");
    RunTo(5.1);
    EXPECT_GT(Scale(go).x, 1.05f) << "squashing";
    EXPECT_LT(Scale(go).y, 0.95f);
    RunTo(7.6);  // 5 + 0.2 + 0.5 + 2 = 7.7 starts the next round
    ExpectScale(go, {1, 1, 1}, "between rounds");
    // The second round is due at 7.7, so this looks 0.15 s into it, while the squash is still
    // visible.
    RunTo(7.85);
    EXPECT_GT(Scale(go).x, 1.05f) << "the second round";
    ExpectScale(played, {1, 1, 1}, "PlayJelly ended the loop");
}

TEST_F(UIAnimationsTest, BreathAndWiggleStartOnTimeAndADeactivatedLoopNeverComesBack) {
    engine::GameObject* breath =
        MakeElement([](engine::GameObject* g) { g->AddComponent<UI::Components::UIRespiration>(); });
    engine::GameObject* wiggle =
        MakeElement([](engine::GameObject* g) { g->AddComponent<UI::Components::UIShake>(); });
    // Switched off at 2 s and on again at 3 s, both while its first wait is still running, before
    // it has wiggled once.
    engine::GameObject* stopped =
        MakeElement([](engine::GameObject* g) { g->AddComponent<UI::Components::UIShake>(); });
    RunTo(2);
    stopped->SetActive(false);
    RunTo(3);
    stopped->SetActive(true);
    RunTo(4.9);
    ExpectScale(breath, {1, 1, 1}, "before the first breath");
    RunTo(5.3);
    EXPECT_GT(Scale(breath).x, 1.05f) << "breathing in";
    RunTo(9.95);
    EXPECT_NEAR(wiggle->transform()->localEulerAngles().z, 0, 1e-3);
    // The first wiggle is due at 10 s; the checks at 9.95 and 10.06 lie just before and just after
    // it.
    RunTo(10.06);
    EXPECT_GT(wiggle->transform()->localEulerAngles().z, 1) << "the first wiggle turns towards +15";
    RunTo(10.25);
    // A negative turn can read as an angle just below 360. DeltaAngle brings it back to a signed
    // value: 350 becomes -10.
    EXPECT_LT(engine::Mathf::DeltaAngle(0, wiggle->transform()->localEulerAngles().z), -1)
        << "then towards -15";
    RunTo(12);
    EXPECT_NEAR(stopped->transform()->localEulerAngles().z, 0, 1e-3)
        << "enabled again, the loop did not restart";
}

}  // namespace
}  // namespace ui_game_test
