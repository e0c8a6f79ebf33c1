// Items with health: impact damage with its cooldown and threshold, cracks as health falls, one
// death however many hits arrive, and debris that flies away from the hit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Gameplay/Components/DamageableItem.h"
#include "game/Gameplay/Components/DestructibleItem.h"

using engine::GameObject;
using engine::Vector2;
using Gameplay::Components::DamageableItem;
using Gameplay::Components::DestructibleItem;

namespace {

// Builds crates in a private runtime, hits them through OnCollisionEnter2D or TakeDamage, advances
// game time and reads back health, crack pictures, deaths and debris. Item() makes the crate and
// hooks its death to a counter in the fixture; Breakable() in the derived fixture puts the
// breaking component and a chip template on top of that. Cooldowns and the removal of destroyed
// objects need game time to pass, so Seconds() stands between a hit and the checks that depend on
// it.
class DamageableItemTest : public ::testing::Test {
protected:
    // The runtime is a member, so it already exists when this body runs. The fixed seed makes
    // random draws repeat from run to run.
    DamageableItemTest() { engine::Random::InitState(3); }
    // The death listener captures the fixture, so all items built in one test add to the same
    // counter.
    DamageableItem* Item(Vector2 at = {2, 1}) {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* item = go->AddComponent<DamageableItem>();
        item->OnDeath.AddListener([this] { ++deaths; });
        return item;
    }
    // Fills in the relative velocity alone. Its x is 0, so its length equals the speed: Impact(12)
    // gives {0, -12}, an impact of 12.
    static engine::Collision2D Impact(float speed) {
        engine::Collision2D c;
        c.relativeVelocity = {0, -speed};
        return c;
    }
    void Seconds(double s) { rt.Advance(s, 0.02); }

    engine::Runtime rt;
    int deaths = 0;
};

TEST_F(DamageableItemTest, ImpactsHurtOnlyAboveTheThresholdAndNotWithinTheCooldown) {
    struct Case {
        float speed;
        bool takesDamage;
        float health;  // after the impact
    } cases[] = {
        {9, true, 100},    // too slow
        {10, true, 100},   // at the threshold: no damage
        {12, true, 88},    // above it: the speed is the damage
        {25, false, 100},  // impact damage switched off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        DamageableItem* item = Item();
        item->takeCollisionDamage = c.takesDamage;
        // Longer than the 0.1 s cooldown, so the outcome depends on the speed and the switch
        // alone. At 12 the health goes from 100 to 88.
        Seconds(0.2);
        item->OnCollisionEnter2D(Impact(c.speed));
        EXPECT_FLOAT_EQ(item->CurrentHealth(), c.health);
        engine::Object::Destroy(item->gameObject());
    }

    DamageableItem* item = Item();
    item->takeCollisionDamage = true;
    item->Wudi = true;  // invincibility does not cover impacts
    Seconds(0.2);
    // The three impacts come at 0, 0.04 and 0.14 s. The first takes 100 to 80, the second falls
    // inside the cooldown, and the third is past it and takes 80 to 60.
    item->OnCollisionEnter2D(Impact(20));
    Seconds(0.04);
    item->OnCollisionEnter2D(Impact(20));
    EXPECT_FLOAT_EQ(item->CurrentHealth(), 80) << "the second impact came within 0.1 s";
    Seconds(0.1);
    item->OnCollisionEnter2D(Impact(20));
    EXPECT_FLOAT_EQ(item->CurrentHealth(), 60);
    // The item still has 60 health, so it is the invincibility flag that makes this false,
    // although impacts got through.
    EXPECT_FALSE(item->CanTakeDamage());
}

TEST_F(DamageableItemTest, CracksFollowTheHealthRatio) {
    // Cracks begin below a ratio of 0.75, and a boundary belongs to the healthier side: 0.75 shows
    // none and 0.25 is still picture 1 of 0 to 2. Below zero the index stays at the last picture,
    // and with a single picture any cracked ratio gives 0.
    struct Case {
        float ratio;
        int three, one;  // the index with three pictures and with one
    } cases[] = {
        {1.0f, -1, -1}, {0.8f, -1, -1}, {0.75f, -1, -1}, {0.6f, 0, 0},
        {0.4f, 1, 0},   {0.25f, 1, 0},  {0.1f, 2, 0},    {-0.5f, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DamageableItem::CrackIndex(c.ratio, 3), c.three) << c.ratio;
        EXPECT_EQ(DamageableItem::CrackIndex(c.ratio, 1), c.one) << c.ratio;
        // Without pictures the answer is -1 at any ratio, so nothing indexes an empty list.
        EXPECT_EQ(DamageableItem::CrackIndex(c.ratio, 0), -1) << c.ratio;
    }

    DamageableItem* item = Item();
    auto* look = item->gameObject()->AddComponent<engine::SpriteRenderer>();
    look->sortingOrder = 140;  // wherever a tap or a map load put the item
    GameObject* overlay = GameObject::Create("Cracks", item->transform());
    auto* renderer = overlay->AddComponent<engine::SpriteRenderer>();
    item->crackOverlay = renderer;
    std::shared_ptr<engine::Sprite> pictures[3];
    for (int i = 0; i < 3; ++i) {
        pictures[i] = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 1, 1});
        item->crackSprites.emplace_back(pictures[i]);
    }
    // Starts with a picture showing, so that the null check after the first step proves the item
    // cleared it.
    renderer->SetSprite(pictures[2]);
    Seconds(0.02);
    EXPECT_EQ(renderer->GetSprite(), nullptr) << "the overlay starts clean";
    // The hits add up: health goes 80, 60, 40, 10, which are ratios 0.8, 0.6, 0.4 and 0.1. The
    // item stays alive throughout.
    const struct {
        float hit;
        int shown;  // -1: none
    } steps[] = {{20, -1}, {20, 0}, {20, 1}, {30, 2}};
    for (auto step : steps) {
        item->TakeDamage(step.hit, {2, 1}, {0, 0}, 1);
        EXPECT_EQ(renderer->GetSprite(), step.shown < 0 ? nullptr : pictures[step.shown])
            << "at health " << item->CurrentHealth();
    }
    EXPECT_EQ(renderer->sortingOrder, 140) << "the cracks draw with the item, not under it";
}

