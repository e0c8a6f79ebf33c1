// The bridge's own rules, independent of the backend: inbound messages wait for the frame's
// delivery point and reach exactly the components that registered them on the named object;
// unanswered messages warn; limits and bad names are refused before the backend sees them.
#include <thread>

#include "BridgeFixture.h"

namespace bridge_test {
namespace {

using engine::AndroidBridge;
using engine::BridgeType;

// Marks where in a frame the deliveries happen.
class FrameProbe : public engine::Behaviour {
    TY_TYPE(FrameProbe)
public:
    // Update and LateUpdate leave marks in the same list as the messages, so one comparison shows
    // where in the frame the delivery falls.
    void Update() override { Received().push_back("update"); }
    void LateUpdate() override { Received().push_back("late-update"); }
};
TY_REGISTER(FrameProbe) {
    type.Base<engine::Behaviour>();
}

class AndroidBridgeTest : public BridgeFixture {};

TEST_F(AndroidBridgeTest, MessagesWaitForTheFrameAndReachEveryComponentThatAnswers) {
    // Added after the fixture's AdReceiver, which is why "ads" comes before "second" in the
    // expected list.
    adManager->AddComponent<SecondReceiver>();
    adManager->AddComponent<Deaf>();
    // Has the right methods on the wrong object: a message sent by anything but the object's name
    // would show up here as "other:".
    engine::GameObject::Create("Other")->AddComponent<AdReceiver>()->label = "other";
    engine::GameObject::Create("Probe")->AddComponent<FrameProbe>();

    host->QueueMessage("ADManager", "onVideoComplete");
    host->QueueMessage("ADManager", "onRetrurnBtnStr", "title,Go;");
    EXPECT_TRUE(Received().empty()) << "nothing is delivered outside the frame loop";
    EXPECT_EQ(host->PendingMessageCount(), 2u);

    Frame();
    // After the components' Update, before LateUpdate; in queue order, components in their order.
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"update", "ads:onVideoComplete()", "second:onVideoComplete()",
                                        "ads:onRetrurnBtnStr(title,Go;)", "late-update"}));
    EXPECT_EQ(host->PendingMessageCount(), 0u);
    // Deaf answers neither message and SecondReceiver only the first, yet there is no warning: one
    // answer on the object is enough.
    EXPECT_FALSE(log.ContainsSubstring("AndroidBridge:"));
}

TEST_F(AndroidBridgeTest, MessagesFromOtherThreadsArriveInOrderOnTheMainThread) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::thread sender([this] {
        for (int i = 0; i < 200; ++i) host->QueueMessage("ADManager", "onRetrurnBtnStr", std::to_string(i));
    });
    // Joining first makes sure that all 200 messages are queued before the single frame; 200 is
    // well under the queue's limit of 1024.
    sender.join();
    ASSERT_EQ(std::this_thread::get_id(), mainThread);
    Frame();
    ASSERT_EQ(Received().size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Received()[i], "ads:onRetrurnBtnStr(" + std::to_string(i) + ")");
}

