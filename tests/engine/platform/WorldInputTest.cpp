// World taps through the installed picker, and wheel zoom about the cursor.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/platform/WheelZoom.h"
#include "engine/platform/WorldPointer.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine::test {

// Pointer events are pushed as screen pixels, a picker turns the world position into an object,
// and logs on that object and on its parent note which calls arrive. The fixture sets up two such
// boxes, a and b, and its Frame helper pushes one event and runs one app frame. The picker is
// installed in the static WorldPointer class, so it has to be removed when a test ends.
class TapLog : public Behaviour, public IWorldPointerHandler {
    TY_TYPE(TapLog)
public:
    std::vector<std::string> calls;
    void OnWorldPointerDown(const WorldPointerEvent& e) override { Note("down", e); }
    void OnWorldPointerUp(const WorldPointerEvent& e) override { Note("up", e); }
    void OnWorldPointerClick(const WorldPointerEvent& e) override { Note("click", e); }

private:
    // The target is the object that was picked, even when an ancestor is the one told: the parent
    // of b notes "down b 3", not its own name.
    void Note(const char* what, const WorldPointerEvent& e) {
        calls.push_back(std::string(what) + " " + e.target->name + " " +
                        std::to_string(int(e.worldPosition.x)));
    }
};
TY_REGISTER(TapLog) {
    type.Base<Behaviour>();
}

namespace {

class WorldInput : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        StartApp(320, 240);  // 24 pixels per unit, world origin at pixel (160, 120)
        // Objects are 2 x 2 boxes around their position.
        WorldPointer::SetPicker([](Vector2 w) -> GameObject* {
            // Looked up by name at each pick instead of kept as pointers, because a test destroys
            // one of the objects.
            for (const char* name : {"a", "b"})
                if (GameObject* go = GameObject::Find(name)) {
                    Vector3 p = go->transform()->position();
                    // Box a covers x from -4 to -2 and b from 2 to 4, so x = 0 is empty ground.
                    if (std::abs(w.x - p.x) <= 1 && std::abs(w.y - p.y) <= 1) return go;
                }
            return nullptr;
        });
        a = Make("a", {-3, 0});
        b = Make("b", {3, 0});
    }
    void TearDown() override {
        WorldPointer::SetPicker(nullptr);
        PlatformFixture::TearDown();
    }
    // Returns the child's log; the parent's, which should hear the same calls, is reached through
    // the parent object.
    TapLog* Make(const char* name, Vector2 pos) {
        GameObject* parent = GameObject::Create(std::string(name) + "_parent");
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetPosition(pos);
        parent->AddComponent<TapLog>();  // ancestors hear their children's taps
        return go->AddComponent<TapLog>();
    }
    // World x = 3 is pixel 160 + 24 * 3 = 232; the y of 120 is world height 0, the middle of both
    // boxes.
    static Vector2 Px(float worldX) { return {160 + 24 * worldX, 120}; }
    void Frame(PointerPhase phase, float worldX, int id = 1) {
        Input::PushPointer({id, phase, Px(worldX)});
        app->RunFrame(0.02);
    }

    TapLog* a = nullptr;
    TapLog* b = nullptr;
};

TEST_F(WorldInput, TapsReachTheObjectUnderThePointerAndItsAncestors) {
    Frame(PointerPhase::Down, -3);
    Frame(PointerPhase::Up, -3);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"down a -3", "up a -3", "click a -3"}));
    EXPECT_EQ(a->GetComponentInParent<TapLog>(true), a);
    EXPECT_EQ(a->gameObject()->ParentObject()->GetComponent<TapLog>()->calls.size(), 3u);

    // Pressed on a, released over b: a hears the release, nobody clicks.
    a->calls.clear();
    Frame(PointerPhase::Down, -3);
    Frame(PointerPhase::Move, 3);
    // The object pressed keeps the pointer until it is released: a hears "up" with the new
    // position 3, and b, under the pointer by then, hears nothing.
    Frame(PointerPhase::Up, 3);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"down a -3", "up a 3"}));
    EXPECT_TRUE(b->calls.empty());

    // Empty ground and pointers the UI took are not taps.
    a->calls.clear();
    Frame(PointerPhase::Down, 0);
    Frame(PointerPhase::Up, 0);
    Input::PushPointer({2, PointerPhase::Down, Px(3)});
    // RunFrame is split into its input and game halves here, so that the pointer can be claimed
    // after its press is in the frame but before the game sees it.
    Input::BeginFrame();
    Input::ConsumePointer(2);
    runtime->Tick(0.02);
    // The claim still holds in the frame of the release, so b gets no "up" either.
    Frame(PointerPhase::Up, 3, 2);
    EXPECT_TRUE(a->calls.empty());
    EXPECT_TRUE(b->calls.empty());
}

TEST_F(WorldInput, AnObjectDestroyedWhileHeldHearsNoRelease) {
    Frame(PointerPhase::Down, 3);
    // Destroyed between press and release. Its parent lives on, yet it hears no release either, as
    // its log of just the press shows.
    Object::Destroy(b->gameObject());
    Frame(PointerPhase::Up, 3);
    TapLog* parentLog = GameObject::Find("b_parent")->GetComponent<TapLog>();
    EXPECT_EQ(parentLog->calls, (std::vector<std::string>{"down b 3"}));
}

TEST_F(WorldInput, WheelZoomsAboutTheCursor) {
    auto* zoom = camera->gameObject()->AddComponent<WheelZoom>();
    zoom->minSize = 1;
    zoom->maxSize = 6;
    // Off centre on purpose, about 4.17 units right and 2.5 below the middle; at the centre a zoom
    // that ignored the cursor would pass as well.
    const Vector2 cursor{260, 60};
    Input::PushMousePosition(cursor);
    // One frame without the wheel puts the cursor in place before the point under it is measured.
    app->RunFrame(0.02);
    const Vector3 under = camera->ScreenToWorldPoint(cursor);
    Input::PushScroll({0, 2});  // two notches in
    app->RunFrame(0.02);
    // The size is half the height shown, so it starts at 5 for 10 units. Each notch in multiplies
    // it by 0.9, giving 4.05, well within the limits of 1 and 6.
    EXPECT_NEAR(camera->orthographicSize, 5 * 0.9f * 0.9f, 1e-4f);
    Vector3 now = camera->ScreenToWorldPoint(cursor);
    EXPECT_NEAR(now.x, under.x, 1e-3f);
    EXPECT_NEAR(now.y, under.y, 1e-3f);
    // Thirty notches out would go far past the limit, so the size must stop at exactly maxSize.
    Input::PushScroll({0, -30});
    app->RunFrame(0.02);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

}  // namespace
}  // namespace engine::test
