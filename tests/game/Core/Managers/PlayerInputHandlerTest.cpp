// Taps, drags and clicks through the World scene's event system and input overlay: the click
// threshold, camera panning, which thing a touch finds, the cover rules, the rope and nail modes,
// the border, HUD presses, grabs, and deleting.
#include "game/Core/Managers/PlayerInputHandler.h"

#include "engine/core/Instantiate.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Components/DraggableItem.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "game/Gameplay/Components/RagdollDragBehavior.h"
#include "game/Gameplay/Ropes/Nail.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Data::LayerType;
using engine::GameObject;
using engine::Vector2;
using game_test::DebugLine;
using Gameplay::Components::PlaceableItem;

// Hears the spawn requests the handler publishes.
class SpawnRequests : public engine::Behaviour {
    TY_TYPE(SpawnRequests)
public:
    std::vector<Core::Data::SpawnItemEvent> seen;
    // Paired with the unsubscribe in OnDisable, so the listener hears events just while it is
    // enabled.
    void OnEnable() override { Core::Managers::EventBus::Subscribe(this, &SpawnRequests::OnSpawn); }
    void OnDisable() override { Core::Managers::EventBus::Unsubscribe(this, &SpawnRequests::OnSpawn); }
    void OnSpawn(Core::Data::SpawnItemEvent e) { seen.push_back(e); }
};
TY_REGISTER(SpawnRequests) {
    type.Base<engine::Behaviour>();
}

// A block that can be hurt, recording the blows (where the test can read them after it is gone).
class Breakable : public engine::Behaviour, public Core::Interfaces::IDamageable {
    TY_TYPE(Breakable)
public:
    // Shared by the instances and kept from test to test, so a test has to clear it before it
    // compares blows.
    static inline std::vector<std::pair<float, float>> blows;  // amount, factor
    void TakeDamage(float amount, Vector2, Vector2, float factor) override {
        blows.push_back({amount, factor});
    }
    bool CanTakeDamage() const override { return true; }
};
TY_REGISTER(Breakable) {
    type.Base<engine::Behaviour>();
}

// A character's balance as a held body part sees it.
class Balance : public engine::Behaviour, public Gameplay::Components::IRagdollBalance {
    TY_TYPE(Balance)
public:
    // Keeps the whole sequence, not just the last state, so a test can see the order of the
    // switches and a doubled call.
    std::vector<bool> calls;
    void SetBalanceEnabled(bool on) override { calls.push_back(on); }
};
TY_REGISTER(Balance) {
    type.Base<engine::Behaviour>();
}

// Runs the handler inside the World scene: tests send pointer phases or taps, then read the
// outcome from the scene's objects and from the SpawnRequests listener that SetUp adds. The list
// in that listener grows until a test clears it, so most checks clear it right before the input
// they look at.
class PlayerInputHandlerTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        requests = GameObject::Create("Requests")->AddComponent<SpawnRequests>();
    }
    // Places an item by calling the spawner directly, without a tap, and returns the last child of
    // the matching container, which relies on the newest item being added at the end. It leaves
    // this item selected, so a test that needs another selection has to call Select afterwards.
    GameObject* Spawn(const std::string& name, Vector2 at) {
        Select(name);
        spawner->SpawnAtScreen(Screen(at), false);
        // With start position 0, rfind can match just at the front, so this is a prefix test:
        // "Blocks/Stone" gives 0 and "Props/Crate" gives npos.
        return Children(name.rfind("Blocks/", 0) == 0 ? spawner->BlocksContainer()
                                                      : spawner->PropsContainer())
            .back();
    }
    SpawnRequests* requests = nullptr;
};

