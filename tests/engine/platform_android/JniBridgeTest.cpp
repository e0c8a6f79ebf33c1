// The JNI bridge driven against a real JVM and Java stand-ins of the Android side: static and object
// calls with every argument kind, int results, static fields, failures that are reported and leave
// no exception pending, and messages that Java sends from its own threads, delivered between frames.
#include "JvmForTests.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/android/JniBridge.h"

namespace jni_test {
namespace {

using engine::BridgeType;

const char* const kSdk = "com.tumbleyard.standin.AdSdk";
const char* const kActivity = "com.tumbleyard.standin.HostActivity";

// A function-local static, so the list outlives each test; SetUp empties it, or messages of an
// earlier test would show up in the next one.
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

// The game's side of the messages: a component on "ADManager" that answers them by name.
class AdsReceiver : public engine::Behaviour {
    TY_TYPE(AdsReceiver)
public:
    void OnVideoShow() { Received().push_back("onVideoShow"); }
    void OnVideoComplete() { Received().push_back("onVideoComplete"); }
    void OnVideoClose() { Received().push_back("onVideoClose"); }
    void OnDescription(const std::string& text) { Received().push_back("onRetrurnBtnStr:" + text); }
};
// A message finds its method by the string given here, not by the C++ name, so these strings must
// stay letter for letter what Java sends: "onRetrurnBtnStr" ends in OnDescription.
TY_REGISTER(AdsReceiver) {
    type.Base<engine::Behaviour>();
    type.Method("onVideoShow", &AdsReceiver::OnVideoShow);
    type.Method("onVideoComplete", &AdsReceiver::OnVideoComplete);
    type.Method("onVideoClose", &AdsReceiver::OnVideoClose);
    type.Method("onRetrurnBtnStr", &AdsReceiver::OnDescription);
}

class JniBridgeTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body but still run TearDown, so TearDown has
    // to cope with a bridge that was never made.
    void SetUp() override {
        ASSERT_TRUE(TestJvm()) << "the JVM did not start";
        // Throws away warnings from before this test, so that TearDown blames only what happened
        // since.
        TakeJvmWarnings();
        engine::Log::SetConsoleEnabled(false);
        Received().clear();
        bridge = std::make_unique<engine::JniBridge>(TestJvm());
        std::string error;
        ASSERT_TRUE(bridge->RegisterInbound("com.tumbleyard.engine.BridgeMessages", "post", &error)) << error;
        engine::AndroidBridge::SetCurrent(bridge.get());
        engine::GameObject::Create("ADManager")->AddComponent<AdsReceiver>();
    }
    void TearDown() override {
        // The bridge goes first so that JNI misuse in its own destructor is still among the
        // warnings checked next.
        bridge.reset();
        EXPECT_EQ(TakeJvmWarnings(), std::vector<std::string>{}) << "JNI was misused";
        engine::Log::SetConsoleEnabled(true);
    }
    // A failed read is reported here and then yields "", so the caller's comparison goes on
    // without touching an empty value.
    std::string StringField(const char* cls, const char* field) {
        auto r = bridge->GetStaticField(cls, field, BridgeType::String);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.value ? r.value->AsString() : "";
    }
    int IntField(const char* cls, const char* field) {
        auto r = bridge->GetStaticField(cls, field, BridgeType::Int);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.value ? r.value->AsInt() : -1;
    }
    // Nothing may be left pending on this thread after a bridge call.
    void ExpectNoPendingException() { EXPECT_FALSE(TestEnv()->ExceptionCheck()); }

