// Fading an object's sprites away after a delay, then destroying it (broken limbs use it).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Gameplay/Components/FadeOutAnimation.h"

using engine::GameObject;
using engine::SpriteRenderer;
using Gameplay::Components::FadeOutAnimation;

namespace {

// Starts fades on a small object tree and samples the alpha of its sprites as time advances.
// SetFadeOutParams() takes the fade's duration first and the delay before it second, so a started
// fade ends after the sum of both, and an immediate one after the duration alone. A completion
// counter and a Ref to the root tell whether the fade finished and whether the object is gone.
class FadeOutAnimationTest : public ::testing::Test {
protected:
    // An object with its own sprite, a child's and an inactive child's.
    FadeOutAnimation* Make() {
        // The sprite list is appended to and the Ref is overwritten, so a test calls this once.
        root = GameObject::Create("Limb");
        sprites.push_back(root->AddComponent<SpriteRenderer>());
        GameObject* glove = GameObject::Create("Glove", root->transform());
        sprites.push_back(glove->AddComponent<SpriteRenderer>());
        GameObject* hidden = GameObject::Create("Hidden", root->transform());
        sprites.push_back(hidden->AddComponent<SpriteRenderer>());
        // Deactivated after its sprite was added, to check that the fade reaches inactive
        // children.
        hidden->SetActive(false);
        auto* fade = root->AddComponent<FadeOutAnimation>();
        fade->OnFadeOutComplete = [this] { ++completed; };
        ref = root;
        return fade;
    }
    void Seconds(double s) { rt.Advance(s, 0.02); }
    // Both bounds are inclusive, so AllAlpha(1, 1) demands exactly 1. It reads through raw
    // pointers, so the object must still exist.
    bool AllAlpha(float lo, float hi) const {
        for (SpriteRenderer* s : sprites)
            if (s->color.a < lo || s->color.a > hi) return false;
        return true;
    }

    engine::Runtime rt;
    GameObject* root = nullptr;
    engine::Ref<GameObject> ref;
    std::vector<SpriteRenderer*> sprites;
    int completed = 0;
};

TEST_F(FadeOutAnimationTest, WaitsThenFadesEverySpriteAndDestroysTheObject) {
    FadeOutAnimation* fade = Make();
    // Delay 0.5 s, then a fade of 1.5 s, ending at 2.0 s. The samples fall at 0.4 s (waiting), 1.2
    // s (0.7 s into the fade) and 2.1 s (finished).
    fade->SetFadeOutParams(1.5f, 0.5f);
    fade->StartFadeOut();
    EXPECT_TRUE(fade->IsFading());
    Seconds(0.4);
    EXPECT_TRUE(AllAlpha(1, 1)) << "still waiting";
    Seconds(0.8);
    EXPECT_TRUE(AllAlpha(0.01f, 0.99f)) << "every sprite on its way out, the inactive one too";
    EXPECT_EQ(completed, 0);
    Seconds(0.9);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ref);
}

TEST_F(FadeOutAnimationTest, AStartWhileFadingIsIgnored) {
    FadeOutAnimation* fade = Make();
    fade->SetFadeOutParams(0.5f, 0.5f);
    fade->StartFadeOut();
    Seconds(0.2);
    // Had this been obeyed, the sprites would be fading by the next check at 0.4 s, while the
    // first start still waits until 0.5 s.
    fade->StartFadeOutImmediate();
    Seconds(0.2);
    EXPECT_TRUE(AllAlpha(1, 1)) << "the immediate start did not cut the delay short";
    Seconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(FadeOutAnimationTest, KeptWhenItShouldNotDestroyAndStoppableAndResettable) {
    FadeOutAnimation* fade = Make();
    fade->destroyOnComplete = false;
    // No delay and a fade of 0.4 s, so it is over at 0.6 s. The object is kept, which is why its
    // sprites can still be read and reset.
    fade->SetFadeOutParams(0.4f, 0);
    fade->StartFadeOut();
    Seconds(0.6);
    ASSERT_TRUE(ref);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(AllAlpha(0, 0));
    fade->ResetAlpha();
    EXPECT_TRUE(AllAlpha(1, 1));

    fade->StartFadeOutImmediate();
    // Half of the 0.4 s, so the stop catches the sprites part of the way.
    Seconds(0.2);
    fade->StopFadeOut();
    EXPECT_FALSE(fade->IsFading());
    float held = sprites[0]->color.a;
    Seconds(1);
    EXPECT_FLOAT_EQ(sprites[0]->color.a, held) << "stopped where it was";
    EXPECT_EQ(completed, 1) << "a stopped fade never completes";
    fade->StartFadeOutImmediate();
    Seconds(0.6);
    EXPECT_EQ(completed, 2) << "and can start again";
}

TEST_F(FadeOutAnimationTest, WithoutSpritesItCompletesAfterTheDelayAndDiesWithItsObject) {
    GameObject* bare = GameObject::Create("Bare");
    engine::Ref<GameObject> bareRef = bare;
    auto* fade = bare->AddComponent<FadeOutAnimation>();
    fade->OnFadeOutComplete = [this] { ++completed; };
    // The duration is 1 s but completion is expected by 0.4 s: with nothing to fade, only the
    // delay of 0.3 s counts.
    fade->SetFadeOutParams(1, 0.3f);
    fade->StartFadeOut();
    Seconds(0.4);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(bareRef);

    FadeOutAnimation* other = Make();
    other->SetFadeOutParams(1, 0.5f);
    other->StartFadeOut();
    Seconds(0.2);
    // Destroyed at 0.2 s, still within the delay. The fade would have ended at 1.5 s, so the 2 s
    // that follow would show a late completion.
    engine::Object::Destroy(root);
    Seconds(2);
    EXPECT_EQ(completed, 1) << "nothing runs for a destroyed object";
}

TEST_F(FadeOutAnimationTest, AStopDuringTheDelayCancelsTheFade) {
    FadeOutAnimation* fade = Make();
    fade->SetFadeOutParams(0.5f, 0.5f);
    fade->StartFadeOut();
    Seconds(0.3);
    fade->StopFadeOut();
    EXPECT_FALSE(fade->IsFading());
    // Runs to 1.8 s, well past the 1.0 s at which the fade would have ended.
    Seconds(1.5);
    EXPECT_TRUE(AllAlpha(1, 1)) << "the fade never began";
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(ref);
}

}  // namespace
