// Clothing on characters: which body part a piece goes on, one piece per part with a sparkle on
// top, suits that go on whole or not at all, the disguise, the strongest piece's protection, and
// the jetpack and wings, whose pulses and flight stop with them.
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Clothings/Clothing.h"
#include "game/Gameplay/Clothings/Jetpack.h"
#include "game/Gameplay/Clothings/Sparkle.h"
#include "game/Gameplay/Clothings/Suit.h"
#include "game/Gameplay/Clothings/Wing.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Gameplay::Clothings::Clothing;
using Gameplay::Clothings::Jetpack;
using Gameplay::Clothings::Sparkle;
using Gameplay::Clothings::Suit;
using Gameplay::Clothings::Wing;
using Gameplay::Roles::RoleBodyPart;
using Gameplay::Roles::RoleManager;

class ClothingTest : public game_test::RagdollWorld {
protected:
    void SetUp() override {
        Ground(-1);
        auto* spawner =
            engine::GameObject::Create("ObjectSpawner")->AddComponent<Core::Managers::ObjectSpawner>();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
    }
    // A character standing on the ground.
    Role* Standing(const char* name, float x) {
        Role* role = Spawn(name, {x, 0});
        Seconds(2.5);
        return role;
    }
    engine::GameObject* Item(const std::string& name, engine::Vector2 at) {
        return engine::Instantiate(Template(name), {at.x, at.y, 0}, engine::Quaternion::Identity());
    }
    // A loose item dropped right on a body part of the character.
    engine::GameObject* DropOn(const std::string& name, Role* role, Part part) {
        engine::Vector3 p = role->GetPart(part)->transform()->position();
        return Item(name, {p.x, p.y});
    }
    static engine::GameObject* PartObject(Role* role, Part part) { return role->GetPart(part)->gameObject(); }
    static engine::Vector2 Xy(engine::Vector3 v) { return {v.x, v.y}; }
};

