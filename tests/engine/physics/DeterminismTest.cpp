// The same scenario gives the same world, step for step.
#include <cstring>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

uint64_t Mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFFu;
        h *= 1099511628211ull;
    }
    return h;
}

// A pile of boxes and circles, two ragdolls and a kinematic paddle; the hash of every transform
// after each of `steps` steps.
std::vector<uint64_t> RunPile(int steps) {
    Runtime rt;
    Log::SetConsoleEnabled(false);
    MakeGround();
    std::vector<GameObject*> things;
    for (int i = 0; i < 40; ++i) {
        BodyDef s;
        s.circle = i % 3 == 0;
        s.size = {0.4f + 0.1f * static_cast<float>(i % 4), 0.5f + 0.05f * static_cast<float>(i % 5)};
        s.mass = 0.5f + 0.25f * static_cast<float>(i % 3);
        things.push_back(MakeBody("Thing", {static_cast<float>(i % 5) * 0.7f - 1.4f, 1.0f + 0.6f * i}, s));
    }
    things.push_back(Spawn(RagdollTemplate("A"), {-4, 3}, 15));
    things.push_back(Spawn(RagdollTemplate("B", {-1, 1, 1}), {4, 4}, -20));
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform()->SetPosition({-8, 0.5f, 0});
    BodyDef paddle;
    paddle.type = RigidbodyType2D::Kinematic;
    Spawn(BodyTemplate("Paddle", paddle), {-8, 0.5f}, 0, carrier->transform());
    std::vector<uint64_t> hashes;
    for (int i = 0; i < steps; ++i) {
        carrier->transform()->Translate({0.03f, 0, 0});
        rt.Tick(0.02);
        uint64_t h = 1469598103934665603ull;
        for (const GameObject* go : rt.AllObjects()) {
            Vector3 p = go->transform()->position();
            h = Mix(Mix(Mix(h, p.x), p.y), go->transform()->eulerAngles().z);
        }
        hashes.push_back(h);
    }
    Log::SetConsoleEnabled(true);
    return hashes;
}

TEST(Determinism, SamePileSameWorldStepForStep) {
    std::vector<uint64_t> a = RunPile(300);
    std::vector<uint64_t> b = RunPile(300);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "first difference at step " << i;
    EXPECT_NE(a.front(), a.back());  // the pile did move
}

// The same pile gives the same world on every machine the game runs on: these are the world's
// hashes as x86-64 computes them. ARM64 compilers fuse a * b + c into one instruction unless told
// not to (-ffp-contract=off, in the game's code and in Box2D's: see scripts/cross-arm64); a fused
// step rounds once instead of twice and the pile drifts from the x86-64 one within a few steps.
// A change to the physics made on purpose changes these values: the failure prints the new ones.
TEST(Determinism, SamePileOnEveryMachine) {
    std::vector<uint64_t> hashes = RunPile(300);
    const struct {
        int step;
        uint64_t hash;
    } expected[] = {{10, 0x4b9e4ce2782cb645ull}, {100, 0x77959354f3f9b39bull}, {300, 0xf5da64d02d34663eull}};
    for (const auto& e : expected)
        EXPECT_EQ(hashes[e.step - 1], e.hash)
            << "step " << e.step << ": 0x" << std::hex << hashes[e.step - 1];
}

}  // namespace
}  // namespace physics_test
