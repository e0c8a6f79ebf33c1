/*
 * Checks and forwards game calls to a platform backend, and carries messages from the platform's
 * threads back to scene objects on the main thread. Outbound, the public wrappers build a
 * BridgeCall, Call checks it, the backend's virtual Invoke runs it, and a failure returns as an
 * error text that is also logged. Inbound, QueueMessage only stores under a mutex; the
 * BridgeDelivery subsystem later has DeliverPending take the whole queue and hand each message to
 * matching components. Both the subsystem and the input hook find the bridge through one
 * process-wide atomic pointer, so SetCurrent must run before either has an effect.
 */
#include "engine/platform/AndroidBridge.h"

#include <atomic>
#include <cctype>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {

std::atomic<AndroidBridge*> gCurrent{nullptr};

// Drains the current bridge's inbound queue once per frame, first in the Update phase.
class BridgeDelivery : public Subsystem {
public:
    int Order() const override { return -1000; }
    void Update() override {
        AndroidBridge* bridge = AndroidBridge::Current();
        if (!bridge) return;
        // Runs before the delivery so that messages a bridge queues inside FrameUpdate still go
        // out in the same frame.
        bridge->FrameUpdate();
        bridge->DeliverPending();
    }
};

bool IsNameChar(char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char holds for
    // non-ASCII bytes where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

// Never answers Void, because the variant holds exactly one of the three value types; Void only
// occurs as the return type of a call.
BridgeType BridgeValue::type() const {
    if (IsString()) return BridgeType::String;
    if (IsInt()) return BridgeType::Int;
    return BridgeType::Bool;
}

std::string BridgeValue::Describe() const {
    if (IsString()) return "\"" + AsString() + "\"";
    if (IsInt()) return std::to_string(AsInt());
    return AsBool() ? "true" : "false";
}

std::string BridgeCall::Describe() const {
    std::string target = object ? "object#" + std::to_string(object.id) : className;
    return target + "." + method;
}

bool IsValidBridgeMemberName(const std::string& name) {
    if (name.empty() || name.size() > AndroidBridge::kMaxNameLength) return false;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!IsNameChar(c)) return false;
    return true;
}

bool IsValidBridgeClassName(const std::string& name) {
    if (name.empty() || name.size() > AndroidBridge::kMaxNameLength) return false;
    size_t start = 0;
    // The bound is <= so that a trailing dot is caught. For "a.b." the last dot is at 3, start
    // becomes 4, equal to the size, and the empty part found there is rejected; with < the loop
    // would end and accept the name. Leading and doubled dots fail through an empty part as well.
    while (start <= name.size()) {
        size_t dot = name.find('.', start);
        std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!IsValidBridgeMemberName(part)) return false;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return true;
}

std::string BridgeTypeCode(BridgeType type) {
    switch (type) {
        case BridgeType::String:
            return "Ljava/lang/String;";
        case BridgeType::Int:
            return "I";
        case BridgeType::Bool:
            return "Z";
        case BridgeType::Void:
            return "V";
    }
    return "V";
}

// The argument types come from the boxed values, so the caller's C++ types pick the Java overload:
// {"app-id", 2, true} with Void gives "(Ljava/lang/String;IZ)V".
std::string BridgeSignature(const BridgeArgs& args, BridgeType returns) {
    std::string s = "(";
    for (const BridgeValue& a : args) s += BridgeTypeCode(a.type());
    return s + ")" + BridgeTypeCode(returns);
}

AndroidBridge::AndroidBridge() = default;

AndroidBridge::~AndroidBridge() {
    AndroidBridge* self = this;
    // Clears the pointer only if it still names this bridge, so destroying an old bridge leaves a
    // newer current one in place. The local copy is needed because a failed exchange overwrites
    // its first argument.
    gCurrent.compare_exchange_strong(self, nullptr);
}

AndroidBridge* AndroidBridge::Current() {
    return gCurrent.load();
}

void AndroidBridge::SetCurrent(AndroidBridge* bridge) {
    gCurrent.store(bridge);
    // The hook captures no bridge and looks up the current one on every call, so it follows later
    // replacements and does nothing once the pointer is null.
    Input::SetFrameInputHook([] {
        if (AndroidBridge* current = Current()) current->ReadInput();
    });
    if (bridge)
        if (Runtime* rt = Runtime::TryCurrent()) InstallDelivery(*rt);
}

