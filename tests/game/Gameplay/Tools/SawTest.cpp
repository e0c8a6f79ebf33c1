// A tapped saw spins its blade and cuts what touches it through the game's damage path, every
// tenth of a second; the next tap stops it.
#include "engine/core/Instantiate.h"
#include "game/Gameplay/Tools/CircularSaw.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {
namespace {

using Gameplay::Tools::CircularSaw;

// Sets a saw on the ground, switches it by taps and reads the result from the blade's spin and a
// character's health. The saw's own body is static while the blade turns as a separate body.
class SawTest : public RagdollWorld {
protected:
    CircularSaw* PlaceSaw() {
        auto* saw =
            engine::Instantiate(Template("Tools/CircularSaw"), {0, -0.75f, 0}, engine::Quaternion::Identity())
                ->GetComponent<CircularSaw>();
        // Keeps the saw from falling or being pushed, so the blade stays where the limb is placed.
        saw->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Static);
        return saw;
    }
};

TEST_F(SawTest, TapsStartAndStopTheBlade) {
    Ground(-1);
    CircularSaw* saw = PlaceSaw();
    Seconds(0.1);
    saw->OnTapped();
    EXPECT_TRUE(saw->IsTriggered());
    Seconds(0.2);
    EXPECT_NEAR(saw->BladeRigidbody()->angularVelocity(), saw->rotationSpeed, 1);
    saw->OnTapped();
    EXPECT_FALSE(saw->IsTriggered());
    Seconds(0.1);
    // The blade must be at rest within a tenth of a second, not coasting down.
    EXPECT_NEAR(saw->BladeRigidbody()->angularVelocity(), 0, 1e-3f);
}

TEST_F(SawTest, ARunningBladeCutsALimbThatTouchesItAndAStoppedOneDoesNot) {
    Ground(-1);
    CircularSaw* saw = PlaceSaw();
    Role* role = Spawn("Roles/PlayerBlue", {0.3f, 1.2f});
    engine::Rigidbody2D* leg = role->GetPartRb(Part::LEFT_LEG);
    // Every part held still, the left foot resting on the blade.
    for (Part p :
         {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
        role->GetPartRb(p)->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Placed only after the parts are kinematic, so neither gravity nor the other limbs move it
    // off the blade.
    leg->SetPosition({0.2f, 0.45f});
    Seconds(0.3);
    const float untouched = role->GetPart(Part::LEFT_LEG)->CurrentHealth();
    // Contact alone must cost nothing; this also fixes the baseline for the loss.
    EXPECT_FLOAT_EQ(untouched, role->GetPart(Part::LEFT_LEG)->MaxHealth()) << "a still blade cuts nothing";
    saw->OnTapped();
    // Slightly over three tenths, which leaves room for the third cut.
    Seconds(0.31);
    // Fetched again because cutting may have taken the part away.
    auto* limb = role->GetPart(Part::LEFT_LEG);
    ASSERT_NE(limb, nullptr);
    const float lost = untouched - limb->CurrentHealth();
    // With a damage of 10 the loss must lie between 10 and 40; three full cuts would take 30.
    EXPECT_GT(lost, 2 * saw->damage * 0.5f) << "about three cuts of the tool's damage";
    EXPECT_LT(lost, 4 * saw->damage);
    EXPECT_FLOAT_EQ(role->GetPart(Part::HEAD)->CurrentHealth(), role->GetPart(Part::HEAD)->MaxHealth())
        << "what does not touch the blade is not cut";
}

}  // namespace
}  // namespace game_test
