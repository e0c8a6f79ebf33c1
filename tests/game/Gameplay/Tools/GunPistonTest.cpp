// The tool gun fires at most one bullet per interval however fast it is tapped; the piston pushes
// out to its travel when switched on and is pulled back to 0 when switched off.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Gameplay/Tools/Gun.h"
#include "game/Gameplay/Tools/Piston.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {
namespace {

using Gameplay::Tools::Gun;
using Gameplay::Tools::Piston;

class GunPistonTest : public RagdollWorld {};

TEST_F(GunPistonTest, TwentyTapsInASecondFireOnePerInterval) {
    engine::GameObject* go = engine::GameObject::Create("ToolGun");
    go->AddComponent<engine::BoxCollider2D>();
    Gun* gun = go->AddComponent<Gun>();
    gun->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Static);
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", go->transform());
    muzzle->transform()->SetLocalPosition({0.5f, 0, 0});
    gun->shootPoint = muzzle->transform();
    gun->bulletPrefab = engine::TemplateRef("Props/Crate");  // anything that stays, to be counted;
    auto shells = [] {
        int n = 0;
        for (engine::Rigidbody2D* rb : engine::Runtime::Current().FindObjectsOfType<engine::Rigidbody2D>())
            n += rb->gameObject()->name == "Crate";
        return n;
    };
    for (int i = 0; i < 20; ++i) {
        gun->OnTapped();
        Seconds(0.05);
    }
    EXPECT_EQ(shells(), 10);
}

TEST_F(GunPistonTest, APistonPushesOutToItsTravelAndComesBack) {
    Ground(-1);
    Piston* piston =
        engine::Instantiate(Template("Tools/Piston"), {0, -0.49f, 0}, engine::Quaternion::Identity())
            ->GetComponent<Piston>();
    piston->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Static);
    engine::Transform* head = piston->transform()->Find("Head");
    const float rest = head->position().y;
    Seconds(0.5);
    EXPECT_NEAR(head->position().y, rest, 0.05f);
    piston->OnTapped();
    Seconds(0.2);
    const float travelled = head->position().y - rest;
    EXPECT_NEAR(travelled, piston->motorSpeed * 0.2f, 0.15f) << "at motor speed";
    Seconds(1);
    EXPECT_NEAR(head->position().y - rest, piston->maxTravel, 0.05f);
    piston->OnTapped();
    Seconds(1.5);
    EXPECT_NEAR(head->position().y, rest, 0.05f);
}

}  // namespace
}  // namespace game_test