void AndroidBridge::InstallDelivery(Runtime& runtime) {
    runtime.GetOrCreateSubsystem<BridgeDelivery>();
}

std::optional<std::string> AndroidBridge::Setting(const std::string& /*key*/) const {
    return std::nullopt;
}

// R is one of the result structs with an `error` member. The result is taken by value, so passing
// a fresh one drops whatever value the backend returned, while passing the backend's own keeps it.
template <class R>
R AndroidBridge::Fail(R result, const std::string& what) const {
    result.error = what;
    Log::Warning("AndroidBridge: " + what);
    return result;
}

// Common path of the four call wrappers. Failures are logged here, so the wrappers just copy the
// error text and do not log it a second time. The class name is checked only for static calls,
// since an object call leaves it empty.
BridgeValueResult AndroidBridge::Call(BridgeCall call) {
    if (!call.object && !IsValidBridgeClassName(call.className))
        return Fail(BridgeValueResult{}, "invalid class name " + Quote(call.className));
    if (!IsValidBridgeMemberName(call.method))
        return Fail(BridgeValueResult{}, call.Describe() + ": invalid method name");
    if (call.args.size() > kMaxArguments)
        return Fail(BridgeValueResult{},
                    call.Describe() + ": more than " + std::to_string(kMaxArguments) + " arguments");
    // Lengths are counted in bytes, not characters, and a string of exactly kMaxArgumentLength
    // still passes.
    for (const BridgeValue& a : call.args)
        if (a.IsString() && a.AsString().size() > kMaxArgumentLength)
            return Fail(BridgeValueResult{}, call.Describe() + ": a string argument is longer than " +
                                                 std::to_string(kMaxArgumentLength) + " bytes");
    BridgeValueResult r = Invoke(call);
    if (!r.ok()) return Fail(r, r.error);
    // Turns a success without an int into an error. The int wrappers rely on this when they
    // dereference the value after testing only ok().
    if (call.returns == BridgeType::Int && !(r.value && r.value->IsInt()))
        return Fail(BridgeValueResult{}, call.Describe() + ": returned no int");
    return r;
}

BridgeResult AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                       BridgeArgs args) {
    BridgeValueResult r = Call({className, {}, method, std::move(args), BridgeType::Void});
    return BridgeResult{r.error};
}

BridgeIntResult AndroidBridge::CallStaticInt(const std::string& className, const std::string& method,
                                             BridgeArgs args) {
    BridgeValueResult r = Call({className, {}, method, std::move(args), BridgeType::Int});
    BridgeIntResult out;
    out.error = r.error;
    if (r.ok()) out.value = r.value->AsInt();
    return out;
}

BridgeResult AndroidBridge::CallObject(BridgeObject object, const std::string& method, BridgeArgs args) {
    // Has to be checked before Call, which would take an empty handle for a static call and
    // complain about an empty class name instead.
    if (!object) return Fail(BridgeResult{}, "no object for call of " + Quote(method));
    BridgeValueResult r = Call({{}, object, method, std::move(args), BridgeType::Void});
    return BridgeResult{r.error};
}

BridgeIntResult AndroidBridge::CallObjectInt(BridgeObject object, const std::string& method,
                                             BridgeArgs args) {
    if (!object) return Fail(BridgeIntResult{}, "no object for call of " + Quote(method));
    BridgeValueResult r = Call({{}, object, method, std::move(args), BridgeType::Int});
    BridgeIntResult out;
    out.error = r.error;
    if (r.ok()) out.value = r.value->AsInt();
    return out;
}

BridgeValueResult AndroidBridge::GetStaticField(const std::string& className, const std::string& field,
                                                BridgeType type) {
    if (!IsValidBridgeClassName(className))
        return Fail(BridgeValueResult{}, "invalid class name " + Quote(className));
    if (!IsValidBridgeMemberName(field))
        return Fail(BridgeValueResult{}, className + "." + field + ": invalid field name");
    if (type == BridgeType::Void)
        return Fail(BridgeValueResult{}, className + "." + field + ": a field has a type");
    BridgeValueResult r = ReadStaticField(className, field, type);
    if (!r.ok()) return Fail(r, r.error);
    // After this check a successful result holds the requested type, so the caller can use the
    // matching accessor without a bad_variant_access exception.
    if (!r.value || r.value->type() != type)
        return Fail(BridgeValueResult{}, className + "." + field + ": the field has another type");
    return r;
}

