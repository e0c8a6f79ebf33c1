// The object pool: reuse order, limits, foreign and dead instances, and resetting the world.
#include "game/Core/Managers/PoolManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::PoolManager;
using engine::GameObject;
using game_test::DebugLine;
using game_test::WarningLine;

namespace {

// Follows pooled instances between being handed out by Get, waiting in a queue after Return, and
// being destroyed. SetUp parks the waiting ones under a PoolRoot below the manager's object and
// adds a "World" object as a parent outside the pool. Object::Destroy only marks an object and
// rt.Tick carries the destruction out, so tests tick before they expect a Ref to be empty.
// Handed-out and waiting counts are read through GetPoolInfo.
class PoolManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        root = GameObject::Create("PoolRoot", pool->transform());
        pool->poolRoot = root->transform();
        prefab = GameObject::CreatePrototype("Bullet");
        // Away from the origin, so that a reset to zero can be told from a return to the
        // template's own place.
        prefab->transform()->SetLocalPosition({5, 5, 0});
        world = GameObject::Create("World");
    }
    // Counts waiting instances and also handed-out ones that still sit under the root, since Get
    // leaves them there.
    size_t RootChildren() const { return root->transform()->children().size(); }

    PoolManager* pool = nullptr;
    GameObject* root = nullptr;
    GameObject* prefab = nullptr;
    GameObject* world = nullptr;
};

TEST_F(PoolManagerTest, ReturnedInstancesAreHandedOutAgainFirstInFirstOut) {
    GameObject* a = pool->Get(prefab);
    GameObject* b = pool->Get(prefab);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->name, "Bullet");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->GetPoolInfo(prefab)->activeCount, 2);
    // Parent, position and rotation are changed so that Return has something to undo.
    a->transform()->SetParent(world->transform());
    a->transform()->SetPosition({3, 4, 0});
    a->transform()->SetEulerAngles({0, 0, 30});
    pool->Return(a);
    pool->Return(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), root->transform());
    // Neither the (3, 4, 0) set above nor the template's (5, 5, 0): a returned instance goes to
    // the origin.
    EXPECT_EQ(a->transform()->position(), engine::Vector3(0, 0, 0));
    EXPECT_NEAR(a->transform()->eulerAngles().z, 0, 1e-4f);
    auto info = pool->GetPoolInfo(prefab);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->prefabName, "Bullet");
    EXPECT_EQ(info->poolSize, 2);
    EXPECT_EQ(info->activeCount, 0);
    // a was returned first and so comes out first; last in, first out would give b here.
    EXPECT_EQ(pool->Get(prefab), a);
    EXPECT_EQ(pool->Get(prefab), b);
}

TEST_F(PoolManagerTest, AFullPoolDestroysTheSurplus) {
    pool->maxPoolSize = 1;
    GameObject* a = pool->Get(prefab);
    GameObject* b = pool->Get(prefab);
    // A Ref becomes empty when its object is destroyed, while the raw pointer b would dangle after
    // the tick.
    engine::Ref<GameObject> second = b;
    pool->Return(a);
    // The queue already holds a, which is the limit of 1, so b is destroyed instead of kept.
    pool->Return(b);
    rt.Tick(0.02);
    EXPECT_FALSE(second);
    EXPECT_EQ(pool->GetPoolInfo(prefab)->poolSize, 1);
}

TEST_F(PoolManagerTest, NoLimitWhenMaxPoolSizeIsZero) {
    pool->maxPoolSize = 0;
    std::vector<GameObject*> all;
    // All 60 are taken before the first is returned. Returning them one by one would reuse a
    // single instance and never fill the queue.
    for (int i = 0; i < 60; ++i) all.push_back(pool->Get(prefab));
    for (GameObject* g : all) pool->Return(g);
    EXPECT_EQ(pool->GetPoolInfo(prefab)->poolSize, 60);
}

TEST_F(PoolManagerTest, SomethingThePoolNeverHandedOutIsDestroyed) {
    engine::Ref<GameObject> stranger = GameObject::Create("Stranger");
    pool->Return(stranger.Get());
    rt.Tick(0.02);
    EXPECT_FALSE(stranger);
    EXPECT_EQ(log.Count(WarningLine("[PoolManager] 对象 Stranger 不是由对象池管理的，直接销毁")), 1u);
}

