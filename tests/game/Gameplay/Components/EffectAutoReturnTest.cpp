// Effects that give themselves back: a particle effect when its last particle dies, a skeletal
// animation effect when its animation completes; destroyed instead when there is no pool.
#include <gtest/gtest.h>

#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Components/ParticleSystemAutoReturn.h"
#include "game/Gameplay/Components/SkeletalAnimationAutoReturn.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::ParticleManager;
using Core::Managers::PoolManager;
using engine::GameObject;
using game_test::DebugLine;
using game_test::WarningLine;
using Gameplay::Components::ParticleSystemAutoReturn;
using Gameplay::Components::SkeletalAnimationAutoReturn;

namespace {

// Plays one-shot effects through the particle manager, or straight from the pool, and checks what
// becomes of them when they end. With a pool the instance is deactivated and handed out again;
// without one it is destroyed and a warning is logged. Each test that needs the pool calls
// MakePool() before it plays anything, and the templates are short enough for a few tenths of a
// second to decide the outcome.
class EffectAutoReturnTest : public game_test::GameTest {
protected:
    void SetUp() override {
        particles = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
        particles->particleRoot = GameObject::Create("Effects")->transform();
    }
    // Not part of SetUp, because the tests that skip it exercise the path without a pool.
    void MakePool() {
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->poolRoot = GameObject::Create("PoolRoot", pool->transform())->transform();
    }
    // A one-shot burst of sparks that live 0.3 s.
    GameObject* SparkTemplate() {
        GameObject* proto = GameObject::CreatePrototype("Sparks");
        auto* ps = proto->AddComponent<engine::ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.1f;
        // No steady emission, so the sparks come from the burst alone and the effect ends once
        // they have died.
        ps->rateOverTime = 0;
        ps->startLifetime = 0.3f;
        ps->bursts = {engine::ParticleBurst{}};
        proto->AddComponent<ParticleSystemAutoReturn>();
        return proto;
    }
    // A three-frame flip-book (0.25 s at 12 frames per second).
    GameObject* FlashTemplate(const std::string& animationName) {
        // The length follows from the number of frames, 3 / 12 = 0.25 s, so one blank picture can
        // serve for all three.
        GameObject* proto = GameObject::CreatePrototype("Flash");
        auto* skeleton = proto->AddComponent<engine::SkeletonAnimation>();
        engine::FlipbookAnimation flash;
        flash.name = "flash";
        auto frame = engine::Sprite::FromTexture(engine::Texture::FromImage(engine::Image(4, 4)));
        flash.frames = {frame, frame, frame};
        skeleton->animations = {flash};
        // An empty name selects the other behaviour, replaying whatever the track held before.
        proto->AddComponent<SkeletalAnimationAutoReturn>()->animationName = animationName;
        return proto;
    }
    void Seconds(double s) { rt.Advance(s, 0.02); }

