// Delivery rules of the event bus: order, equality of listeners, failures, and changes to the
// listener list while a publish walks it.
#include "game/Core/Managers/EventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Core/Data/GameEvents.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::EventBus;
using game_test::ErrorLine;

namespace {

struct ProbeEvent {
    int value = 0;
};
struct NeverSubscribedEvent {};
struct EmptiedEvent {};

std::vector<std::string> calls;

class BusProbe : public engine::Behaviour {
    TY_TYPE(BusProbe)
public:
    std::string label;
    std::function<void()> onCall;  // what the listener does when it is called
    void OnProbe(ProbeEvent e) {
        calls.push_back(label + std::to_string(e.value));
        if (onCall) onCall();
    }
    void OnProbeByRef(const ProbeEvent&) { calls.push_back(label + "&"); }
    void OnEmptied(EmptiedEvent) { calls.push_back(label); }
};

}  // namespace

TY_REGISTER(BusProbe) {
    type.Base<engine::Behaviour>();
}

namespace {

class EventBusTest : public game_test::GameTest {
protected:
    void SetUp() override { calls.clear(); }
    BusProbe* Make(const std::string& label) {
        auto* p = engine::GameObject::Create(label)->AddComponent<BusProbe>();
        p->label = label;
        return p;
    }
    std::vector<std::string> PublishOnce(int value = 0) {
        calls.clear();
        EventBus::Publish(ProbeEvent{value});
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(EventBusTest, PublishingATypeNobodySubscribedToDoesNothing) {
    EventBus::Publish(NeverSubscribedEvent{});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(EventBus::ListenerCount<NeverSubscribedEvent>(), std::nullopt);
}

TEST_F(EventBusTest, MostRecentListenerIsCalledFirstWithACopyOfTheRecord) {
    BusProbe* a = Make("A");
    BusProbe* b = Make("B");
    BusProbe* c = Make("C");
    EventBus::Subscribe(a, &BusProbe::OnProbe);
    EventBus::Subscribe(b, &BusProbe::OnProbe);
    EventBus::Subscribe(c, &BusProbe::OnProbe);
    EXPECT_EQ(PublishOnce(7), (Calls{"C7", "B7", "A7"}));
}

TEST_F(EventBusTest, ListenerIdentityIsSubscriberAndHandler) {
    BusProbe* a = Make("A");
    BusProbe* b = Make("B");
    EventBus::Subscribe(a, &BusProbe::OnProbe);
    EventBus::Subscribe(a, &BusProbe::OnProbe);       // same pair: kept once
    EventBus::Subscribe(a, &BusProbe::OnProbeByRef);  // same subscriber, other handler
    EventBus::Subscribe(b, &BusProbe::OnProbe);       // same handler, other subscriber
    EventBus::Subscribe(a, &BusProbe::OnProbe);       // again, after a newer subscriber: still once
    EXPECT_EQ(PublishOnce(1), (Calls{"B1", "A&", "A1"}));
    EventBus::Unsubscribe(a, &BusProbe::OnProbe);
    EXPECT_EQ(PublishOnce(2), (Calls{"B2", "A&"}));
    EventBus::Unsubscribe(a, &BusProbe::OnProbe);  // no longer there: nothing
    EXPECT_EQ(EventBus::ListenerCount<ProbeEvent>(), 2u);
}

TEST_F(EventBusTest, TheListOfATypeStaysWhenItsLastListenerLeaves) {
    BusProbe* a = Make("A");
    EventBus::Subscribe(a, &BusProbe::OnEmptied);
    EventBus::Unsubscribe(a, &BusProbe::OnEmptied);
    calls.clear();
    EventBus::Publish(EmptiedEvent{});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventBus::ListenerCount<EmptiedEvent>(), 0u);
}

TEST_F(EventBusTest, AThrowingListenerIsLoggedOnceAndTheOthersStillRun) {
    BusProbe* a = Make("A");
    BusProbe* b = Make("B");
    BusProbe* c = Make("C");
    b->onCall = [] { throw std::runtime_error("boom"); };
    for (BusProbe* p : {a, b, c}) EventBus::Subscribe(p, &BusProbe::OnProbe);
    EXPECT_EQ(PublishOnce(), (Calls{"C0", "B0", "A0"}));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count(ErrorLine("EventBus Error processing ProbeEvent: std::runtime_error: boom")), 1u);
}

TEST_F(EventBusTest, ADestroyedSubscriberIsNeverCalled) {
    BusProbe* a = Make("A");
    BusProbe* b = Make("B");
    EventBus::Subscribe(a, &BusProbe::OnProbe);
    EventBus::Subscribe(b, &BusProbe::OnProbe);
    engine::Object::Destroy(b->gameObject());  // never unsubscribed
    rt.Tick(0.02);
    EXPECT_EQ(PublishOnce(), (Calls{"A0"}));
    EXPECT_EQ(EventBus::ListenerCount<ProbeEvent>(), 1u);
}

// Listeners A, B, C subscribed in that order are walked C, B, A. One of them changes the list
// while it is being called; every listener is called at most once, and only those that are still
// subscribed when their turn comes and were subscribed when the publish began.
struct WalkCase {
    const char* name;
    char actor;  // the listener that acts when called
    std::function<void(BusProbe* a, BusProbe* b, BusProbe* c, BusProbe* d)> action;
    Calls during;  // calls of the publish in which the action happens
    Calls next;    // calls of the following publish
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class EventBusWalkTest : public EventBusTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EventBusWalkTest, ChangingTheListDuringAPublish) {
    const WalkCase& wc = GetParam();
    BusProbe* p[4] = {Make("A"), Make("B"), Make("C"), Make("D")};
    for (int i = 0; i < 3; ++i) EventBus::Subscribe(p[i], &BusProbe::OnProbe);
    BusProbe* actor = p[wc.actor - 'A'];
    bool acted = false;
    actor->onCall = [&] {
        if (acted) return;
        acted = true;
        wc.action(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(PublishOnce(), wc.during) << wc.name;
    EXPECT_EQ(PublishOnce(), wc.next) << wc.name;
}

auto Unsub(BusProbe* p) {
    EventBus::Unsubscribe(p, &BusProbe::OnProbe);
}
auto Sub(BusProbe* p) {
    EventBus::Subscribe(p, &BusProbe::OnProbe);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventBusWalkTest,
    ::testing::Values(WalkCase{"removes itself",
                               'C',
                               [](BusProbe*, BusProbe*, BusProbe* c, BusProbe*) { Unsub(c); },
                               {"C0", "B0", "A0"},
                               {"B0", "A0"}},
                      WalkCase{"removes one already called",
                               'B',
                               [](BusProbe*, BusProbe*, BusProbe* c, BusProbe*) { Unsub(c); },
                               {"C0", "B0", "A0"},
                               {"B0", "A0"}},
                      // Removing an entry below shifts the list; the walk must neither repeat C nor reach A.
                      WalkCase{"removes one not yet called",
                               'C',
                               [](BusProbe* a, BusProbe*, BusProbe*, BusProbe*) { Unsub(a); },
                               {"C0", "B0"},
                               {"C0", "B0"}},
                      WalkCase{"removes all the others",
                               'C',
                               [](BusProbe* a, BusProbe* b, BusProbe*, BusProbe*) {
                                   Unsub(a);
                                   Unsub(b);
                               },
                               {"C0"},
                               {"C0"}},
                      WalkCase{"adds a listener",
                               'B',
                               [](BusProbe*, BusProbe*, BusProbe*, BusProbe* d) { Sub(d); },
                               {"C0", "B0", "A0"},
                               {"D0", "C0", "B0", "A0"}},
                      // A removed and added again is a new entry: first called on the next publish.
                      WalkCase{"removes and re-adds one not yet called",
                               'B',
                               [](BusProbe* a, BusProbe*, BusProbe*, BusProbe*) {
                                   Unsub(a);
                                   Sub(a);
                               },
                               {"C0", "B0"},
                               {"A0", "C0", "B0"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(EventBusTest, ShortNamesDropTheNamespace) {
    EXPECT_EQ(Core::Managers::detail::BusRegistry::ShortName(typeid(Core::Data::SpawnItemEvent)),
              "SpawnItemEvent");
    EXPECT_EQ(Core::Managers::detail::BusRegistry::ShortName(typeid(Core::Data::SpawnItenByIdEvent)),
              "SpawnItenByIdEvent");
}

}  // namespace