TEST_F(AndroidBridgeTest, UnansweredMessagesAreWarnedAbout) {
    engine::GameObject::Create("Quiet")->AddComponent<Deaf>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<AdReceiver>();
    // The receiver on it could answer, but an inactive object is not found by name, so the warning
    // is the same as for an object that does not exist.
    hidden->SetActive(false);
    struct Case {
        const char* object;
        const char* method;
        const char* warning;
    };
    // The third row lacks only the last letter of a registered name: names must match in full.
    const Case cases[] = {
        {"Nobody", "onVideoComplete",
         "AndroidBridge: no active object named 'Nobody' for message onVideoComplete"},
        {"Quiet", "onVideoComplete", "AndroidBridge: nothing on 'Quiet' answers onVideoComplete"},
        {"ADManager", "onVideoComplet", "AndroidBridge: nothing on 'ADManager' answers onVideoComplet"},
        {"Hidden", "onVideoClose", "AndroidBridge: no active object named 'Hidden' for message onVideoClose"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a warning from an earlier row cannot satisfy this one.
        log.Clear();
        host->QueueMessage(c.object, c.method);
        Frame();
        EXPECT_TRUE(log.Contains(c.warning)) << c.object << "." << c.method;
    }
    EXPECT_TRUE(Received().empty());
}

TEST_F(AndroidBridgeTest, AMessageQueuedWhileDeliveringWaitsForTheNextFrame) {
    // This receiver queues onVideoClose from inside its onVideoComplete, that is, while the queue
    // is being delivered.
    adManager->AddComponent<SecondReceiver>()->queueFollowUp = true;
    host->QueueMessage("ADManager", "onVideoComplete");
    Frame();
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onVideoComplete()", "second:onVideoComplete()"}));
    // The follow-up is held for the next frame, so receivers that keep answering each other cannot
    // trap one frame in an endless loop.
    EXPECT_EQ(host->PendingMessageCount(), 1u);
    Received().clear();
    Frame();
    // Only "ads" appears, as SecondReceiver has no onVideoClose; nothing more is queued and the
    // chain ends here.
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onVideoClose()"}));
}

TEST_F(AndroidBridgeTest, AComponentDestroyedByAnEarlierReceiverIsSkipped) {
    // Fresh object: the destroying receiver comes first, the doomed one second.
    engine::GameObject* other = engine::GameObject::Create("Target");
    auto* first = other->AddComponent<SecondReceiver>();
    auto* doomed = other->AddComponent<AdReceiver>();
    // The order of AddComponent matters: the destroyer has to be reached while the doomed
    // component is still waiting for its turn.
    first->destroyOnMessage = doomed;
    // Delivered directly, without queue or frame. The result is 1 because only the first receiver
    // answered.
    EXPECT_EQ(host->DeliverMessage({"Target", "onVideoComplete", ""}), 1u);
    EXPECT_EQ(Received(), (std::vector<std::string>{"second:onVideoComplete()"}));
}

TEST_F(AndroidBridgeTest, OversizedMessagesAndAFullQueueAreRefused) {
    EXPECT_FALSE(host->QueueMessage("ADManager", "onRetrurnBtnStr",
                                    std::string(AndroidBridge::kMaxArgumentLength + 1, 'x')));
    EXPECT_FALSE(host->QueueMessage(std::string(AndroidBridge::kMaxNameLength + 1, 'A'), "onVideoComplete"));
    EXPECT_FALSE(host->QueueMessage("ADManager", ""));
    EXPECT_EQ(host->PendingMessageCount(), 0u);
    // The refused messages above took up no room, so exactly kMaxQueuedMessages still fit and the
    // next one is turned away.
    for (size_t i = 0; i < AndroidBridge::kMaxQueuedMessages; ++i)
        ASSERT_TRUE(host->QueueMessage("ADManager", "onVideoShow"));
    EXPECT_FALSE(host->QueueMessage("ADManager", "onVideoComplete"));
    // QueueMessage may run on another thread, so a refusal is only noted there and logged by the
    // frame that follows.
    EXPECT_FALSE(log.ContainsSubstring("AndroidBridge: dropped")) << "warned on the main thread, at delivery";
    Frame();
    EXPECT_TRUE(log.Contains(
        "AndroidBridge: dropped ADManager.onRetrurnBtnStr: its text is longer than 65536 bytes"));
    EXPECT_TRUE(
        log.Contains("AndroidBridge: dropped a message with an empty or too long object or method name"));
    EXPECT_TRUE(
        log.Contains("AndroidBridge: dropped ADManager.onVideoComplete: 1024 messages are already waiting"));
    EXPECT_EQ(Received().size(), AndroidBridge::kMaxQueuedMessages);
    // The newest message is the one refused when the queue is full; those already waiting are
    // neither pushed out nor reordered.
    EXPECT_EQ(Received().back(), "ads:onVideoShow()");
}

TEST_F(AndroidBridgeTest, BadNamesAndArgumentsNeverReachTheBackend) {
    struct Case {
        const char* className;
        const char* method;
        engine::BridgeArgs args;
        const char* error;
    };
    // An error about the class names the class alone, while later checks put "class.method" in
    // front; an empty method therefore leaves "com.example.Sdk.:". BridgeArgs(17, 1) makes
    // seventeen arguments, one over the limit.
    const Case cases[] = {
        {"com.example Sdk", "showVideo", {}, "invalid class name 'com.example Sdk'"},
        {"com..Sdk", "showVideo", {}, "invalid class name 'com..Sdk'"},
        {"", "showVideo", {}, "invalid class name ''"},
        {"com.example.Sdk", "show;Video", {}, "com.example.Sdk.show;Video: invalid method name"},
        {"com.example.Sdk", "", {}, "com.example.Sdk.: invalid method name"},
        {"com.example.Sdk", "f", engine::BridgeArgs(17, 1), "com.example.Sdk.f: more than 16 arguments"},
        {"com.example.Sdk",
         "f",
         {std::string(AndroidBridge::kMaxArgumentLength + 1, 'x')},
         "com.example.Sdk.f: a string argument is longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        engine::BridgeResult r = host->CallStatic(c.className, c.method, c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(log.Contains(std::string("AndroidBridge: ") + c.error));
    }
    EXPECT_FALSE(host->GetStaticField("com.example.Sdk", "a.b", BridgeType::Int).ok());
    // An empty handle, which stands for no object, is refused in the same way.
    EXPECT_FALSE(host->CallObject({}, "getGGtype").ok());
    // The host's journal would hold an entry for a call that got through, so an empty one proves
    // the checks come first.
    EXPECT_TRUE(host->journal().entries().empty()) << "the backend saw a refused call";
}

TEST_F(AndroidBridgeTest, ABridgeStopsBeingCurrentWhenItGoesAway) {
    EXPECT_EQ(AndroidBridge::Current(), host.get());
    {
        engine::DesktopHost other;
        AndroidBridge::SetCurrent(&other);
        EXPECT_EQ(AndroidBridge::Current(), &other);
    }
    // The host that was current before does not come back by itself; it has to be set again, as is
    // done below.
    EXPECT_EQ(AndroidBridge::Current(), nullptr);
    // Queueing works on the host itself, while the frame delivers only for the current bridge. The
    // message therefore waits through this frame and arrives once the host is current again.
    host->QueueMessage("ADManager", "onVideoComplete");
    Frame();
    EXPECT_TRUE(Received().empty()) << "no current bridge: nothing is delivered";
    AndroidBridge::SetCurrent(host.get());
    Frame();
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onVideoComplete()"}));
}

}  // namespace
}  // namespace bridge_test
