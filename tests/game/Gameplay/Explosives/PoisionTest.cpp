// Potion splashes: who is affected (characters only, once each, from 0.2 s to 1 s after the
// splash, including one already standing in it) and the side rules of the heal and zombie kinds.
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Gameplay/Explosives/Poision.h"
#include "game/Gameplay/Roles/FangpiEffect.h"
#include "tests/game/Gameplay/Explosives/BlastTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Gameplay::Explosives::Poision;
using Gameplay::Explosives::PoisionType;
using Gameplay::Roles::ROLE_TYPE;

// Sets a splash down among live characters and judges it by the effect sprites it leaves and by
// the state of each role afterwards. The constructor lays the ground and makes the "Drop"
// prototype, Splash() hands it over as the effect to show, and Drops() counts its copies in the
// scene. Characters get a second to settle before a splash is made. The count covers the whole
// scene, so a test with several splashes has to allow for earlier drops.
class PoisionTest : public game_test::BlastWorld {
protected:
    PoisionTest() {
        Ground(-1);
        drop = GameObject::CreatePrototype("Drop");
        drop->AddComponent<engine::SpriteRenderer>();
    }
    // A splash of `radius` at `at`.
    Poision* Splash(PoisionType type, Vector2 at, float radius = 1.5f) {
        GameObject* go = GameObject::Create("Splash");
        // Inactive until the type and effect are set, so that the component does not start up with
        // its default values.
        go->SetActive(false);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        auto* splash = go->AddComponent<Poision>();
        splash->poisionType = type;
        splash->poisionEffect = engine::TemplateRef(drop);
        go->SetActive(true);
        return splash;
    }
    // Goes by the name "Drop", which copies share with the prototype, so the prototype itself has
    // to be left out.
    int Drops() {
        int n = 0;
        for (auto* r : rt.FindObjectsOfType<engine::SpriteRenderer>())
            if (r->gameObject()->name == "Drop" && !r->gameObject()->IsPrototype()) ++n;
        return n;
    }
    GameObject* drop = nullptr;
};

TEST_F(PoisionTest, EachCharacterInsideOnceHoweverManyLimbsAndOnlyWhileActive) {
    Role* inside = Spawn("Roles/PlayerBlue", {0, 0});
    Role* other = Spawn("Roles/PlayerRed", {0.8f, 0});
    Role* away = Spawn("Roles/PlayerYellow", {8, 0});
    GameObject* crate = Box({-0.8f, 0}, {0.5f, 0.5f}, 1, "Crate");
    // An item within reach but not a character: if it were affected, there would be three drops
    // instead of two.
    crate->AddComponent<Core::Data::ItemInfo>()->category = Core::Data::ItemCategory::Prop;
    Seconds(1);

    Poision* splash = Splash(PoisionType::Fangpi, {0, 0});
    engine::Ref<GameObject> ref = splash->gameObject();
    // The checks at 0.1 s and 0.3 s fall on either side of the start at 0.2 s.
    Seconds(0.1);
    EXPECT_FALSE(splash->IsActive());
    EXPECT_EQ(Drops(), 0);
    Seconds(0.2);
    EXPECT_TRUE(splash->IsActive());
    EXPECT_EQ(Drops(), 2) << "the two characters already standing in it, once each";
    auto* fart = inside->GetComponent<Gameplay::Roles::FangpiEffect>();
    ASSERT_NE(fart, nullptr);
    // The tolerance covers the short time the effect has already been running.
    EXPECT_NEAR(fart->RemainingTime(), 20, 0.2f);
    EXPECT_NE(other->GetComponent<Gameplay::Roles::FangpiEffect>(), nullptr);
    EXPECT_EQ(away->GetComponent<Gameplay::Roles::FangpiEffect>(), nullptr);
    Seconds(0.8);
    EXPECT_FALSE(ref) << "gone a second after the splash";
}

TEST_F(PoisionTest, HealAndZombieFollowTheSideRules) {
    // A zombie counts as ENEMY, so a cure shows as PLAYER and a turning as ENEMY. In the last case
    // the drop appears although the change is refused, so a drop alone does not prove a change.
    struct Case {
        const char* what;
        const char* character;
        PoisionType type;
        bool mayChange;
        ROLE_TYPE after;
        int drops;
    } cases[] = {
        {"heal on a player does nothing", "Roles/PlayerBlue", PoisionType::Heal, true, ROLE_TYPE::PLAYER, 0},
        {"heal cures a zombie", "Roles/Zombie", PoisionType::Heal, true, ROLE_TYPE::PLAYER, 1},
        {"heal leaves an enemy that may not change", "Roles/EnemyGreen", PoisionType::Heal, false,
         ROLE_TYPE::ENEMY, 0},
        {"zombie on a zombie does nothing", "Roles/Zombie", PoisionType::Zombie, true, ROLE_TYPE::ENEMY, 0},
        {"zombie turns a player", "Roles/PlayerBlue", PoisionType::Zombie, true, ROLE_TYPE::ENEMY, 1},
        {"zombie on a player that may not change: shown, refused", "Roles/PlayerBlue", PoisionType::Zombie,
         false, ROLE_TYPE::PLAYER, 1},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Drops();
        Role* role = Spawn(c.character, {x, 0});
        role->CanChange = c.mayChange;
        Seconds(1);
        Splash(c.type, {x, 0}, 1.2f);
        // Outlasts the splash, which is gone after a second, so nothing carries over into the next
        // case.
        Seconds(1.1);
        EXPECT_EQ(role->roleType, c.after);
        EXPECT_EQ(Drops() - before, c.drops);
        // Six units apart with a radius of 1.2, so no splash reaches the characters of earlier
        // cases.
        x += 6;
    }
}

TEST_F(PoisionTest, TwoSplashesAffectACharacterTwice) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 0});
    Seconds(1);
    Splash(PoisionType::BigHead, {0, 0});
    Seconds(1.1);
    // The once-only rule holds for one splash: a second one must affect the same character again.
    Splash(PoisionType::BigHead, {0, 0});
    Seconds(1.1);
    EXPECT_EQ(Drops(), 2);
    EXPECT_GT(role->headPart->transform()->localScale().x, 1.5f);
}

}  // namespace