TEST_F(DamageableItemTest, DiesOnceAndRemovesItselfWithoutABreakHandler) {
    DamageableItem* item = Item();
    // The Ref turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> ref = item->gameObject();
    Seconds(0.02);
    // The last argument multiplies the damage: 60 * 2 = 120, and 100 - 120 = -20.
    item->TakeDamage(60, {2, 1}, {0, 0}, 2);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(item->CurrentHealth(), -20) << "no lower bound";
    item->TakeDamage(60, {2, 1}, {0, 0}, 2);
    EXPECT_EQ(deaths, 1) << "a dead item takes no more hits";
    EXPECT_FLOAT_EQ(item->CurrentHealth(), -20);
    Seconds(0.02);
    EXPECT_FALSE(ref);

    DamageableItem* kept = Item();
    // The first item also had a listener, added from code by Item(), and was still removed. It is
    // the persistent call that makes the item leave its removal to others.
    kept->OnDeath.AddPersistentCall(kept->gameObject(), "Nothing", "Nothing");
    engine::Ref<GameObject> keptRef = kept->gameObject();
    Seconds(0.02);
    kept->TakeDamage(200, {2, 1}, {0, 0}, 1);
    Seconds(0.02);
    EXPECT_TRUE(keptRef) << "an editor-set listener owns the removal";
}

// Inherits the runtime, the seed and the death counter, and adds what is needed to break a crate
// and find its pieces.
class DestructibleItemTest : public DamageableItemTest {
protected:
    // A crate that breaks into `count` copies of a small chip of mass 0.5.
    DestructibleItem* Breakable(int count, Vector2 at = {2, 1}) {
        chip = GameObject::CreatePrototype("Chip");
        auto* body = chip->AddComponent<engine::Rigidbody2D>();
        // Without gravity the speed read after a hit comes from the push alone.
        body->SetGravityScale(0);
        body->SetMass(0.5f);
        chip->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
        DamageableItem* item = Item(at);
        auto* breaks = item->gameObject()->AddComponent<DestructibleItem>();
        breaks->debrisPrefab = engine::TemplateRef(chip);
        breaks->debrisCount = count;
        Seconds(0.02);
        return breaks;
    }
    // Finds pieces by their circle collider; the crate has a box collider and is not counted.
    // Templates and pieces already waiting for destruction are left out.
    std::vector<GameObject*> Pieces() {
        std::vector<GameObject*> out;
        for (auto* c : rt.FindObjectsOfType<engine::CircleCollider2D>())
            if (!InTemplate(c->gameObject()) && !c->gameObject()->IsDestroyRequested())
                out.push_back(c->gameObject());
        return out;
    }
    // Walks up the parents because a template's child need not carry the prototype mark itself: a
    // Plank under the Set prototype belongs to the template too.
    static bool InTemplate(const GameObject* go) {
        for (; go; go = go->ParentObject())
            if (go->IsPrototype()) return true;
        return false;
    }
    GameObject* chip = nullptr;
};

