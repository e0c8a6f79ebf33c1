// The shipped explosives, potions, breakable props and ore: each template loads, carries its part,
// and the pieces work together (a crate blown up breaks into its planks, a watermelon dropped from
// high bursts, and an ore leaves its loot).
#include "engine/core/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Gameplay/Blocks/KuangshiBlock.h"
#include "game/Gameplay/Components/DamageableItem.h"
#include "game/Gameplay/Components/DestructibleItem.h"
#include "game/Gameplay/Explosives/AtomicBomb.h"
#include "game/Gameplay/Explosives/ExplosionBox.h"
#include "game/Gameplay/Explosives/Grenade.h"
#include "game/Gameplay/Explosives/Landmine.h"
#include "game/Gameplay/Explosives/Missile.h"
#include "game/Gameplay/Explosives/Poision.h"
#include "game/Gameplay/Explosives/SmokeGrenade.h"
#include "game/Gameplay/Explosives/Zibaoxiang.h"
#include "tests/game/Gameplay/Explosives/BlastTestSupport.h"

namespace {

using engine::GameObject;
using namespace Gameplay::Explosives;
using Gameplay::Components::DamageableItem;

// Loads the real templates by name and plays short scenes with them, so a template that lost a
// component or a child fails here even when the code is right. Make() places a copy in a world
// that has ground at -1 and a spawner with a props container. Results are read mostly by counting:
// rigidbodies for planks and chunks, children of the props container for loot. Each count is
// compared with one taken earlier in the same scene, so leftovers must be cleared or included in
// it.
class ShippedTemplatesTest : public game_test::BlastWorld {
protected:
    void SetUp() override {
        MakeSpawner();
        Ground(-1);
    }
    // The copy gets no parent, so it never adds to the children of the props container that the
    // ore test counts.
    static GameObject* Make(const std::string& name, engine::Vector2 at) {
        return engine::Instantiate(Template(name), {at.x, at.y, 0}, engine::Quaternion::Identity());
    }
};

TEST_F(ShippedTemplatesTest, EveryExplosivePotionAndBreakableCarriesItsPart) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets one table
    // check for different component types.
    struct Case {
        const char* name;
        bool (*has)(GameObject*);
    } cases[] = {
        {"Explosives/Grenade", [](GameObject* g) { return g->GetComponent<Grenade>() != nullptr; }},
        {"Explosives/Landmine", [](GameObject* g) { return g->GetComponent<Landmine>() != nullptr; }},
        {"Explosives/Missile", [](GameObject* g) { return g->GetComponent<Missile>() != nullptr; }},
        {"Explosives/AtomicBomb", [](GameObject* g) { return g->GetComponent<AtomicBomb>() != nullptr; }},
        {"Explosives/SmokeGrenade", [](GameObject* g) { return g->GetComponent<SmokeGrenade>() != nullptr; }},
        {"Explosives/TNT", [](GameObject* g) { return g->GetComponent<ExplosionBox>() != nullptr; }},
        {"Explosives/C4", [](GameObject* g) { return g->GetComponent<ExplosionBox>() != nullptr; }},
        {"Explosives/SelfDestructBox",
         [](GameObject* g) {
             // This one is a character as well: the role sits on the root, while the explosive
             // part may be on a child.
             return g->GetComponentInChildren<Zibaoxiang>() != nullptr && g->GetComponent<Role>();
         }},
        {"Explosives/BiggerPotion", [](GameObject* g) { return g->GetComponent<Poision>() != nullptr; }},
        {"Explosives/SmallerPotion", [](GameObject* g) { return g->GetComponent<Poision>() != nullptr; }},
        {"Explosives/HealPotion", [](GameObject* g) { return g->GetComponent<Poision>() != nullptr; }},
        {"Explosives/ZombiePotion", [](GameObject* g) { return g->GetComponent<Poision>() != nullptr; }},
        {"Explosives/BigHeadPotion", [](GameObject* g) { return g->GetComponent<Poision>() != nullptr; }},
        {"Explosives/FartPotion", [](GameObject* g) { return g->GetComponent<Poision>() != nullptr; }},
        {"Props/Crate", [](GameObject* g) { return g->GetComponent<DamageableItem>() != nullptr; }},
        {"Props/Barrel", [](GameObject* g) { return g->GetComponent<DamageableItem>() != nullptr; }},
        {"Props/Watermelon", [](GameObject* g) { return g->GetComponent<DamageableItem>() != nullptr; }},
        {"Blocks/Ore",
         [](GameObject* g) { return g->GetComponent<Gameplay::Blocks::KuangshiBlock>() != nullptr; }},
    };
    for (const Case& c : cases) {
        GameObject* go = Make(c.name, {0, 5});
        EXPECT_TRUE(c.has(go)) << c.name;
        // Deleted before any step, so no explosive gets the chance to fall or go off beside the
        // next one.
        engine::Object::Destroy(go);
        Seconds(0.02);
    }
}