// A piece goes on the part of its slot whichever part it touched; a part takes one piece, but a
// sparkle beside it; a nailed piece stays loose.
TEST_F(ClothingTest, APieceGoesOnItsOwnPartOncePerPartWithASparkleBeside) {
    auto* nails = engine::GameObject::Create("NailManager")->AddComponent<Gameplay::Ropes::NailManager>();
    nails->nailPrefab = engine::TemplateRef("World/Nail");
    struct Case {
        const char* first;   // worn first, on the head (none: "")
        const char* second;  // then dropped on a leg
        bool nailed;
        bool secondWorn;
    } cases[] = {
        {"", "Clothing/Helmet", false, true},                    // touched by a leg, worn on the head
        {"Clothing/Helmet", "Clothing/TopHat", false, false},    // the head is taken
        {"Clothing/Helmet", "Clothing/Sparkle", false, true},    // a sparkle goes on beside it
        {"Clothing/Sparkle", "Clothing/Sparkle", false, false},  // one sparkle per part
        {"", "Clothing/CowboyHat", true, false},                 // nailed: stays loose
    };
    float x = -20;
    for (const Case& c : cases) {
        Role* role = Standing("Roles/EnemyGreen", x);
        if (*c.first) {
            DropOn(c.first, role, Part::HEAD);
            Seconds(0.1);
        }
        engine::GameObject* piece = DropOn(c.second, role, Part::LEFT_LEG);
        if (c.nailed)
            nails->NailTo(piece->GetComponent<engine::Rigidbody2D>(), Xy(piece->transform()->position()));
        Seconds(0.5);
        engine::Transform* head = PartObject(role, Part::HEAD)->transform();
        EXPECT_EQ(piece->transform()->parent() == head, c.secondWorn) << c.first << " then " << c.second;
        if (c.secondWorn) {
            EXPECT_EQ(piece->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
            EXPECT_FALSE(piece->GetComponent<engine::Rigidbody2D>()->simulated());
            EXPECT_FALSE(piece->GetComponent<engine::Collider2D>()->IsEnabledSelf());
        }
        EXPECT_EQ(PartObject(role, Part::LEFT_LEG)->GetComponentsInChildren<Clothing>(true).size(), 0u);
        x += 8;
    }
}

// A suit goes on only when every one of its pieces finds a free part; a disguise then hides a
// player from the enemies (and changes nothing for an enemy).
TEST_F(ClothingTest, ASuitGoesOnWholeOrNotAtAllAndADisguiseHidesAPlayer) {
    struct Case {
        const char* role;
        const char* suit;
        bool loseLeftLeg;
        bool worn, faked;
    } cases[] = {
        {"Roles/PlayerBlue", "Clothing/KnightSuit", false, true, false},
        {"Roles/PlayerBlue", "Clothing/KnightSuit", true, false, false},  // one-legged: refused
        {"Roles/PlayerRed", "Clothing/ZombieDisguise", false, true, true},
        {"Roles/EnemyGreen", "Clothing/ZombieDisguise", false, true, false},
        {"Roles/PlayerYellow", "Clothing/Jeans", false, true, false},  // a pair for both legs
        {"Roles/PlayerYellow", "Clothing/Jeans", true, false, false},
    };
    float x = -24;
    for (const Case& c : cases) {
        Role* role = Standing(c.role, x);
        if (c.loseLeftLeg) role->BreakPart(Part::LEFT_LEG);
        engine::GameObject* suit = DropOn(c.suit, role, Part::BODY);
        engine::Ref<engine::GameObject> suitRef = suit;
        std::vector<engine::Ref<Clothing>> pieces;
        for (Clothing* p : suit->GetComponentsInChildren<Clothing>(true)) pieces.emplace_back(p);
        ASSERT_FALSE(pieces.empty());
        Seconds(0.5);
        for (const auto& p : pieces) {
            ASSERT_TRUE(p) << c.suit;
            EXPECT_EQ(p->IsWearing(), c.worn) << c.suit << " " << static_cast<int>(p->Slot());
            if (c.worn) {
                EXPECT_EQ(p->transform()->parent(), role->GetPart(Clothing::PartOf(p->Slot()))->transform());
            }
        }
        EXPECT_EQ(static_cast<bool>(suitRef), !c.worn) << "the empty suit goes once worn";
        EXPECT_EQ(role->IsFaked, c.faked) << c.role << " " << c.suit;
        if (role->roleType == Gameplay::Roles::ROLE_TYPE::PLAYER) {
            Role* found = RoleManager::Instance().GetNearestPlayer(role->GetBodyPosition(), 5);
            EXPECT_EQ(found == role, !c.faked) << "enemies look past a disguised player";
        }
        engine::Object::Destroy(role->gameObject());
        if (suitRef) engine::Object::Destroy(suitRef.Get());
        Seconds(0.1);
        x += 8;
    }
}

// A sparkle never weakens a piece it shares the part with: the strongest piece protects, in the
// damage a limb takes and in the touches that convert a player.
TEST_F(ClothingTest, TheStrongestPieceOnAPartProtectsIt) {
    struct Case {
        std::vector<const char*> worn;
        float reduction;
    } cases[] = {{{"Clothing/Helmet", "Clothing/Sparkle"}, 0.3f},
                 {{"Clothing/Sparkle", "Clothing/Helmet"}, 0.3f},
                 {{"Clothing/Sparkle"}, 0.0f},
                 {{"Clothing/KnightHelmet"}, 0.4f}};
    float x = -12;
    for (const Case& c : cases) {
        Role* role = Standing("Roles/PlayerBlue", x);
        int bare = role->GetMaxEnemyAttackCount();
        for (const char* item : c.worn) {
            DropOn(item, role, Part::HEAD);
            Seconds(0.2);
        }
        RoleBodyPart* head = role->GetPart(Part::HEAD);
        ASSERT_EQ(head->gameObject()->GetComponentsInChildren<Core::Interfaces::IWearable>(true).size(),
                  c.worn.size());
        EXPECT_FLOAT_EQ(head->GetClothingDamageReduction(), c.reduction);
        float before = head->CurrentHealth();
        head->TakeDamage(100, {0, 0}, {0, 0}, 1);
        EXPECT_FLOAT_EQ(before - head->CurrentHealth(), 100 * (1 - c.reduction));
        // The threshold of 2 touches grows by the head's protection (rounded to even).
        EXPECT_EQ(role->GetMaxEnemyAttackCount(), static_cast<int>(std::nearbyint(2 + c.reduction)));
        EXPECT_EQ(bare, 2);
        x += 8;
    }
}

// Wings: every limb weightless with drag 1, the body 3 units higher after 1.5 s along the
// ease-in-out curve, then a hover whose speed stays within 0.2 × 0.6π; taken off, every limb has
// its own gravity and drag back.
TEST_F(ClothingTest, WingsLiftTheBodyThreeUnitsInOneAndAHalfSecondsThenHover) {
    Role* role = Standing("Roles/PlayerBlue", 0);
    std::vector<std::pair<engine::Rigidbody2D*, std::pair<float, float>>> limbs;
    float g = 0.6f;
    for (Part p :
         {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG}) {
        engine::Rigidbody2D* rb = role->GetPartRb(p);
        rb->SetGravityScale(g);
        rb->SetLinearDrag(g / 10);
        limbs.push_back({rb, {g, g / 10}});
        g += 0.1f;
    }
    engine::Rigidbody2D* body = role->GetPartRb(Part::BODY);
    engine::GameObject* wings = DropOn("Clothing/Wings", role, Part::BODY);
    auto* wing = wings->GetComponent<Wing>();
    for (int i = 0; i < 100 && !wing->IsFlying(); ++i) rt.Advance(0.02, 0.02);
    ASSERT_TRUE(wing->IsFlying());
    const float startY = body->position().y;
    for (auto& [rb, before] : limbs) {
        EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
        EXPECT_FLOAT_EQ(rb->linearDrag(), 1);
    }
    Seconds(0.75);
    EXPECT_NEAR(body->position().y - startY, 1.5f, 0.15f) << "half way at half time";
    Seconds(0.75);
    EXPECT_NEAR(body->position().y - startY, 3.0f, 0.15f);
    float fastest = 0;
    for (int i = 0; i < 150; ++i) {
        rt.Advance(0.02, 0.02);
        fastest = std::max(fastest, std::fabs(body->velocity().y));
    }
    EXPECT_LE(fastest, 0.2f * 0.6f * 3.1416f + 0.01f);
    EXPECT_GT(fastest, 0.3f) << "it bobs";
    EXPECT_NEAR(wing->HoverSpeed(0), 0.377f, 0.001f);
    wing->OnTakeOff();
    for (auto& [rb, before] : limbs) {
        EXPECT_FLOAT_EQ(rb->gravityScale(), before.first);
        EXPECT_FLOAT_EQ(rb->linearDrag(), before.second);
    }
    EXPECT_FALSE(wing->IsWearing());
}

// The jetpack pushes at once and every 2 s; gone, it pushes no more. Wings that go stop steering
// the body at once.
TEST_F(ClothingTest, JetpackPulsesEveryTwoSecondsAndFlightsEndWithTheirPiece) {
    Role* role = Standing("Roles/PlayerBlue", 0);
    engine::Rigidbody2D* body = role->GetPartRb(Part::BODY);
    engine::GameObject* pack = DropOn("Clothing/Jetpack", role, Part::BODY);
    // Upward kicks: steps in which the body's vertical speed rises by more than gravity could.
    std::vector<double> kicks;
    float last = body->velocity().y;
    for (int i = 0; i < 300; ++i) {  // 6 s
        rt.Advance(0.02, 0.02);
        float vy = body->velocity().y;
        if (vy - last > 1.0f && vy > 1.0f) kicks.push_back(i * 0.02);
        last = vy;
        if (i == 249) engine::Object::Destroy(pack);  // at 5 s
    }
    ASSERT_EQ(kicks.size(), 3u) << "at once, at 2 s and at 4 s; none after the jetpack went";
    EXPECT_NEAR(kicks[1] - kicks[0], 2.0, 0.05);
    EXPECT_NEAR(kicks[2] - kicks[1], 2.0, 0.05);

    Role* flyer = Standing("Roles/PlayerRed", 6);
    engine::Rigidbody2D* flyerBody = flyer->GetPartRb(Part::BODY);
    engine::GameObject* wings = DropOn("Clothing/Wings", flyer, Part::BODY);
    Seconds(0.5);
    ASSERT_TRUE(wings->GetComponent<Wing>()->IsFlying());
    engine::Object::Destroy(wings);
    rt.Advance(0.02, 0.02);
    for (Part p :
         {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
        flyer->GetPartRb(p)->SetVelocity({0, -2});
    rt.Advance(0.02, 0.02);
    EXPECT_LT(flyerBody->velocity().y, -1.5f) << "no flight step steers the body any more";
}

// A leg that breaks off leaves the character's drawing group and fades away on its own, with its
// garment still drawn over it.
TEST_F(ClothingTest, AGarmentStaysDrawnOverItsLimbAfterTheLimbBreaksOff) {
    Role* role = Standing("Roles/PlayerBlue", 0);
    DropOn("Clothing/Boots", role, Part::LEFT_LEG);
    Seconds(0.5);
    for (Part leg : {Part::LEFT_LEG, Part::RIGHT_LEG}) {
        RoleBodyPart* part = role->GetPart(leg);
        auto pieces = part->gameObject()->GetComponentsInChildren<Clothing>(true);
        if (pieces.empty()) continue;
        auto* garment = pieces.front()->GetComponent<engine::SpriteRenderer>();
        auto* limb = part->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(garment, nullptr);
        ASSERT_NE(limb, nullptr);
        role->BreakPart(leg);
        EXPECT_GT(garment->sortingOrder, limb->sortingOrder) << "the boot is drawn over the loose leg";
        return;
    }
    FAIL() << "the boots went on no leg";
}

}  // namespace