BridgeObjectResult AndroidBridge::GetStaticObject(const std::string& className, const std::string& field) {
    if (!IsValidBridgeClassName(className))
        return Fail(BridgeObjectResult{}, "invalid class name " + Quote(className));
    if (!IsValidBridgeMemberName(field))
        return Fail(BridgeObjectResult{}, className + "." + field + ": invalid field name");
    BridgeObjectResult r = ReadStaticObject(className, field);
    if (!r.ok()) return Fail(r, r.error);
    // A null field counts as an error, so ok() implies a handle that CallObject accepts.
    if (!r.object) return Fail(BridgeObjectResult{}, className + "." + field + ": is null");
    return r;
}

void AndroidBridge::ReleaseObject(BridgeObject object) {
    // An empty handle is ignored, so the result of a failed GetStaticObject can be passed here
    // without a test.
    if (object) Release(object);
}

bool AndroidBridge::QueueMessage(const std::string& objectName, const std::string& method,
                                 const std::string& argument) {
    if (objectName.empty() || objectName.size() > kMaxNameLength || method.empty() ||
        method.size() > kMaxNameLength) {
        ReportDroppedMessage("a message with an empty or too long object or method name");
        return false;
    }
    if (argument.size() > kMaxArgumentLength) {
        ReportDroppedMessage(objectName + "." + method + ": its text is longer than " +
                             std::to_string(kMaxArgumentLength) + " bytes");
        return false;
    }
    {
        // The lock must end with this block: ReportDroppedMessage below locks the same
        // non-recursive mutex and would deadlock if it were still held.
        std::lock_guard lock(queueMutex_);
        if (queue_.size() < kMaxQueuedMessages) {
            queue_.push_back({objectName, method, argument});
            return true;
        }
    }
    ReportDroppedMessage(objectName + "." + method + ": " + std::to_string(kMaxQueuedMessages) +
                         " messages are already waiting");
    return false;
}

// Keeps the first 16 texts and only counts the rest, so a flood of drops cannot grow the list.
// After 20 drops the next delivery logs 16 warnings and one line for "4 more messages".
void AndroidBridge::ReportDroppedMessage(const std::string& what) {
    constexpr size_t kListedDrops = 16;
    std::lock_guard lock(queueMutex_);
    if (drops_.size() < kListedDrops)
        drops_.push_back(what);
    else
        ++unlistedDrops_;
}

size_t AndroidBridge::PendingMessageCount() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

// Returns the number of messages taken from the queue, whether or not a component answered them.
size_t AndroidBridge::DeliverPending() {
    std::deque<BridgeMessage> batch;
    std::vector<std::string> drops;
    size_t unlisted = 0;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping empties the queue under a short lock, and the handlers then run without it. A
        // handler may therefore call QueueMessage; its message lands in the new queue and waits
        // for the next call.
        batch.swap(queue_);
        drops.swap(drops_);
        unlisted = std::exchange(unlistedDrops_, 0);
    }
    for (const std::string& d : drops) Log::Warning("AndroidBridge: dropped " + d);
    if (unlisted > 0) Log::Warning("AndroidBridge: dropped " + std::to_string(unlisted) + " more messages");
    for (const BridgeMessage& m : batch) DeliverMessage(m);
    return batch.size();
}

size_t AndroidBridge::DeliverMessage(const BridgeMessage& message) {
    // Looked up per message, so each one sees the changes that handlers of earlier messages in the
    // batch made to the scene.
    GameObject* target = GameObject::Find(message.objectName);
    if (!target) {
        Log::Warning("AndroidBridge: no active object named " + Quote(message.objectName) + " for message " +
                     message.method);
        return 0;
    }
    // Snapshot first: a handler may add, remove or destroy components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->Components())
        if (c->GetType() && c->GetType()->FindMethod(message.method)) receivers.emplace_back(c.get());
    size_t answered = 0;
    for (Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        // An earlier handler of this same message may have removed a later receiver. If the first
        // of two receivers destroys the second, the second is skipped and the result is 1.
        if (!c || c->IsDestroyRequested()) continue;
        (*c->GetType()->FindMethod(message.method))(c, message.argument);
        ++answered;
    }
    // Also reached when there were receivers but all were gone before their turn.
    if (answered == 0)
        Log::Warning("AndroidBridge: nothing on " + Quote(message.objectName) + " answers " + message.method);
    return answered;
}

}  // namespace engine