TEST_F(ShippedTemplatesTest, AGrenadeBlowsACrateIntoPlanksWithCracksOnTheWay) {
    GameObject* crate = Make("Props/Crate", {1.2f, -0.5f});
    auto* item = crate->GetComponent<DamageableItem>();
    auto* cracks = crate->transform()->Find("Cracks")->gameObject()->GetComponent<engine::SpriteRenderer>();
    Seconds(0.5);
    // Half of the maximum leaves the crate alive, so the cracks can be checked before the grenade
    // finishes it.
    item->TakeDamage(item->maxHealth * 0.5f, {1.2f, -0.5f}, {0, 0}, 1);
    EXPECT_NE(cracks->GetSprite(), nullptr) << "cracked at half health";
    // Includes the crate, whose own body disappears, but not the grenade, which is made later. The
    // planks have to make up for the crate and still go beyond the old count by more than two.
    const size_t before = rt.FindObjectsOfType<engine::Rigidbody2D>().size();

    GameObject* grenade = Make("Explosives/Grenade", {0.6f, -0.5f});
    engine::Ref<GameObject> crateRef = crate;
    // Called without arming or a step. The damage lands within the call, so the crate is dead at
    // once, but its object goes only on the next step.
    grenade->GetComponent<Grenade>()->Explode(0);
    EXPECT_TRUE(item->IsDead());
    Seconds(0.02);
    EXPECT_FALSE(crateRef);
    EXPECT_GT(rt.FindObjectsOfType<engine::Rigidbody2D>().size(), before + 2) << "planks fly";
}

// A watermelon survives a short drop and bursts into its chunks from a high one.
TEST_F(ShippedTemplatesTest, AWatermelonBurstsIntoChunksWhenDroppedFromHigh) {
    struct Case {
        float height;
        bool bursts;
    } cases[] = {{0.3f, false}, {5.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Counted before the melon is made. A burst melon is gone again by the second count, so
        // four more bodies means at least four chunks.
        const size_t before = rt.FindObjectsOfType<engine::Rigidbody2D>().size();
        // Over ground at -1 this starts the melon at y -0.34 for the short drop and 4.36 for the
        // high one.
        engine::Ref<GameObject> melon = Make("Props/Watermelon", {0, -1 + 0.36f + c.height});
        Seconds(2);
        EXPECT_EQ(!melon, c.bursts);
        if (c.bursts) {
            EXPECT_GE(rt.FindObjectsOfType<engine::Rigidbody2D>().size(), before + 4) << "its chunks fly";
        } else {
            // The survivor would otherwise lie in the way of the next melon and be included in its
            // count.
            engine::Object::Destroy(melon.Get());
        }
        Seconds(4);  // the chunks fade away
    }
}

TEST_F(ShippedTemplatesTest, ADeletedOreThatCarriesLootLeavesItInThePropsContainer) {
    int dropped = 0;
    // Not every ore carries loot, so twenty are tried, and the check after the loop makes sure
    // that at least one did.
    for (int i = 0; i < 20; ++i) {
        GameObject* ore = Make("Blocks/Ore", {static_cast<float>(i) - 10, 0.5f});
        Seconds(0.02);
        // Read while the ore still exists, since the damage below deletes it.
        const bool carries = ore->GetComponent<Gameplay::Blocks::KuangshiBlock>()->NeedCraft();
        // Loot from earlier ores stays in the container, so only the growth counts.
        const size_t before = props->children().size();
        ore->GetComponent<DamageableItem>()->TakeDamage(9999, {0, 0}, {0, 0}, 999);
        Seconds(0.02);
        EXPECT_EQ(props->children().size() - before, carries ? 1u : 0u);
        dropped += carries;
    }
    EXPECT_GT(dropped, 0);
}

}  // namespace