// What happens to a waiting instance before the next Get: only a live one that is not about to be
// destroyed is handed out again.
TEST_F(PoolManagerTest, GetSkipsWaitingInstancesThatAreGoneOrAboutToGo) {
    struct Case {
        const char* name;
        // Runs after the instance was returned and before the next Get.
        void (*befall)(GameObject* waiting, engine::Runtime& rt);
        bool reused;
    };
    const Case cases[] = {
        {"left alone", [](GameObject*, engine::Runtime&) {}, true},
        {"destroyed by the scene",
         [](GameObject* g, engine::Runtime& rt) {
             engine::Object::Destroy(g);
             rt.Tick(0.02);
         },
         false},
        {"destruction pending", [](GameObject* g, engine::Runtime&) { engine::Object::Destroy(g); }, false},
        {"parent's destruction pending",
         [](GameObject* g, engine::Runtime&) {
             // The instance itself is not marked, only its new parent, so a check of its own state
             // is not enough: the pool has to notice that a parent is going.
             auto* holder = GameObject::Create("Holder");
             g->transform()->SetParent(holder->transform());
             engine::Object::Destroy(holder);
         },
         false},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty queue, so the instance returned below is the only one
        // that could be reused.
        pool->ClearAllPools();
        GameObject* first = pool->Get(prefab);
        pool->Return(first);
        // Taken before befall runs, so that it can tell afterwards whether the object still
        // exists.
        engine::Ref<GameObject> waiting = first;
        c.befall(first, rt);
        GameObject* next = pool->Get(prefab);
        EXPECT_EQ(next == waiting.Get() && waiting, c.reused) << c.name;
        EXPECT_TRUE(PoolManager::IsLive(next)) << c.name;
        EXPECT_EQ(next->transform()->parent(), root->transform()) << c.name;
        // Carries out destructions that are still pending; an instance wrongly reused would
        // disappear here.
        rt.Tick(0.02);
        EXPECT_TRUE(engine::Ref<GameObject>(next)) << c.name;  // what Get handed out survives the flush
    }
}

// Something else destroys what the pool handed out (a bullet's holder goes, an effect under a
// destroyed parent): the pool stops counting it, and its entries do not pile up.
TEST_F(PoolManagerTest, InstancesDestroyedInsteadOfReturnedAreForgotten) {
    GameObject* kept = pool->Get(prefab);
    GameObject* lost = pool->Get(prefab);
    lost->transform()->SetParent(world->transform());
    engine::Object::Destroy(lost);
    EXPECT_EQ(pool->GetPoolInfo(prefab)->activeCount, 2) << "until the destruction is done";
    rt.Tick(0.02);
    EXPECT_EQ(pool->GetPoolInfo(prefab)->activeCount, 1);
    EXPECT_TRUE(pool->IsHandedOut(kept));

    // Each round takes an instance, destroys it and ticks, so it is dead before the next Get and
    // never comes back through Return.
    for (int i = 0; i < 1000; ++i) {
        engine::Object::Destroy(pool->Get(prefab));
        rt.Tick(0.02);
    }
    EXPECT_EQ(pool->GetPoolInfo(prefab)->activeCount, 1);
    // The bound leaves room for some dead entries waiting to be dropped. With no clean-up the list
    // would hold more than 1000.
    EXPECT_LE(pool->ListedHandedOut(), 130u) << "the entries of the destroyed ones are dropped";
    EXPECT_TRUE(pool->IsHandedOut(kept)) << "and the live one keeps its own";
    pool->Return(kept);
    EXPECT_EQ(pool->GetPoolInfo(prefab)->poolSize, 1);
    EXPECT_EQ(pool->GetPoolInfo(prefab)->activeCount, 0);
    // Had the clean-up dropped the live entry too, returning kept would have given this warning.
    EXPECT_EQ(log.Count(WarningLine("[PoolManager] 对象 Bullet 不是由对象池管理的，直接销毁")), 0u);
}

