#pragma once
// AndroidBridge: how the game talks to the Android side of the application (the host activity, the
// advert SDK, the analytics agent), and how that side talks back.
//
// Outbound: calls of static methods of a class named by a string, with boxed arguments (string,
// 32-bit int, bool) and an optional int result; calls of methods of an Android-side object (the host
// activity, read from a static field); reads of static fields. A call never throws and never
// crashes: a missing class or method, a wrong signature or a Java exception comes back as a result
// whose `error` says what failed (and is logged as a warning).
//
//   auto& bridge = *engine::AndroidBridge::Current();
//   bridge.CallStatic("com.example.Sdk", "initSDK", {"app-id", 2, true});
//   auto activity = bridge.GetStaticObject("com.example.Player", "currentActivity");
//   if (auto type = bridge.CallObjectInt(activity.object, "getGGtype"); type.value) ...
//
// Inbound: the Android side sends messages (object name, method name, one string) from any thread.
// They wait in a mutex-guarded queue and are delivered on the main thread, once per frame, to every
// component of the active scene object of that name whose type registered the method with the
// engine reflection (`type.Method("onVideoComplete", &Ads::OnVideoComplete)`, either form: no
// argument, or one `const std::string&`). A message nobody answers is logged as a warning.
//
// Delivery point: a subsystem of the current Runtime, in the Update phase (after the components'
// Update, coroutines and timers; before LateUpdate), first of that phase. SetCurrent installs it in
// the current Runtime; a Runtime created later gets it from InstallDelivery. The main loop calls
// nothing. Messages queued while a frame's messages are being delivered wait for the next frame.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Runtime;

// Kinds of value that cross the bridge.
enum class BridgeType { Void, String, Int, Bool };

// A boxed argument or field value: a string, a 32-bit int or a bool.
class BridgeValue {
public:
    BridgeValue(const char* text) : value_(std::string(text ? text : "")) {}
    BridgeValue(std::string text) : value_(std::move(text)) {}
    BridgeValue(int32_t number) : value_(number) {}
    BridgeValue(bool flag) : value_(flag) {}

    BridgeType type() const;
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsInt() const { return std::holds_alternative<int32_t>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    int32_t AsInt() const { return std::get<int32_t>(value_); }
    bool AsBool() const { return std::get<bool>(value_); }
    // For logs and messages: "\"text\"", "12", "true".
    std::string Describe() const;

    bool operator==(const BridgeValue&) const = default;

private:
    std::variant<std::string, int32_t, bool> value_;
};

using BridgeArgs = std::vector<BridgeValue>;

// An Android-side object held by the bridge (the host activity). Valid until the bridge goes away
// or the handle is released; 0 is no object.
struct BridgeObject {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const BridgeObject&) const = default;
};

// Outcome of a call: `error` is empty when the call went through, else it says what failed.
struct BridgeResult {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};
struct BridgeIntResult : BridgeResult {
    std::optional<int32_t> value;
};
struct BridgeValueResult : BridgeResult {
    std::optional<BridgeValue> value;
};
struct BridgeObjectResult : BridgeResult {
    BridgeObject object;
};

// A message from the Android side to a scene object.
struct BridgeMessage {
    std::string objectName;
    std::string method;
    std::string argument;
};

// One outbound call as the backend sees it: a static call when `object` is empty.
struct BridgeCall {
    std::string className;
    BridgeObject object;
    std::string method;
    BridgeArgs args;
    BridgeType returns = BridgeType::Void;
    // "com.example.Sdk.showVideo" or "object#1.getGGtype", for messages.
    std::string Describe() const;
};

class AndroidBridge {
public:
    // Limits that keep a misbehaving side from flooding the game.
    static constexpr size_t kMaxNameLength = 256;        // class, method, field, object names
    static constexpr size_t kMaxArgumentLength = 65536;  // one string argument or message text
    static constexpr size_t kMaxArguments = 16;
    static constexpr size_t kMaxQueuedMessages = 1024;