TEST_F(PlayerInputHandlerTest, APressIsAClickUntilItMovesMoreThanTenPixels) {
    struct Case {
        float moved;  // pixels, to the right
        bool click;
    };
    // Brackets the threshold: exactly 10 pixels is still a click, 11 is a drag.
    const Case cases[] = {{9, true}, {10, true}, {11, false}};
    Select("Blocks/Stone");
    for (const Case& c : cases) {
        requests->seen.clear();
        engine::Vector3 cameraBefore = camera->transform()->position();
        // The pointer difference is the index of the case, so the presses go to x = -6, -3 and 0,
        // and no case presses where an earlier one clicked.
        Vector2 press = Screen({-6.0f + 3 * static_cast<float>(&c - cases), 5});
        Pointer(engine::PointerPhase::Down, press);
        // Goes half way first. In the 11 pixel case this step is 5.5 pixels, still within the
        // threshold, and the next one crosses it.
        Pointer(engine::PointerPhase::Move, press + Vector2(c.moved * 0.5f, 0));
        Pointer(engine::PointerPhase::Move, press + Vector2(c.moved, 0));
        Pointer(engine::PointerPhase::Up, press + Vector2(c.moved, 0));
        // An assert, because seen[0] is read below when a click is expected.
        ASSERT_EQ(requests->seen.size(), c.click ? 1u : 0u) << c.moved << " px";
        engine::Vector3 cameraAfter = camera->transform()->position();
        if (c.click) {
            EXPECT_EQ(requests->seen[0].ScreenPosition, press) << "a click acts where the finger went down";
            EXPECT_FALSE(requests->seen[0].Cover);
            EXPECT_EQ(cameraAfter, cameraBefore) << c.moved << " px";
        } else {
            // The world follows the finger, 2 * ortho size / screen height units per pixel: the whole
            // way from the press, since the overlay passes no move within its threshold.
            float unitsPerPixel = 2 * camera->orthographicSize / kHeight;
            // The sign is negative because the camera moves left when the finger drags right. The
            // full 11 pixels count, not just the last 5.5 or the 1 beyond the threshold.
            EXPECT_NEAR(cameraAfter.x - cameraBefore.x, -c.moved * unitsPerPixel, 1e-4f);
            EXPECT_EQ(cameraAfter.y, cameraBefore.y);
        }
        Frames(20);
    }
}

TEST_F(PlayerInputHandlerTest, FrontThingsAreFoundBeforeNearerBackBlocks) {
    GameObject* back = Spawn("Blocks/Stone", {0.5f, 3.5f});
    back->GetComponent<PlaceableItem>()->SetLayerType(LayerType::Back);
    GameObject* front = Spawn("Blocks/Brick", {1.5f, 3.5f});
    struct Case {
        Vector2 at;
        GameObject* found;
    };
    // The brick's left edge is at x = 1, so the first two points bracket the reach: from 0.15 away
    // the front block wins although the point lies in the back block, while from 0.5 away it is
    // not found and the back block is taken. The last point has nothing near it and gives null.
    const Case cases[] = {
        {{0.85f, 3.5f}, front},  // inside the back block, 0.15 from the front one
        {{0.5f, 3.5f}, back},    // the front block is 0.5 away, out of reach
        {{1.1f, 3.5f}, front},
        {{-3, 6}, nullptr},
    };
    for (const Case& c : cases) {
        engine::Collider2D* col = input->FindTargetCollider(c.at);
        EXPECT_EQ(col ? col->gameObject() : nullptr, c.found) << c.at.x;
    }
    // Among front things the nearest outline wins.
    GameObject* crate = Spawn("Props/Crate", {3, 6});
    // At this height the crate ends at x = 3.48 and the ball begins at 3.52. Both points tried
    // below are within 0.05 of both things, so distance alone decides.
    GameObject* ball = Spawn("Props/Ball", {3.9f, 6});
    EXPECT_EQ(input->FindTargetCollider({3.49f, 6})->gameObject(),
              crate);  // 0.01 from the crate, 0.03 from the ball
    EXPECT_EQ(input->FindTargetCollider({3.53f, 6})->gameObject(), ball);  // inside the ball
}

TEST_F(PlayerInputHandlerTest, ATapOnABlockCoversItOnlyWhenItMay) {
    GameObject* back = Spawn("Blocks/Stone", {-2.5f, 3.5f});
    back->GetComponent<PlaceableItem>()->SetLayerType(LayerType::Back);
    Spawn("Blocks/Stone", {0.5f, 3.5f});
    GameObject* fixed = Spawn("Blocks/Metal", {2.5f, 3.5f});
    fixed->GetComponent<PlaceableItem>()->canCover = false;
    GameObject* crate = Spawn("Props/Crate", {5, 3.5f});
    // The crate is tapped last, after four rounds of 20 frames. As a static body it is still at
    // {5, 3.5} by then.
    crate->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    struct Case {
        const char* what;
        Vector2 at;
        int requests;
        bool cover;
        const char* line;
    };
    // A back-layer block counts like empty air: the request goes out without Cover. A front block
    // gives a request with Cover set if its canCover allows it, and otherwise none. A prop blocks
    // the request too.
    const Case cases[] = {
        {"empty air", {-6, 6}, 1, false, "Hit No Collider Object"},
        {"a back-layer block", {-2.5f, 3.5f}, 1, false, "Hit Placeable Object - Is Disabled"},
        {"a front block", {0.5f, 3.5f}, 1, true, "Hit Placeable Object - Can Cover"},
        {"a block that cannot be covered", {2.5f, 3.5f}, 0, false, "Hit Placeable Object"},
        {"a prop", {5, 3.5f}, 0, false, nullptr},
    };
    // Has to come after the Spawn calls, which leave "Props/Crate" selected.
    Select("Blocks/Wood");
    for (const Case& c : cases) {
        requests->seen.clear();
        log.Clear();
        Tap(c.at);
        ASSERT_EQ(requests->seen.size(), static_cast<size_t>(c.requests)) << c.what;
        // Without a request there is no event whose Cover could be read.
        if (c.requests) {
            EXPECT_EQ(requests->seen[0].Cover, c.cover) << c.what;
        }
        Frames(20);
    }
    // An event with default fields clears the selection.
    Publish(Core::Data::ItemSelectedEvent{});
    requests->seen.clear();
    Tap({-6, 6});
    EXPECT_TRUE(requests->seen.empty()) << "nothing selected, nothing asked for";
}