TEST_F(PoolManagerTest, ResetGameLeavesNothingUnderThePoolRootAndTheNextGetIsFresh) {
    GameObject* underRoot = pool->Get(prefab);
    GameObject* inWorld = pool->Get(prefab);
    inWorld->transform()->SetParent(world->transform());
    GameObject* waiting = pool->Get(prefab);
    pool->Return(waiting);
    // inWorld is left out because it is not under the pool root and must survive the reset.
    std::vector<engine::Ref<GameObject>> old = {underRoot, waiting};

    pool->ResetGame();
    GameObject* fresh = pool->Get(prefab);  // same frame: the old ones are only marked for destruction
    for (auto& o : old) EXPECT_NE(fresh, o.Get());
    rt.Tick(0.02);
    for (auto& o : old) EXPECT_FALSE(o);
    EXPECT_EQ(RootChildren(), 1u);  // only the fresh one
    EXPECT_EQ(fresh->transform()->parent(), root->transform());
    // The instance handed out into the world is not the pool root's: it stays handed out.
    EXPECT_TRUE(engine::Ref<GameObject>(inWorld));
    // These are inWorld and fresh; underRoot was handed out as well but no longer counts after the
    // reset.
    EXPECT_EQ(pool->GetPoolInfo(prefab)->activeCount, 2);
    pool->Return(inWorld);  // and can still come back, into a queue free of the dead entries
    // Just inWorld: the instance that was waiting before the reset must not be counted.
    EXPECT_EQ(pool->GetPoolInfo(prefab)->poolSize, 1);
}

TEST_F(PoolManagerTest, ClearPoolForgetsTheTemplateButNotWhatIsHandedOut) {
    GameObject* out = pool->Get(prefab);
    GameObject* waiting = pool->Get(prefab);
    pool->Return(waiting);
    engine::Ref<GameObject> waitingRef = waiting;
    pool->ClearPool(prefab);
    rt.Tick(0.02);
    EXPECT_FALSE(waitingRef);
    auto info = pool->GetPoolInfo(prefab);
    EXPECT_EQ(info->poolSize, 0);
    // The instance out still exists here, but its template's record is gone, so it is no longer
    // counted.
    EXPECT_EQ(info->activeCount, 0);
    engine::Ref<GameObject> outRef = out;
    // There is no queue left to take it, so it is destroyed, with a different warning from the one
    // for a stranger.
    pool->Return(out);
    rt.Tick(0.02);
    EXPECT_FALSE(outRef);
    EXPECT_EQ(log.Count(WarningLine("[PoolManager] 找不到对象池，直接销毁对象 Bullet")), 1u);
}

TEST_F(PoolManagerTest, PreloadFillsUpToTheLimit) {
    pool->maxPoolSize = 2;
    pool->Preload(prefab, 3);
    rt.Tick(0.02);
    EXPECT_EQ(pool->GetPoolInfo(prefab)->poolSize, 2);
    // Three were asked for with a limit of 2, and no third instance may be left under the root.
    EXPECT_EQ(RootChildren(), 2u);
    for (auto* t : root->transform()->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(PoolManagerTest, MissingTemplatesAndRoots) {
    EXPECT_EQ(pool->Get(nullptr), nullptr);
    EXPECT_EQ(log.Count(WarningLine("[PoolManager] 预制体为空，无法获取对象")), 1u);
    pool->Preload(nullptr, 2);
    EXPECT_EQ(log.Count(WarningLine("[PoolManager] 预制体为空，无法预加载")), 1u);
    // A null template gives no info at all, while a template that was never used gives its name
    // with both counts at zero.
    EXPECT_EQ(pool->GetPoolInfo(nullptr), std::nullopt);
    GameObject* never = GameObject::CreatePrototype("Shell");
    auto info = pool->GetPoolInfo(never);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->prefabName, "Shell");
    EXPECT_EQ(info->poolSize, 0);
    EXPECT_EQ(info->activeCount, 0);
    pool->poolRoot = nullptr;
    pool->RecyclePoolRootObjects();
    EXPECT_EQ(log.Count(WarningLine("[PoolManager] PoolRoot为空，无法回收对象")), 1u);
}

TEST_F(PoolManagerTest, OneInstanceAndItsPoolsGoWithIt) {
    // The first manager is already the instance, so the second one is expected to remove its whole
    // object.
    auto* second = GameObject::Create("Second")->AddComponent<PoolManager>();
    engine::Ref<GameObject> secondObject = second->gameObject();
    GameObject* waiting = pool->Get(prefab);
    pool->Return(waiting);
    engine::Ref<GameObject> waitingRef = waiting;
    rt.Tick(0.02);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(PoolManager::Instance(), pool);
    // PoolRoot is a child of the manager's object, so an instance left there would be destroyed
    // along with it. Under World it goes only if the manager clears its pools.
    waiting->transform()->SetParent(world->transform());  // outlives the manager's object
    engine::Object::Destroy(pool->gameObject());
    rt.Tick(0.02);
    rt.Tick(0.02);  // what the manager's OnDestroy destroyed goes at the next flush
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    EXPECT_FALSE(waitingRef);  // its pools were cleared
}

}  // namespace