TEST_F(DestructibleItemTest, DebrisIsPushedAwayFromTheHitOrAlongTheShot) {
    // A push is an impulse divided by the chip's mass of 0.5. The fixed push of 2 gives speed 4; a
    // shot of 300 shared by 3 pieces is 100 each and gives 200.
    struct Case {
        const char* what;
        int count;
        Vector2 force;  // the hit's force
        int pieces;
        float speed;  // of each piece: impulse / mass
    } cases[] = {
        {"a blast or impact: the fixed push", 3, {0, 0}, 3, 2 / 0.5f},
        {"a shot of 300 shared by 3", 3, {300, 0}, 3, 100 / 0.5f},
        {"no count still makes one piece", 0, {0, 0}, 1, 2 / 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DestructibleItem* breaks = Breakable(c.count);
        engine::Ref<GameObject> crate = breaks->gameObject();
        // The hit lies left of the crate's centre at x = 2, and 500 damage kills it at once. The
        // pieces exist as soon as the call returns, so they are measured before time moves on.
        breaks->GetComponent<DamageableItem>()->TakeDamage(500, {1.5f, 1}, c.force, 1);
        std::vector<GameObject*> pieces = Pieces();
        ASSERT_EQ(pieces.size(), static_cast<size_t>(c.pieces));
        for (GameObject* p : pieces) {
            Vector2 v = p->GetComponent<engine::Rigidbody2D>()->velocity();
            EXPECT_NEAR(v.Magnitude(), c.speed, c.speed * 0.01f);
            if (c.force.x > 0) {
                EXPECT_GT(v.x, 0) << "bent along the shot";
            }
            float scale = p->transform()->localScale().x;
            EXPECT_TRUE(scale >= 0.5f && scale <= 1) << scale;
        }
        Seconds(0.02);
        EXPECT_FALSE(crate);
        // With the step above, 10.12 s have passed, just over the lifetime of a piece.
        Seconds(10.1);
        EXPECT_TRUE(Pieces().empty()) << "pieces last 10 s";
    }
}

TEST_F(DestructibleItemTest, AnEffectReplacesTheDebrisAndAContainerIsScatteredAsItIs) {
    DestructibleItem* breaks = Breakable(3);
    GameObject* puff = GameObject::CreatePrototype("Puff");
    puff->AddComponent<engine::SpriteRenderer>();
    breaks->breakEffect = engine::TemplateRef(puff);
    breaks->GetComponent<DamageableItem>()->TakeDamage(500, {1.5f, 1}, {0, 0}, 1);
    EXPECT_TRUE(Pieces().empty());
    int puffs = 0;
    // The template has a sprite renderer as well, so it has to be skipped to count the spawned
    // effect alone.
    for (auto* r : rt.FindObjectsOfType<engine::SpriteRenderer>())
        if (r->gameObject()->name == "Puff" && !r->gameObject()->IsPrototype()) ++puffs;
    EXPECT_EQ(puffs, 1) << "the break effect, and no debris";

    DestructibleItem* other = Breakable(3, {-2, 1});
    GameObject* set = GameObject::CreatePrototype("Set");
    // Two planks at x = -0.2 and 0.2, while the debris count is 3, so the final count tells the
    // container's own pieces from copies.
    for (int i = 0; i < 2; ++i) {
        GameObject* piece = GameObject::Create("Plank", set->transform());
        piece->transform()->SetLocalPosition({i * 0.4f - 0.2f, 0, 0});
        piece->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        piece->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    }
    other->debrisPrefab = engine::TemplateRef(set);
    other->debrisLifetime = 0;
    // The hit is straight below the crate at {-2, 1}, so the push away from it must point up.
    other->GetComponent<DamageableItem>()->TakeDamage(500, {-2, 0}, {0, 0}, 1);
    Seconds(0.02);
    std::vector<GameObject*> planks = Pieces();
    ASSERT_EQ(planks.size(), 2u) << "the container's own pieces, not copies";
    for (GameObject* p : planks) {
        EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1) << "not rescaled";
        EXPECT_GT(p->GetComponent<engine::Rigidbody2D>()->velocity().y, 0) << "away from a hit below";
    }
    // Longer than the 10 s that pieces lasted in the test above.
    Seconds(12);
    EXPECT_EQ(Pieces().size(), 2u) << "a lifetime of 0 keeps them";
}

}  // namespace