    ParticleManager* particles = nullptr;
    PoolManager* pool = nullptr;
};

TEST_F(EffectAutoReturnTest, APooledParticleEffectGoesBackWhenItsParticlesHaveDied) {
    MakePool();
    GameObject* sparks = SparkTemplate();
    GameObject* played = particles->PlayEffect(sparks, {2, 1, 0});
    auto* ps = played->GetComponent<engine::ParticleSystem>();
    // The sparks live 0.3 s: at 0.1 s some must still be there, and at 0.6 s all are gone and the
    // instance is back in the pool.
    Seconds(0.1);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(played->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(played->activeSelf());
    EXPECT_EQ(pool->GetPoolInfo(sparks)->poolSize, 1);
    EXPECT_EQ(pool->GetPoolInfo(sparks)->activeCount, 0);
    // Played again: the same instance, restarted from nothing.
    EXPECT_EQ(particles->PlayEffect(sparks, {0, 0, 0}), played);
    // Checked before any time passes: playing it again must restart the system by itself, since it
    // had run out before it was returned.
    EXPECT_TRUE(ps->IsAlive());
    Seconds(0.1);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(EffectAutoReturnTest, WithoutAPoolAParticleEffectIsDestroyedOnceItHasDied) {
    engine::Ref<GameObject> played = particles->PlayEffect(SparkTemplate(), {0, 0, 0});
    // Without a pool the effect is placed under the manager's particle root.
    EXPECT_EQ(played->transform()->parent(), particles->particleRoot.Get());
    // At 0.2 s the sparks are still alive, so the effect must be too; at 0.7 s it must be gone.
    Seconds(0.2);
    EXPECT_TRUE(played);
    Seconds(0.5);
    EXPECT_FALSE(played);
    // The warning names the instance exactly like its template, and it is logged once, not once
    // per frame.
    EXPECT_EQ(log.Count(WarningLine("[ParticleSystemAutoReturn] PoolManager 实例不存在，直接销毁 Sparks")),
              1u);
}

TEST_F(EffectAutoReturnTest, DisablingStopsAndClearsTheParticles) {
    MakePool();
    GameObject* played = particles->PlayEffect(SparkTemplate(), {0, 0, 0});
    auto* ps = played->GetComponent<engine::ParticleSystem>();
    // Well inside the 0.3 s life of the sparks, so they are cut off by the deactivation and not by
    // their age.
    Seconds(0.06);
    played->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectAutoReturnTest, ASkeletalEffectGoesBackWhenItsAnimationCompletes) {
    MakePool();
    GameObject* flash = FlashTemplate("flash");
    GameObject* played = particles->PlayEffect(flash, {1, 1, 0});
    auto* skeleton = played->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "flash");
    // The effect waits for its animation to complete, so the track has to play once instead of
    // looping.
    EXPECT_FALSE(skeleton->GetCurrent(0)->loop);
    Seconds(0.1);
    EXPECT_TRUE(played->activeSelf());
    // Now 0.4 s in, past the 0.25 s of the flip-book.
    Seconds(0.3);
    EXPECT_FALSE(played->activeSelf());
    EXPECT_EQ(pool->GetPoolInfo(flash)->poolSize, 1);
    EXPECT_EQ(particles->PlayEffect(flash, {0, 0, 0}), played);  // and plays again from the start
    // A track that merely resumed would stand near its end at 0.25 s; a time close to 0 shows it
    // was started afresh.
    EXPECT_LT(skeleton->GetCurrent(0)->trackTime, 0.05f);
}

TEST_F(EffectAutoReturnTest, ASkeletalEffectWithoutAPoolIsDestroyedNotLeftBehind) {
    engine::Ref<GameObject> played = particles->PlayEffect(FlashTemplate("flash"), {0, 0, 0});
    Seconds(0.4);
    EXPECT_FALSE(played);
    EXPECT_EQ(log.Count(WarningLine("[SkeletalAnimationAutoReturn] PoolManager 实例不存在，直接销毁 Flash")),
              1u);
}

TEST_F(EffectAutoReturnTest, WithoutANameTheTrackReplaysWhatItHeld) {
    MakePool();
    // Taken from the pool directly, so no animation is started by the particle manager and the
    // component alone decides what plays.
    GameObject* played = pool->Get(FlashTemplate(""));
    auto* skeleton = played->GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);  // nothing to replay on the first use
    // Set to loop on purpose: the replay must keep the name but drop the loop, or the effect would
    // never complete and return.
    skeleton->SetAnimation(0, "flash", true);
    // Deactivating and activating by hand imitates one round through the pool.
    played->SetActive(false);
    played->SetActive(true);
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "flash");
    EXPECT_FALSE(skeleton->GetCurrent(0)->loop);  // replayed once
    Seconds(0.4);
    EXPECT_FALSE(played->activeSelf());
}

TEST_F(EffectAutoReturnTest, DebugTracksListsEachTrackInUse) {
    GameObject* played = particles->PlayEffect(FlashTemplate("flash"), {0, 0, 0});
    Seconds(0.1);
    // A heading with the object's name, then one line per track in use. Time is printed with two
    // decimals, so 0.1 s reads 0.10.
    EXPECT_EQ(played->GetComponent<SkeletalAnimationAutoReturn>()->TrackLines(),
              (std::vector<std::string>{
                  "[SkeletalAnimationAutoReturn] Flash 的轨道信息：",
                  "  Track 0: 动画名称 = flash, 是否完成 = False, 循环 = False, 时间 = 0.10"}));
    // An object without a skeleton gives no lines at all, and DebugTracks() warns instead of
    // printing.
    auto* bare = GameObject::Create("Bare")->AddComponent<SkeletalAnimationAutoReturn>();
    EXPECT_TRUE(bare->TrackLines().empty());
    // Drops what was logged earlier, so the count covers this call alone.
    log.Clear();
    bare->DebugTracks();
    EXPECT_EQ(log.Count(WarningLine("[SkeletalAnimationAutoReturn] Bare 的 AnimationState 为空")), 1u);
}

}  // namespace
