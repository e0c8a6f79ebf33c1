// Particles as drawn: where they land on screen, their colour, sprites and sorting.
#include <gtest/gtest.h>

#include "engine/render/fx/ParticleSystem.h"
#include "tests/engine/render_fx/FxFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Draws single motionless particles and checks pixels of the captured frame, or the frame's
// statistics. Still builds an emitter whose particle sits exactly on it, so the covered square
// follows from the position and size alone. Tests then move, tint or reorder the systems between
// emission and Capture.
class ParticleDrawTest : public FxFixture {
protected:
    // One still particle of `size` at the emitter.
    ParticleSystem* Still(Vector3 at, float size, Color color, ParticleSpace space = ParticleSpace::Local) {
        GameObject* go = GameObject::Create("fx");
        go->transform()->SetPosition(at);
        // Inactive while it is set up, so the system wakes with these settings and not with its
        // defaults.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->shape = ParticleShape::Box;
        // A box without extent leaves one possible spawn point, the emitter itself.
        ps->boxSize = {0, 0};
        ps->startSize = size;
        ps->startColor = color;
        ps->simulationSpace = space;
        go->SetActive(true);
        ps->Emit(1);
        return ps;
    }
};

TEST_F(ParticleDrawTest, AParticleIsASquareOfItsSizeAndColourAtItsPosition) {
    Still({2, 1, 0}, 2, Color(1, 0, 0));
    Image img = Capture();
    EXPECT_TRUE(Near(At(img, {2, 1}), kRed));
    // Size 2 around (2, 1) covers x 1..3 and y 0..2. This point is close to a corner, which a
    // round particle would miss.
    EXPECT_TRUE(Near(At(img, {2.9f, 1.9f}), kRed));
    EXPECT_TRUE(Near(At(img, {3.1f, 1}), kBackground));
    EXPECT_TRUE(Near(At(img, {0, 0}), kBackground));
}

TEST_F(ParticleDrawTest, LocalParticlesAreDrawnWhereTheEmitterIsNowAndWorldOnesWhereTheyWereMade) {
    ParticleSystem* local = Still({-3, 2, 0}, 1, Color(0, 1, 0));
    ParticleSystem* world = Still({-3, -2, 0}, 1, Color(0, 0, 1), ParticleSpace::World);
    // Both emitters move after emission, so the particle's space alone decides where it is drawn.
    local->transform()->SetPosition({3, 2, 0});
    world->transform()->SetPosition({3, -2, 0});
    Image img = Capture();
    EXPECT_TRUE(Near(At(img, {3, 2}), kGreen));
    EXPECT_TRUE(Near(At(img, {-3, 2}), kBackground));
    EXPECT_TRUE(Near(At(img, {-3, -2}), kBlue));
    EXPECT_TRUE(Near(At(img, {3, -2}), kBackground));
}

TEST_F(ParticleDrawTest, SpritesTintAndSortingOrderDecideWhatIsOnTop) {
    ParticleSystem* under = Still({0, 0, 0}, 2, Color(1, 1, 1));
    ParticleSystem* over = Still({0.5f, 0, 0}, 2, Color(1, 1, 1));
    under->sprite.Set(Solid({255, 0, 0, 255}));
    over->sprite.Set(Solid({0, 0, 255, 255}));
    over->sortingOrder = 5;
    Image img = Capture();
    // The squares span x -1..1 and -0.5..1.5: x = -0.8 is in the lower one alone, x = 0.2 in both.
    EXPECT_TRUE(Near(At(img, {-0.8f, 0}), kRed));
    EXPECT_TRUE(Near(At(img, {0.2f, 0}), kBlue));
    under->sortingOrder = 10;
    img = Capture();
    EXPECT_TRUE(Near(At(img, {0.2f, 0}), kRed));
    // Tint multiplies the sprite.
    under->startColor = Color(0, 0, 0);
    // Emits afresh so that the particle drawn is one made with the black startColor.
    under->Clear();
    under->Emit(1);
    img = Capture();
    EXPECT_TRUE(Near(At(img, {0.2f, 0}), {0, 0, 0, 255}));
}

TEST_F(ParticleDrawTest, ParticlesOffScreenAreCulled) {
    Still({50, 50, 0}, 1, Color(1, 0, 0));
    Capture();
    // The statistics describe the last frame, so Capture has to run first.
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().culled, 1);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().triangles, 0);
}

}  // namespace