TEST_F(PlayerInputHandlerTest, RopeAndNailClicksNeverSpawn) {
    // Something stays selected throughout, so a click that fell through to placing would show up
    // as a spawn request.
    Select("Props/Crate");
    GameObject* crate = Spawn("Props/Crate", {0, 3});
    // Kinematic, so the crate does not fall away from the points tapped below.
    crate->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    struct Case {
        bool rope;
        Vector2 at;
        size_t ropes;
        size_t nails;
    };
    // The cases build on each other and must keep this order: the rope made by the second is what
    // the third expects to be gone, and the counts are totals, not changes.
    const Case cases[] = {
        {true, {-5, 6}, 0, 0},  // empty air
        {true, {0.2f, 3.2f}, 1, 0},
        {false, {-5, 6}, 0, 0},  // rope mode went off: the dangling rope is gone
        {false, {-0.2f, 3.2f}, 0, 1},
    };
    for (const Case& c : cases) {
        // The two events always carry opposite values, so each case runs with one of the two modes
        // on and the other off.
        Publish(Core::Data::RopeModeChangeEvent{c.rope});
        Publish(Core::Data::NailModeChangeEvent{!c.rope});
        requests->seen.clear();
        Tap(c.at);
        EXPECT_TRUE(requests->seen.empty()) << (c.rope ? "rope " : "nail ") << c.at.x;
        EXPECT_EQ(ropes->Ropes().size(), c.ropes);
        EXPECT_EQ(nails->Nails().size(), c.nails);
        Frames(20);
    }
}

