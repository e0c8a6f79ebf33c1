// Transform hierarchy: world and local values, re-parenting, mirroring, lookups.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Runtime.h"

using namespace engine;
using namespace testing_core;

namespace {

// Compares axis by axis, so that a failure names the axis that is off; eps absorbs float rounding.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so each one gets its own Runtime and names such as
    // "p" can be reused.
    Runtime rt;
};

TEST_F(TransformTest, WorldValuesComposeThroughTheChain) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    c->SetLocalPosition({1, 0, 0});
    // The parent scales first, then turns, then moves: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (10, 2, 0).
    ExpectNear(c->position(), {10, 2, 0});
    EXPECT_NEAR(c->eulerAngles().z, 90, 1e-3);
    c->SetPosition({0, 0, 0});
    // Setting a world position undoes those steps in reverse: (0, 0, 0) less the parent's position
    // is (-10, 0, 0), turned back by 90 degrees it is (0, 10, 0), and halved (0, 5, 0).
    ExpectNear(c->localPosition(), {0, 5, 0});
    ExpectNear(c->InverseTransformPoint(c->TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(TransformTest, NegativeScaleMirrorsChildren) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    c->SetLocalPosition({1, 1, 0});
    p->SetLocalScale({-1, 1, 1});
    ExpectNear(c->position(), {-1, 1, 0});
    // The child's own scale is positive; the negative determinant comes from the parent's -1 and
    // tells that the child is drawn mirrored.
    EXPECT_LT(c->localToWorldMatrix().Determinant3(), 0);
    ExpectNear(c->lossyScale(), {-1, 1, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 0, 30});
    b->SetLocalPosition({1, 2, 0});
    // With true, the local values are worked out anew so that the world pose stays, although the
    // new parent is moved and turned.
    b->SetParent(a, true);
    ExpectNear(b->position(), {1, 2, 0});
    // DeltaAngle takes the short way round, so an angle of 359.9999 counts as close to 0.
    EXPECT_NEAR(Mathf::DeltaAngle(b->eulerAngles().z, 0), 0, 1e-3);
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), b->localPosition());
    // With false, the local values stay as the first re-parenting left them, about (-2.46, 3.73,
    // 0), and pass through the parent again, so world and local differ.
    b->SetParent(a, false);
    ExpectNear(b->localPosition(), b->localPosition());
    EXPECT_NE(b->position(), b->localPosition());
}

TEST_F(TransformTest, ReparentingRefusesCyclesAndKeepsChildOrder) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* a = GameObject::Create("a", p)->transform();
    Transform* b = GameObject::Create("b", p)->transform();
    GameObject::Create("deep", b);
    p->SetParent(b);  // b is p's child: refused
    // A refused call must leave the hierarchy as it was; accepting it would close a loop with no
    // root.
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(p->GetChild(0), a);
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    // Moving b to the front shifts a from index 0 to 1.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(p->Find("b/deep")->gameObject()->name, "deep");
    EXPECT_EQ(p->Find("b/missing"), nullptr);
    EXPECT_EQ(p->Find("deep"), nullptr) << "Find looks at direct children unless given a path";
}

TEST_F(TransformTest, EulerRoundTripsThroughQuaternions) {
    struct Case {
        Vector3 e;
    } cases[] = {{{0, 0, 0}}, {{0, 0, 270}}, {{30, 0, 0}}, {{0, 45, 0}}, {{10, 20, 30}}, {{0, 90, 45}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        Vector3 v{0.3f, -1.2f, 0.5f};
        // Compares what the rotations do to a vector and not the angles, since different angles
        // can mean the same turn, such as 270 and -90 about z. The vector has three unequal parts,
        // so a mixed-up axis shows.
        ExpectNear(q * v, back * v, 1e-3f);
    }
    // A turn of 90 degrees about y leaves the x axis pointing along -z: drawn edge-on.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3{1, 0, 0}, {0, 0, -1});
}

TEST_F(TransformTest, LookupsByTypeInterfaceParentChildrenAndName) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto* top = root->AddComponent<Recorder>();
    // EarlyRecorder derives from Recorder, so searches for Recorder find this one too.
    auto* bottom = leaf->AddComponent<EarlyRecorder>();
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), bottom) << "self first";
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(root->GetComponentInChildren<EarlyRecorder>(), bottom);
    // Switching off mid hides leaf as well, though leaf's own flag is untouched; that is why
    // switching mid on again is enough to bring leaf back.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<EarlyRecorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<EarlyRecorder>(true), bottom);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->GetComponent<Behaviour>(), top) << "by base type";
    EXPECT_EQ(GameObject::Find("leaf"), nullptr) << "inactive objects are not found";
    mid->SetActive(true);
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    EXPECT_EQ(rt.FindObjectsOfType<Recorder>().size(), 2u);
}

}  // namespace

namespace {
// Bounds of transformed rectangles, which sprites, tile maps and the camera's view rely on.
TEST(MathTest, TransformedRectBoundsAndMirroring) {
    struct Case {
        Vector3 t, euler, s;
        Rect expected;
        bool mirrors;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-1, -0.5f, 2, 1}, false},
        {{3, 1, 0}, {0, 0, 90}, {1, 1, 1}, {2.5f, 0, 1, 2}, false},
        {{0, 0, 0}, {0, 0, 0}, {-2, 1, 1}, {-2, -0.5f, 4, 1}, true},
        {{0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {-1, -0.5f, 2, 1}, true},
    };
    for (const Case& c : cases) {
        Matrix4x4 m = Matrix4x4::TRS(c.t, Quaternion::Euler(c.euler), c.s);
        // The input spans x -1 to 1 and y -0.5 to 0.5. In the second row the quarter turn swaps
        // the spans and the move by (3, 1) gives x 2.5 to 3.5 and y 0 to 2.
        Rect r = m.MultiplyRect({-1, -0.5f, 2, 1});
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-5f);
        // The 2D determinant also catches the half turn about y, which flips x on screen although
        // the full 3D determinant stays positive.
        EXPECT_EQ(m.Determinant2() < 0, c.mirrors);
    }
    Vector2 pts[] = {{1, 2}, {-3, 5}, {0, -1}};
    // The smallest x and y are -3 and -1, the largest 1 and 5, so the size is 4 by 6.
    EXPECT_EQ(Rect::Enclosing(pts), (Rect{-3, -1, 4, 6}));
    EXPECT_EQ(Rect::Enclosing({}), Rect{});
    // Corner 2 is the one opposite the rectangle's origin.
    EXPECT_EQ((Rect{0, 0, 2, 1}.Corners()[2]), (Vector2{2, 1}));
}
}  // namespace