    // Created before SetUp runs, which needs it to make the game object. Members are destroyed in
    // reverse order, so the runtime also outlasts the log capture and the bridge.
    engine::Runtime rt;
    engine::CaptureLog log;
    std::unique_ptr<engine::JniBridge> bridge;
};

TEST_F(JniBridgeTest, StaticCallsCarryStringIntAndBoolArgumentsAndReturnInts) {
    // The counter is Java static state in a JVM shared by the whole program, so it may already be
    // above zero. The test compares with the starting value: from 4, two initSDK calls give 6 and
    // engterGame gives 7. Reading the counter does not raise it.
    int before = bridge->CallStaticInt(kSdk, "calls").value.value_or(-1);
    EXPECT_TRUE(bridge->CallStatic(kSdk, "initSDK", {"app-7 标题 😀", 2, true}).ok());
    EXPECT_EQ(StringField(kSdk, "lastCall"), "initSDK:app-7 标题 😀:2:true");
    // The empty string must arrive as an empty string: it shows as the two colons side by side in
    // the expected text.
    EXPECT_TRUE(bridge->CallStatic(kSdk, "initSDK", {"", -5, false}).ok());
    EXPECT_EQ(StringField(kSdk, "lastCall"), "initSDK::-5:false");
    EXPECT_EQ(bridge->CallStaticInt(kSdk, "calls").value, before + 2);
    EXPECT_TRUE(bridge->CallStatic(kSdk, "engterGame").ok());
    EXPECT_EQ(IntField(kSdk, "callCount"), before + 3);
    ExpectNoPendingException();
}

TEST_F(JniBridgeTest, StaticFieldsOfEachKindAreRead) {
    // Leaves a known text in lastCall for the read further down, whatever other tests called
    // before.
    bridge->CallStatic(kSdk, "initSDK", {"x", 0, false});
    auto ready = bridge->GetStaticField(kSdk, "sdkReady", BridgeType::Bool);
    ASSERT_TRUE(ready.ok()) << ready.error;
    EXPECT_EQ(ready.value, engine::BridgeValue(true));
    EXPECT_EQ(IntField(kActivity, "advertType"), 2);
    EXPECT_EQ(StringField(kSdk, "lastCall"), "initSDK:x:0:false");
    // The field exists but with another type: reported, nothing pending.
    auto wrong = bridge->GetStaticField(kSdk, "sdkReady", BridgeType::Int);
    EXPECT_FALSE(wrong.ok());
    // JNI looks a field up by name and type together, so a boolean field asked for as an int
    // counts as not found.
    EXPECT_NE(wrong.error.find("java.lang.NoSuchFieldError"), std::string::npos) << wrong.error;
    ExpectNoPendingException();
}

TEST_F(JniBridgeTest, TheActivityIsReadFromItsStaticFieldAndCalled) {
    auto activity = bridge->GetStaticObject(kActivity, "currentActivity");
    ASSERT_TRUE(activity.ok()) << activity.error;
    // Handles follow the Java object, not the lookup. This is what gives meaning to the later
    // check that previousActivity has a different handle.
    EXPECT_EQ(bridge->GetStaticObject(kActivity, "currentActivity").object, activity.object)
        << "the same Java object keeps its handle";
    EXPECT_EQ(bridge->CallObjectInt(activity.object, "getGGtype").value, 2);
    EXPECT_EQ(bridge->CallObjectInt(activity.object, "getLanguageType").value, 1);
    EXPECT_TRUE(bridge->CallObject(activity.object, "toastShow", {"成功获得奖励", 1}).ok());
    EXPECT_EQ(StringField(kActivity, "lastToast"), "成功获得奖励");
    EXPECT_EQ(IntField(kActivity, "lastToastLong"), 1);
    EXPECT_TRUE(bridge->CallObject(activity.object, "exitGame").ok());
    EXPECT_EQ(bridge->GetStaticField(kActivity, "exitAsked", BridgeType::Bool).value,
              engine::BridgeValue(true));

    // A private field is read too; a null one is reported.
    auto previous = bridge->GetStaticObject(kActivity, "previousActivity");
    ASSERT_TRUE(previous.ok()) << previous.error;
    EXPECT_NE(previous.object, activity.object);
    // A null field raises no Java exception, so the bridge words this error itself, and no
    // exception class appears in it.
    EXPECT_EQ(bridge->GetStaticObject(kActivity, "noActivity").error,
              std::string(kActivity) + ".noActivity: is null");
    bridge->ReleaseObject(previous.object);
    // A released handle is refused by its number instead of reaching Java. With id 2 the error
    // reads "object#2.getGGtype: no such object".
    EXPECT_EQ(bridge->CallObjectInt(previous.object, "getGGtype").error,
              "object#" + std::to_string(previous.object.id) + ".getGGtype: no such object");
    ExpectNoPendingException();
}

TEST_F(JniBridgeTest, FailingCallsAreReportedAndLeaveNothingPending) {
    auto activity = bridge->GetStaticObject(kActivity, "currentActivity");
    struct Case {
        engine::BridgeResult result;
        // Only the beginning is compared, because the rest of an exception's text is the JVM's own
        // wording.
        std::string errorStart;
    };
    // The signature in an error comes from the arguments and the kind of call: {1} gives (I)V,
    // text and a bool give (Ljava/lang/String;Z)V, CallStaticInt gives ()I. The match is exact, so
    // asking a void method for an int fails as well. The calls run in list order while the array
    // is built; an exception left pending by one would make the next one's JNI use a warning that
    // TearDown finds.
    const Case cases[] = {
        {bridge->CallStatic(kSdk, "noSuchMethod"),
         "com.tumbleyard.standin.AdSdk.noSuchMethod()V: java.lang.NoSuchMethodError: noSuchMethod"},
        {bridge->CallStatic(kSdk, "showVideo", {1}),
         "com.tumbleyard.standin.AdSdk.showVideo(I)V: java.lang.NoSuchMethodError"},
        {bridge->CallStaticInt(kSdk, "engterGame"),
         "com.tumbleyard.standin.AdSdk.engterGame()I: java.lang.NoSuchMethodError"},
        {bridge->CallStatic(kSdk, "failing"),
         "com.tumbleyard.standin.AdSdk.failing: java.lang.IllegalStateException: boom"},
        {bridge->CallStatic("com.tumbleyard.standin.Missing", "showVideo"), "java.lang.NoClassDefFoundError"},
        {bridge->CallObject(activity.object, "toastShow", {"text", true}),
         "object#" + std::to_string(activity.object.id) +
             ".toastShow(Ljava/lang/String;Z)V: java.lang.NoSuchMethodError"},
        {bridge->GetStaticObject(kActivity, "nothingHere"),
         "com.tumbleyard.standin.HostActivity.nothingHere: java.lang.NoSuchFieldException: nothingHere"},
        {bridge->GetStaticObject(kActivity, "advertType"),
         "com.tumbleyard.standin.HostActivity.advertType: not an object field"},
    };
    for (const Case& c : cases) {
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means "begins with".
        EXPECT_EQ(c.result.error.rfind(c.errorStart, 0), 0u) << c.result.error;
        EXPECT_TRUE(log.Contains("AndroidBridge: " + c.result.error));
        ExpectNoPendingException();
    }
    // The bridge still works after every failure.
    EXPECT_EQ(bridge->CallObjectInt(activity.object, "getGGtype").value, 2);
}

TEST_F(JniBridgeTest, MessagesFromJavaThreadsAreDeliveredBetweenFramesToTheNamedObject) {
    ASSERT_TRUE(bridge->CallStatic(kSdk, "showVideo").ok());
    ASSERT_TRUE(
        bridge->CallStatic(kSdk, "showNativeImage_selfId", {"42", "0;0;100;50", "0;60;40;20", 1}).ok());
    // Without this wait the count below would depend on how far the Java threads had got.
    ASSERT_TRUE(bridge->CallStatic(kSdk, "awaitAnswers").ok());  // the SDK's threads have posted
    EXPECT_TRUE(Received().empty()) << "delivery waits for the frame";
    // Two from showVideo (onVideoShow, onVideoComplete) and one text from showNativeImage_selfId.
    EXPECT_EQ(bridge->PendingMessageCount(), 3u);
    rt.Tick(0.02);
    // The two answer threads may interleave; each thread's own order holds.
    ASSERT_EQ(Received().size(), 3u);
    // Gives a message's position in the list, or the list's size, 3 here, when it did not arrive.
    auto at = [](const std::string& m) {
        return std::find(Received().begin(), Received().end(), m) - Received().begin();
    };
    EXPECT_LT(at("onVideoShow"), at("onVideoComplete"));
    // Below 3 means it arrived, at any place. If the text lands between the two video messages,
    // the positions are 0, 1 and 2 and both checks hold.
    EXPECT_LT(at("onRetrurnBtnStr:标题,开始 😀;id,42"), 3);
}

TEST_F(JniBridgeTest, AnAnswerPostedDuringACallWaitsForTheFrame) {
    // Java answers before this call returns, and the answer is still queued, so game code never
    // runs in the middle of a bridge call.
    ASSERT_TRUE(bridge->CallStatic(kSdk, "answerNow", {"onVideoClose"}).ok());
    EXPECT_TRUE(Received().empty());
    rt.Tick(0.02);
    EXPECT_EQ(Received(), (std::vector<std::string>{"onVideoClose"}));
}

TEST_F(JniBridgeTest, ATooLongTextFromJavaIsDroppedWithAWarning) {
    const int limit = static_cast<int>(engine::AndroidBridge::kMaxArgumentLength);
    // One character over the limit. The call itself succeeds, since only the message is dropped,
    // and the short one after it shows that the queue goes on working.
    ASSERT_TRUE(bridge->CallStatic(kSdk, "answerWithText", {"onRetrurnBtnStr", limit + 1}).ok());
    ASSERT_TRUE(bridge->CallStatic(kSdk, "answerWithText", {"onRetrurnBtnStr", 3}).ok());
    rt.Tick(0.02);
    EXPECT_EQ(Received(), (std::vector<std::string>{"onRetrurnBtnStr:xxx"}));
    EXPECT_TRUE(log.Contains("AndroidBridge: dropped a message from Java whose name or text is too long"));
}

TEST_F(JniBridgeTest, MessagesAfterTheBridgeIsGoneAreDropped) {
    // With no bridge left to make the call, the test goes through JNI directly. TearDown's own
    // reset then does nothing.
    bridge.reset();
    JNIEnv* env = TestEnv();
    // JNI wants slashes in class names, where the bridge takes dots.
    jclass sdk = env->FindClass("com/tumbleyard/standin/AdSdk");
    jmethodID answerNow = env->GetStaticMethodID(sdk, "answerNow", "(Ljava/lang/String;)V");
    jstring method = env->NewStringUTF("onVideoClose");
    env->CallStaticVoidMethod(sdk, answerNow, method);
    EXPECT_FALSE(env->ExceptionCheck());
    // The next bridge to register says how many were lost; none reaches it.
    engine::JniBridge next(TestJvm());
    ASSERT_TRUE(next.RegisterInbound("com.tumbleyard.engine.BridgeMessages"));
    EXPECT_TRUE(log.Contains("JniBridge: 1 message(s) came while no bridge was registered and were dropped"));
    EXPECT_EQ(next.PendingMessageCount(), 0u);
    // This thread never returns to Java, which would free local references, so they are deleted by
    // hand.
    env->DeleteLocalRef(method);
    env->DeleteLocalRef(sdk);
}

TEST_F(JniBridgeTest, ClassesAreFoundThroughTheAppsClassLoader) {
    // An object whose class only its own loader knows, like an app's classes on a phone.
    JNIEnv* env = TestEnv();
    jclass loaders = env->FindClass("com/tumbleyard/standin/Loaders");
    jmethodID make =
        env->GetStaticMethodID(loaders, "pluginObject", "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring dir = env->NewStringUTF(TY_PLUGIN_CLASSPATH);
    jobject plugin = env->CallStaticObjectMethod(loaders, make, dir);
    // Checked before any further JNI call, as most of them are not allowed while an exception is
    // pending.
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_TRUE(plugin);

    EXPECT_FALSE(bridge->CallStaticInt("com.tumbleyard.plugin.Plugin", "answer").ok())
        << "FindClass cannot see it";
    std::string error;
    ASSERT_TRUE(bridge->UseClassLoaderOf(plugin, &error)) << error;
    // The same call that failed above now works, so the earlier failure must not be remembered for
    // that class name.
    EXPECT_EQ(bridge->CallStaticInt("com.tumbleyard.plugin.Plugin", "answer").value, 42);
    auto missing = bridge->CallStatic("com.tumbleyard.plugin.Nothing", "x");
    // Once a loader is set, a missing class is reported as ClassNotFoundException with its dotted
    // name; through FindClass it was NoClassDefFoundError.
    EXPECT_EQ(missing.error.rfind("java.lang.ClassNotFoundException: com.tumbleyard.plugin.Nothing", 0), 0u)
        << missing.error;
    ExpectNoPendingException();
    env->DeleteLocalRef(plugin);
    env->DeleteLocalRef(dir);
    env->DeleteLocalRef(loaders);
}

}  // namespace
}  // namespace jni_test

// Under AddressSanitizer the JVM needs its own SIGSEGV handling (it faults on purpose, e.g. for
// null checks and safepoints), and its allocations at exit are not ours to count.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    // The sanitizer's runtime looks this function up by name at startup, so it needs C linkage and
    // exactly this name. The options keep ASan from handling SIGSEGV, let the JVM install its own
    // handler and turn off the leak check.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif
