// What sets each explosive off and what its explosion does: the explosion box's knock, the
// landmine's plate and fuse, the grenade's pin, the smoke grenade's clock, the atomic bomb's
// deletion, the missile's flight and its own engine sound, and the self-destruct box's chain.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/SpawnHooks.h"
#include "game/Gameplay/Components/ColorPingPong.h"
#include "game/Gameplay/Explosives/AtomicBomb.h"
#include "game/Gameplay/Explosives/ExplosionBox.h"
#include "game/Gameplay/Explosives/Grenade.h"
#include "game/Gameplay/Explosives/Landmine.h"
#include "game/Gameplay/Explosives/Missile.h"
#include "game/Gameplay/Explosives/SmokeGrenade.h"
#include "game/Gameplay/Explosives/Zibaoxiang.h"
#include "tests/game/Gameplay/Explosives/BlastTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace Gameplay::Explosives;

// Feeds each explosive a hand-made knock or a direct Explode call and then steps the world, so the
// moment of the trigger is known and the delay after it can be measured. Explosive() puts the
// component on a gravity-free box and Knock() makes up the contact. The spawner from SetUp
// supplies the props container that later parent checks compare with. Whatever may delete itself
// is watched through an engine::Ref, which tests false once the object is gone. SelfDestructTest
// builds on this with a witness box that records the damage of every chain blast.
class ExplosivesTest : public game_test::BlastWorld {
protected:
    void SetUp() override { MakeSpawner(); }
    // The component goes on last, when the body and collider are already there. No frame has run
    // on return, so a test that needs an armed explosive must step the world first.
    template <class T>
    T* Explosive(Vector2 at, const std::string& name = "Explosive") {
        GameObject* go = Box(at, {0.4f, 0.4f}, 1, name);
        return go->AddComponent<T>();
    }
    // Only the relative velocity and otherCollider are filled in. The velocity lies along x, so
    // its length equals the given speed; own matters just to the landmine, which has to tell its
    // plate from its body.
    static engine::Collision2D Knock(float speed, engine::Collider2D* own = nullptr) {
        engine::Collision2D c;
        c.relativeVelocity = {speed, 0};
        c.otherCollider = own;
        return c;
    }
};

TEST_F(ExplosivesTest, AnExplosionBoxNeedsAKnockOfNine) {
    // The two speeds sit on either side of the limit: 8.9 must do nothing and 9.0 must explode, so
    // the limit itself counts as enough.
    for (float speed : {8.9f, 9.0f}) {
        SCOPED_TRACE(speed);
        auto* box = Explosive<ExplosionBox>({0, 0});
        // Lets the box have its first frame, in which it is armed, before the knock arrives.
        Seconds(0.02);
        box->OnCollisionEnter2D(Knock(speed));
        EXPECT_EQ(box->IsExploded(), speed >= 9) << "at once, without a delay";
        // Both boxes stand at the origin, so the old one has to be gone, with a step to carry out
        // the deletion, before the next is made.
        engine::Object::Destroy(box->gameObject());
        Seconds(0.02);
    }
}

TEST_F(ExplosivesTest, TheSpawnerArmsATappedExplosiveAndEveryOtherIsArmedOnItsFirstFrame) {
    auto* tapped = Explosive<Grenade>({0, 0});
    ASSERT_TRUE(Core::Managers::SpawnHooks::Get().prepareExplosive);
    // No step has run since the grenade was made, so only this hook can have armed it.
    Core::Managers::SpawnHooks::Get().prepareExplosive(tapped->gameObject());
    EXPECT_TRUE(tapped->IsArmed()) << "at once";

    auto* loaded = Explosive<Grenade>({3, 0});
    EXPECT_FALSE(loaded->IsArmed());
    // Knocked before any step, while the grenade is still unarmed.
    loaded->OnCollisionEnter2D(Knock(20));
    EXPECT_FALSE(loaded->IsExploded()) << "an unarmed grenade never goes off by itself";
    Seconds(0.02);
    EXPECT_TRUE(loaded->IsArmed()) << "armed on its first frame, the way a tapped one is";
}