TEST_F(PlayerInputHandlerTest, TheBorderAndTheHudTakeTapsAway) {
    // With a block selected, a tap that got through to the world would publish a request.
    Select("Blocks/Stone");
    Tap({0, -0.5f});  // the ground is border
    EXPECT_TRUE(requests->seen.empty());

    // A HUD button above the overlay.
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<engine::Canvas>()->sortingOrder = 10;
    GameObject* button = GameObject::Create("Button", hud->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    // Both anchors and the pivot are in the lower left corner, so the size of 200 is the whole
    // extent: the press at {50, 50} is on the button and the one at {400, 400} is clear of it.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({200, 200});
    button->AddComponent<engine::UIImage>();
    Frames(1);
    Pointer(engine::PointerPhase::Down, {50, 50});
    Pointer(engine::PointerPhase::Up, {50, 50});
    EXPECT_TRUE(requests->seen.empty()) << "a press on the HUD never reaches the world";
    Pointer(engine::PointerPhase::Down, {400, 400});
    Pointer(engine::PointerPhase::Up, {400, 400});
    // The list is not cleared in this test, so the 1 covers all three taps. It also shows that a
    // press beside the button does reach the world, which gives the empty list above its meaning.
    EXPECT_EQ(requests->seen.size(), 1u);
}

TEST_F(PlayerInputHandlerTest, ASecondPressEndsTheRunningGrabFirst) {
    // Two body parts of one character, each with its own drag behaviour.
    GameObject* role = GameObject::Create("Role", spawner->RoleContainer());
    // Sits on the parent of both body parts, so one list records the switches caused by either of
    // them.
    Balance* balance = role->AddComponent<Balance>();
    GameObject* a = engine::Instantiate(Template("Props/Crate"), {-3, 3, 0}, {}, role->transform());
    GameObject* b = engine::Instantiate(Template("Props/Crate"), {3, 3, 0}, {}, role->transform());
    for (GameObject* part : {a, b}) {
        // The crate template brings its own DraggableItem. It is removed at once, not at the next
        // flush, so that the part has just the ragdoll behaviour when it is grabbed.
        engine::Object::DestroyImmediate(part->GetComponent<Gameplay::Components::DraggableItem>());
        part->AddComponent<Gameplay::Components::RagdollDragBehavior>();
    }
    Frames(1);
    Pointer(engine::PointerPhase::Down, Screen(a->transform()->position()), 1);
    EXPECT_EQ(grabber->GetGrabbedRigidbody(), a->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(balance->calls, std::vector<bool>{false}) << "a held limb goes limp";
    // A second finger while the first still holds.
    Pointer(engine::PointerPhase::Down, Screen(b->transform()->position()), 2);
    EXPECT_EQ(grabber->GetGrabbedRigidbody(), b->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(a->GetComponent<engine::TargetJoint2D>(), nullptr) << "no joint left on the first body";
    // The order matters: the first grab ends (true) before the second begins (false). The other
    // way round, the balance would be left on while the second limb is held.
    EXPECT_EQ(balance->calls, (std::vector<bool>{false, true, false}));
    // The overlay follows the newest finger: the first one lifting changes nothing.
    Pointer(engine::PointerPhase::Up, Screen(a->transform()->position()), 1);
    EXPECT_EQ(grabber->GetGrabbedRigidbody(), b->GetComponent<engine::Rigidbody2D>());
    Pointer(engine::PointerPhase::Up, Screen(b->transform()->position()), 2);
    EXPECT_FALSE(grabber->IsGrabbing());
    EXPECT_EQ(balance->calls, (std::vector<bool>{false, true, false, true})) << "balance back on release";
}

TEST_F(PlayerInputHandlerTest, DeletingABlockBreaksItAndDeletingANailBreaksOnlyTheNail) {
    GameObject* stone = Spawn("Blocks/Stone", {0.5f, 3.5f});
    stone->AddComponent<Breakable>();
    Breakable::blows.clear();
    GameObject* crate = Spawn("Props/Crate", {4, 3});
    crate->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The nail sits at x = 4.45, just inside the crate's right edge at 4.48. The later tap at 4.53
    // is therefore outside the crate by 0.05 but still near enough to count as a touch on it.
    nails->NailTo(crate->GetComponent<engine::Rigidbody2D>(), {4.45f, 3});
    ASSERT_EQ(nails->Nails().size(), 1u);
    Publish(Core::Data::InputModeChangeEvent{Core::Data::InputMode::Delete});
    // Counted after the items are placed, so effects already there do not matter and the checks
    // below look just at the growth.
    size_t effects = Children(GameObject::Find("Effects")->transform()).size();

    std::vector<std::string> sounds = SoundsOf([&] { Tap({0.5f, 3.5f}); });
    EXPECT_EQ(sounds, std::vector<std::string>{"DeleteBlock"});
    // One entry means one blow. Breakable only records it and destroys nothing, so this blow is
    // not what removes the block.
    EXPECT_EQ(Breakable::blows, (std::vector<std::pair<float, float>>{{9999, 999}}));
    EXPECT_EQ(Events().back(), R"(item_delete {"item_id":5001,"item_category":4})");
    // Destroyed objects go at the end of a frame, so the containers are counted after one has
    // passed.
    Frames(1);
    EXPECT_TRUE(Children(spawner->BlocksContainer()).empty());
    EXPECT_EQ(Children(GameObject::Find("Effects")->transform()).size(), effects + 1);

    // On the nail's head just beyond the crate's edge: the nail is nearer than the crate.
    sounds = SoundsOf([&] { Tap({4.53f, 3}); });
    EXPECT_EQ(sounds, std::vector<std::string>{"DeleteItem"});
    Frames(1);
    EXPECT_TRUE(nails->Nails().empty());
    EXPECT_EQ(Children(spawner->PropsContainer()).size(), 1u) << "the crate stays";
    auto info = Core::Managers::PoolManager::Instance()->GetPoolInfo(Template("World/Nail"));
    EXPECT_EQ(info->activeCount, 0) << "the broken nail is gone from the pool's list";
    EXPECT_EQ(info->poolSize, 0) << "and not kept for the next nail";

    log.Clear();
    Tap({-6, 7});  // nothing there
    // The 2 are the block's effect and the nail's; the tap on empty space adds none.
    EXPECT_EQ(Children(GameObject::Find("Effects")->transform()).size(), effects + 2)
        << "no puff for nothing";
}

}  // namespace