    AndroidBridge();
    virtual ~AndroidBridge();
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    // The process-wide bridge (null when none is set). Setting it installs delivery in the current
    // Runtime, if there is one. A bridge being destroyed stops being current.
    static AndroidBridge* Current();
    static void SetCurrent(AndroidBridge* bridge);
    // Adds the delivery subsystem to `runtime` (idempotent).
    static void InstallDelivery(Runtime& runtime);

    // Outbound calls (main thread).
    BridgeResult CallStatic(const std::string& className, const std::string& method, BridgeArgs args = {});
    BridgeIntResult CallStaticInt(const std::string& className, const std::string& method,
                                  BridgeArgs args = {});
    BridgeResult CallObject(BridgeObject object, const std::string& method, BridgeArgs args = {});
    BridgeIntResult CallObjectInt(BridgeObject object, const std::string& method, BridgeArgs args = {});
    // A static field of type string, int or bool.
    BridgeValueResult GetStaticField(const std::string& className, const std::string& field, BridgeType type);
    // A static field holding an object (the host activity): a handle for CallObject.
    BridgeObjectResult GetStaticObject(const std::string& className, const std::string& field);
    void ReleaseObject(BridgeObject object);

    // A value the host was configured with ("market", "channel", ...), if it knows one.
    virtual std::optional<std::string> Setting(const std::string& key) const;

    // Inbound: queue a message from any thread. False when a name or the argument is too long or
    // the queue is full; the message is then dropped, and a warning says so at the next delivery
    // (the log belongs to the main thread).
    bool QueueMessage(const std::string& objectName, const std::string& method,
                      const std::string& argument = {});
    size_t PendingMessageCount() const;
    // Any thread: notes a message that was dropped before it could be queued (warned about at the
    // next delivery, like QueueMessage's own drops).
    void ReportDroppedMessage(const std::string& what);
    // Main thread: delivers the messages queued so far; returns how many were delivered.
    size_t DeliverPending();
    // Delivers one message now; returns how many components answered it.
    size_t DeliverMessage(const BridgeMessage& message);

    // Called on the main thread once per frame before the queued messages are delivered (the desktop
    // host advances its overlays here).
    virtual void FrameUpdate() {}
    // Called at the end of Input::BeginFrame, before the UI and the world read the frame's input:
    // a bridge that draws its own panels over the game (the desktop host) takes their clicks and
    // keys here and consumes them, so nothing under the panel sees them.
    virtual void ReadInput() {}

    // The height in screen pixels of the advert banner the Android side shows over the bottom of
    // the screen, 0 while none shows. The side reports it (any thread) whenever the banner appears,
    // goes or changes size; the game reads it to keep its controls clear of the banner.
    void ReportBannerHeight(int pixels) { bannerHeight_.store(pixels > 0 ? pixels : 0); }
    int bannerHeight() const { return bannerHeight_.load(); }

protected:
    // The backend. Arguments and names are already checked against the limits above.
    virtual BridgeValueResult Invoke(const BridgeCall& call) = 0;
    virtual BridgeValueResult ReadStaticField(const std::string& className, const std::string& field,
                                              BridgeType type) = 0;
    virtual BridgeObjectResult ReadStaticObject(const std::string& className, const std::string& field) = 0;
    virtual void Release(BridgeObject /*object*/) {}

private:
    BridgeValueResult Call(BridgeCall call);
    template <class R>
    R Fail(R result, const std::string& what) const;

    mutable std::mutex queueMutex_;
    std::deque<BridgeMessage> queue_;
    std::vector<std::string> drops_;  // warnings waiting for the main thread
    size_t unlistedDrops_ = 0;        // drops beyond the ones listed
    std::atomic<int> bannerHeight_{0};
};

// Checks a Java class name ("com.example.Sdk", inner classes with '$') or a member name: non-empty,
// within the length limit, letters, digits, '_' and '$' (and '.' between parts of a class name).
bool IsValidBridgeClassName(const std::string& name);
bool IsValidBridgeMemberName(const std::string& name);

// JNI type codes: of one type ("Ljava/lang/String;", "I", "Z", "V"), and the signature of a
// method taking `args` and returning `returns` ("(Ljava/lang/String;I)V").
std::string BridgeTypeCode(BridgeType type);
std::string BridgeSignature(const BridgeArgs& args, BridgeType returns);

}  // namespace engine