TEST_F(ExplosivesTest, ALandmineGoesOffHalfASecondAfterATouchOnItsPlateOnly) {
    // Built by hand rather than with Explosive(), because the mine needs two colliders and its
    // references must be set before its first frame.
    GameObject* mine = Box({0, 0}, {0.8f, 0.2f}, 1, "Mine");
    auto* body = mine->GetComponent<engine::BoxCollider2D>();
    auto* plate = mine->AddComponent<engine::BoxCollider2D>();
    // With this offset the plate spans y 0.095 to 0.145 while the body's top is at 0.1, so the
    // plate stands 0.045 proud of it.
    plate->SetSize({0.6f, 0.05f});
    plate->SetOffset({0, 0.12f});
    GameObject* light = GameObject::Create("Light", mine->transform());
    light->AddComponent<engine::SpriteRenderer>();
    auto* blink = light->AddComponent<Gameplay::Components::ColorPingPong>();
    // Stopped beforehand, so that the blinking seen after the first frame must come from arming.
    blink->Stop(false);
    auto* landmine = mine->AddComponent<Landmine>();
    landmine->colorPingPong = blink;
    landmine->bodyCol = body;
    landmine->detectionCol = plate;
    engine::Ref<GameObject> ref = mine;
    Seconds(0.02);
    EXPECT_TRUE(blink->IsPlaying()) << "armed: blinking";

    // The body gets the harder knock, 5 against 1 for the plate, which shows that the collider
    // decides and not the speed.
    landmine->OnCollisionEnter2D(Knock(5, body));
    EXPECT_FALSE(landmine->IsTriggered()) << "its body resting on something";
    landmine->OnCollisionEnter2D(Knock(1, plate));
    EXPECT_TRUE(landmine->IsTriggered());
    EXPECT_FALSE(blink->IsPlaying());
    // The light must rest at colorA and not at whatever mix the blink had reached.
    EXPECT_EQ(light->GetComponent<engine::SpriteRenderer>()->color, blink->colorA);
    // The two waits bracket the fuse: the mine still exists 0.44 s after the touch and is gone by
    // 0.54 s.
    Seconds(0.44);
    EXPECT_TRUE(ref) << "the fuse runs";
    Seconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(ExplosivesTest, AGrenadesPinFliesOffAFifthOfASecondAfterArmingEvenWhenTheGameIsPaused) {
    auto* grenade = Explosive<Grenade>({0, 0});
    GameObject* pin = Box({0, 0.3f}, {0.1f, 0.1f}, 0.1f, "Pin");
    // The pin is held twice, as a child and by a hinge, so the test checks that both ties are
    // undone.
    pin->transform()->SetParent(grenade->transform());
    pin->AddComponent<engine::HingeJoint2D>()->SetConnectedBody(grenade->GetComponent<engine::Rigidbody2D>());
    grenade->safetyPin = pin;
    Seconds(0.02);
    // Scaled time stands still from here, so the pin can come off only if its delay counts
    // unscaled time. The checks fall at 0.15 s and 0.25 s, either side of 0.2 s.
    engine::Time::SetTimeScale(0);
    rt.Advance(0.15, 0.02);
    EXPECT_EQ(pin->transform()->parent(), grenade->transform());
    rt.Advance(0.1, 0.02);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(grenade->IsPinPulled());
    EXPECT_EQ(pin->transform()->parent(), props);
    Seconds(0.02);
    EXPECT_EQ(pin->GetComponent<engine::HingeJoint2D>(), nullptr);
}

TEST_F(ExplosivesTest, SmokeStartsOnTheFirstKnockAndAlwaysStopsAfterItsTime) {
    auto* smoke = Explosive<SmokeGrenade>({0, 0});
    engine::Ref<GameObject> ref = smoke->gameObject();
    Seconds(0.02);
    smoke->OnCollisionEnter2D(Knock(1));
    EXPECT_TRUE(smoke->IsActivated());
    // A direct Explode on a grenade that is already smoking must change nothing: half a second
    // later it still exists and is not exploded.
    smoke->Explode(0);
    Seconds(0.5);
    EXPECT_TRUE(ref) << "blasts never set it off";
    EXPECT_FALSE(smoke->IsExploded());

    auto* late = Explosive<SmokeGrenade>({3, 0});
    // Set before the first frame. The 1.2 s wait outlasts this 1 s without any knock, so the clock
    // must run even when the smoke was never started.
    late->smokeDuration = 1;
    Seconds(1.2);
    late->OnCollisionEnter2D(Knock(1));
    EXPECT_FALSE(late->IsActivated()) << "spent: a knock after its time starts nothing";
}

TEST_F(ExplosivesTest, AnAtomicBombDeletesExactlyTheItemsInRangeAndPushesNothing) {
    // Returns a Ref because the bomb deletes some of these, and a plain pointer would dangle.
    auto item = [](Vector2 at, const std::string& name) {
        GameObject* go = Box(at, {0.5f, 0.5f}, 1, name);
        go->AddComponent<Core::Data::ItemInfo>();
        return engine::Ref<GameObject>(go);
    };
    engine::Ref<GameObject> near = item({1, 0}, "Near");
    near->AddComponent<engine::BoxCollider2D>()->SetOffset({0.1f, 0});  // two colliders, one item
    // Its centre lies outside the radius of 1.5 but its near side is at 1.7 - 0.25 = 1.45, so
    // reach is measured to the collider and not to the centre.
    engine::Ref<GameObject> edge = item({1.7f, 0}, "Edge");             // its near side 1.45 away
    engine::Ref<GameObject> far = item({3, 0}, "Far");
    // The limb has the collider and its parent the ItemInfo, so the search has to climb from the
    // collider found to the item that owns it.
    GameObject* limb = Box({0, 1}, {0.3f, 0.3f}, 1, "Limb");  // the item is its parent
    engine::Ref<GameObject> owner = GameObject::Create("Owner");
    owner->AddComponent<Core::Data::ItemInfo>();
    limb->transform()->SetParent(owner->transform());
    // Well within range, with its near side 0.75 away, but without an ItemInfo, so it must be
    // neither deleted nor moved.
    GameObject* plain = Box({-1, 0}, {0.5f, 0.5f}, 1, "NotAnItem");
    auto* bomb = Explosive<AtomicBomb>({0, 0}, "Bomb");
    Seconds(0.02);

    // Counts items and not colliders: near, edge and owner make 3, although near is found through
    // two colliders.
    EXPECT_EQ(AtomicBomb::Annihilate({0, 0}, 1.5f, bomb->gameObject()), 3);
    Seconds(0.02);
    EXPECT_FALSE(near);
    EXPECT_FALSE(edge);
    EXPECT_FALSE(owner);
    EXPECT_TRUE(far);
    ASSERT_FALSE(plain->IsDestroyRequested());
    EXPECT_EQ(plain->GetComponent<engine::Rigidbody2D>()->velocity(), Vector2()) << "nothing pushed";
}

TEST_F(ExplosivesTest, AMissileLaunchesDownwardAtItsSpeedAndTurnsTheShortWay) {
    // The difference is brought into a half turn either way: 350 to 10 is -340 and becomes 20, -90
    // to 180 is 270 and becomes -90, and 720 to -30 drops two full turns. An exact half turn stays
    // +180.
    struct Turn {
        float from, to, delta;
    } turns[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {-90, 180, -90}, {0, 180, 180}, {720, -30, -30}};
    for (auto t : turns)
        EXPECT_FLOAT_EQ(Missile::DeltaAngle(t.from, t.to), t.delta) << t.from << " to " << t.to;

    for (uint64_t seed : {1u, 2u, 3u}) {
        // Seeded before the missile exists, so its random launch heading is the same on every run.
        engine::Random::InitState(seed);
        auto* missile = Explosive<Missile>({0, 5});
        Seconds(0.02);
        ASSERT_TRUE(missile->IsLaunched());
        Vector2 v = missile->GetComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.Magnitude(), 15, 0.01f);
        // Straight down is -90 degrees, so the bounds allow 45 degrees to either side, with 0.01
        // of slack for rounding.
        const float heading = std::atan2(v.y, v.x) * engine::kRad2Deg;
        EXPECT_GE(heading, -135.01f);
        EXPECT_LE(heading, -44.99f);
        engine::Object::Destroy(missile->gameObject());
        Seconds(0.02);
    }
}

TEST_F(ExplosivesTest, OneMissileEndingNeverSilencesAnother) {
    GameObject* audioGo = GameObject::Create("AudioManager");
    audioGo->AddComponent<Core::Managers::AudioManager>();
    // The two start six units apart, so that the blast of the first leaves the second flying.
    auto* first = Explosive<Missile>({-3, 5}, "First");
    auto* second = Explosive<Missile>({3, 5}, "Second");
    Seconds(0.02);
    engine::AudioSource* firstSound = first->EngineSound();
    engine::AudioSource* secondSound = second->EngineSound();
    ASSERT_TRUE(firstSound && secondSound);
    // Each missile needs a source of its own; with a shared one, the first to end would stop the
    // sound of both.
    ASSERT_NE(firstSound, secondSound);
    EXPECT_TRUE(secondSound->isPlaying());
    engine::Ref<GameObject> firstRef = first->gameObject();
    first->OnCollisionEnter2D(Knock(15));
    EXPECT_TRUE(first->IsExploded());
    Seconds(0.1);
    EXPECT_FALSE(firstRef) << "the first one is gone";
    ASSERT_TRUE(second->IsLaunched());
    EXPECT_TRUE(secondSound->isPlaying()) << "the other engine still runs";
}

class SelfDestructTest : public ExplosivesTest {
protected:
    // A box with every chain blast at its centre and of a fixed size, and a witness whose near side
    // is 0.7 from it.
    Zibaoxiang* BoxWithWitness(float scale) {
        auto* box = Explosive<Zibaoxiang>({0, 0}, "SelfDestruct");
        // Kinematic bodies are not moved by the blasts, so the box and the witness keep their
        // distance through all four hits.
        box->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        box->chainExplosionAreaRadius = 0;
        box->effectScaleRange = {scale, scale};
        // The near side is at 0.95 - 0.25 = 0.7, the distance that the expected damage is worked
        // out from.
        GameObject* witness = Box({0.95f, 0}, {0.5f, 0.5f}, 1, "Witness");
        witness->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Replaced on every call, so a test that builds several boxes must finish with one witness
        // before making the next.
        recorder = Recorder(witness);
        return box;
    }
    game_test::DamageRecorder* recorder = nullptr;
};

TEST_F(SelfDestructTest, FourBlastsAFifthOfASecondApartSizedByTheDrawAndGoneAt0_9) {
    // The blast radius is 1.5 times the drawn scale. Scale 0.5 gives 0.75 and a damage of 20;
    // scale 1 gives 1.5 and a damage of 160.
    struct Case {
        float scale;
        float damage;  // at 0.7 from the centre: (1 - 0.7 / radius) * 300
    } cases[] = {{0.5f, (1 - 0.7f / 0.75f) * 300}, {1.0f, (1 - 0.7f / 1.5f) * 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Zibaoxiang* box = BoxWithWitness(c.scale);
        engine::Ref<GameObject> ref = box->gameObject();
        Seconds(0.02);
        box->Explode(0);
        EXPECT_EQ(box->transform()->parent(), props) << "out of any carrier";
        Seconds(0.14);
        EXPECT_TRUE(recorder->hits.empty());
        // Checking after every interval catches a skipped blast or two in one interval, which a
        // count at the end could hide.
        for (size_t blasts = 1; blasts <= 4; ++blasts) {
            Seconds(0.2);  // 0.34, 0.54, ... s: each blast came 0.2 s after the one before
            EXPECT_EQ(recorder->hits.size(), blasts);
        }
        for (auto& hit : recorder->hits) EXPECT_NEAR(hit.amount, c.damage, 1);
        EXPECT_TRUE(ref) << "at 0.88 s";
        Seconds(0.06);
        EXPECT_FALSE(ref) << "gone at 0.9 s";
        // The box deletes itself but the witness does not, and it would stand in the place of the
        // next one.
        engine::Object::Destroy(recorder->gameObject());
        Seconds(0.02);
    }
}

TEST_F(SelfDestructTest, APauseHoldsTheChainInsteadOfCuttingItShort) {
    Zibaoxiang* box = BoxWithWitness(1);
    engine::Ref<GameObject> ref = box->gameObject();
    Seconds(0.02);
    box->Explode(0);
    Seconds(0.3);
    ASSERT_EQ(recorder->hits.size(), 1u);
    engine::Time::SetTimeScale(0);  // an advert plays
    // Three seconds is longer than the whole chain, so any blast or deletion timed by unscaled
    // time would show up here.
    rt.Advance(3, 0.02);
    EXPECT_TRUE(ref);
    EXPECT_EQ(recorder->hits.size(), 1u);
    engine::Time::SetTimeScale(1);
    // Enough for the three blasts still due, 0.2 s apart, and for the removal that follows them.
    Seconds(1);
    EXPECT_EQ(recorder->hits.size(), 4u) << "the whole chain";
    EXPECT_FALSE(ref);
}

TEST_F(SelfDestructTest, ItsCarriersDeathSetsItOffAndTheChainOutlivesTheCarrier) {
    Ground(-1);
    Role* carrier = Spawn("Roles/EnemyGreen", {0, 0});
    // Has no rigidbody of its own, unlike an Explosive() box, and hangs under the carrier's body
    // part, from where it must find its carrier.
    GameObject* boxGo = GameObject::Create("SelfDestruct", carrier->bodyPart->transform());
    boxGo->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    boxGo->AddComponent<engine::SpriteRenderer>();
    auto* box = boxGo->AddComponent<Zibaoxiang>();
    engine::Ref<GameObject> ref = boxGo;
    engine::Ref<Role> carrierRef = carrier;
    Role* bystander = Spawn("Roles/EnemyGreen", {1.2f, 0});
    Seconds(0.5);
    ASSERT_EQ(box->Carrier(), carrier);

    carrier->Die();
    // A single step, so the box must leave the carrier in time or be deleted along with it.
    Seconds(0.02);
    EXPECT_FALSE(carrierRef);
    ASSERT_TRUE(ref) << "moved out before its carrier went";
    EXPECT_EQ(boxGo->transform()->parent(), props);
    EXPECT_TRUE(box->IsExploded());
    // Read after the carrier's death, so that only the chain blasts can account for the loss. A
    // body part that is gone by the end counts as zero health.
    const float before = bystander->bodyPart->CurrentHealth();
    Seconds(1);
    EXPECT_FALSE(ref);
    EXPECT_LT(bystander->bodyPart ? bystander->bodyPart->CurrentHealth() : 0.0f, before)
        << "the chain went off";
}

}  // namespace
