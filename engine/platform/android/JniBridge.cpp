/*
 * Lets native code call Java methods and read static fields through JNI, and takes the messages
 * Java posts back. A call goes from Invoke through CallMethod, with FindClass resolving names, and
 * TakeException turns a Java exception into error text. Messages enter at NativePost on whichever
 * thread Java uses and are queued on the bridge in gInbound, under gInboundMutex. UseClassLoaderOf
 * belongs before the first lookup of an app class, since it decides where FindClass searches.
 * classes_ and objects_ hold global references, which the bridge has to delete itself.
 */
#include "engine/platform/android/JniBridge.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/android/JniText.h"

#ifdef __ANDROID__
#include <SDL.h>
#endif

namespace engine {

namespace {

// The bridge that Java's inbound messages go to; guarded because Java calls from its own threads.
// Nothing here logs: Java calls come from its own threads, and the log belongs to the main thread.
std::mutex gInboundMutex;
// Not owned. RegisterInbound sets it and the bridge's destructor clears it, both under the mutex.
JniBridge* gInbound = nullptr;
// Messages that came while gInbound was null; RegisterInbound takes the count, sets it back to 0
// and logs it.
size_t gDroppedWithoutBridge = 0;

void JNICALL NativePost(JNIEnv* env, jclass, jstring objectName, jstring method, jstring argument) {
    // The strings are read before the lock is taken, so the copying does not hold up other
    // threads.
    auto object = ReadJavaString(env, objectName, AndroidBridge::kMaxNameLength);
    auto name = ReadJavaString(env, method, AndroidBridge::kMaxNameLength);
    auto text = ReadJavaString(env, argument, AndroidBridge::kMaxArgumentLength);
    // Held through QueueMessage as well, so a bridge being destroyed on another thread waits until
    // the message is in.
    std::lock_guard lock(gInboundMutex);
    if (!gInbound) {
        ++gDroppedWithoutBridge;
    } else if (!object || !name || !text) {
        gInbound->ReportDroppedMessage("a message from Java whose name or text is too long");
    } else {
        gInbound->QueueMessage(*object, *name, *text);
    }
}

// Pushes a local reference frame for one call and pops it on every way out.
class LocalFrame {
public:
    // PushLocalFrame returns 0 on success; otherwise an OutOfMemoryError is pending and there is
    // no frame to pop.
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        // Popping frees the local references made since the push; the null means that none is
        // carried over to the outer frame.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// JNI's own FindClass wants java/lang/String where ClassLoader.loadClass takes java.lang.String.
std::string Slashed(std::string name) {
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

}  // namespace

JniBridge::JniBridge(JavaVM* vm) : vm_(vm) {}

JniBridge::~JniBridge() {
    {
        // Comes first, so that no message is queued on a bridge being taken apart. If another
        // bridge has registered since, that one stays in place.
        std::lock_guard lock(gInboundMutex);
        if (gInbound == this) gInbound = nullptr;
    }
    std::string error;
    JNIEnv* env = Env(&error);
    if (!env) return;
    for (auto& [name, cls] : classes_) env->DeleteGlobalRef(cls);
    for (auto& [id, obj] : objects_) env->DeleteGlobalRef(obj);
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
}

// A JNIEnv belongs to one thread, so it is fetched at each entry point and must not be stored in
// the bridge.
JNIEnv* JniBridge::Env(std::string* error) {
    if (!vm_) {
        if (error) *error = "no Java VM";
        return nullptr;
    }
    void* env = nullptr;
    jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // A native thread unknown to the VM is attached here; on later calls GetEnv finds it at once.
    if (got == JNI_EDETACHED) got = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    if (got != JNI_OK || !env) {
        if (error) *error = "this thread cannot reach the Java VM";
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// Clears the pending exception and returns its text; empty means that none was pending. Callers
// depend on the clearing as much as on the text, because most JNI functions must not be called
// while an exception is pending.
std::string JniBridge::TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    env->ExceptionClear();
    std::string text = "unknown Java exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto str = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString may itself throw; the fallback text then stands, and the second exception is
        // cleared below.
        if (!env->ExceptionCheck()) {
            if (auto read = ReadJavaString(env, str, 4096)) text = *read;
        }
        if (str) env->DeleteLocalRef(str);
    }
    env->ExceptionClear();
    if (objectClass) env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(thrown);
    return text;
}

// Keeps the loader that loaded the object's class for FindClass to use. On a native thread, JNI's
// own FindClass searches only the system loader, which does not know the app's classes.
bool JniBridge::UseClassLoaderOf(jobject object, std::string* error) {
    std::string why;
    JNIEnv* env = Env(&why);
    if (!env || !object) {
        if (error) *error = env ? "no object for its class loader" : why;
        return false;
    }
    LocalFrame frame(env, 8);
    jclass cls = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    std::string thrown = TakeException(env);
    // getClassLoader may return null without throwing, as Java allows for bootstrap classes, so
    // the exception text can be empty here.
    if (!loader || !loadClass) {
        if (error) *error = "the object's class has no class loader" + (thrown.empty() ? "" : ": " + thrown);
        return false;
    }
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
    // The loader must outlive the local frame, hence a global reference. A method ID is not a
    // reference and needs none.
    classLoader_ = env->NewGlobalRef(loader);
    loadClass_ = loadClass;
    // Classes found before may come from another loader.
    for (auto& [name, c] : classes_) env->DeleteGlobalRef(c);
    classes_.clear();
    return true;
}

// Binds NativePost to a native method of the Java class, then makes this bridge the receiver. The
// steps share why: it stays empty while nothing has failed, and the bridge is installed only if it
// is still empty at the end.
bool JniBridge::RegisterInbound(const std::string& className, const std::string& method, std::string* error) {
    std::string why;
    JNIEnv* env = Env(&why);
    if (env && (!IsValidBridgeClassName(className) || !IsValidBridgeMemberName(method)))
        why = "invalid class or method name " + className + "." + method;
    jclass cls = env && why.empty() ? FindClass(env, className, &why) : nullptr;
    if (cls) {
        // The signature has to match NativePost's parameters after the class: three strings in,
        // void out.
        JNINativeMethod native{const_cast<char*>(method.c_str()),
                               const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                               reinterpret_cast<void*>(&NativePost)};
        if (env->RegisterNatives(cls, &native, 1) != JNI_OK)
            why = className + "." + method + ": " + TakeException(env);
    }
    if (!why.empty()) {
        if (error) *error = why;
        Log::Warning("JniBridge: " + why);
        return false;
    }
    size_t dropped = 0;
    {
        std::lock_guard lock(gInboundMutex);
        gInbound = this;
        // Read and reset in the same locked step that installs the bridge, so no drop is missed or
        // counted twice. The logging waits until the lock is released.
        dropped = std::exchange(gDroppedWithoutBridge, 0);
    }
    if (dropped > 0)
        Log::Warning("JniBridge: " + std::to_string(dropped) +
                     " message(s) came while no bridge was registered and were dropped");
    return true;
}

// Returns a global reference that classes_ owns, so callers must not delete it. A later lookup may
// empty the cache, so use the result for the call at hand and do not keep it.
jclass JniBridge::FindClass(JNIEnv* env, const std::string& name, std::string* error) {
    if (auto it = classes_.find(name); it != classes_.end()) return it->second;
    jobject local = nullptr;
    if (classLoader_) {
        jstring dotted = NewJavaString(env, name);
        local = dotted ? env->CallObjectMethod(classLoader_, loadClass_, dotted) : nullptr;
        if (dotted) env->DeleteLocalRef(dotted);
    } else {
        local = env->FindClass(Slashed(name).c_str());
    }
    std::string thrown = TakeException(env);
    if (!local) {
        if (error) *error = thrown.empty() ? "class not found: " + name : thrown;
        return nullptr;
    }
    // A full cache is emptied whole instead of choosing one entry to drop; classes needed again
    // are simply looked up again.
    if (classes_.size() >= kMaxCachedClasses) {
        for (auto& [n, c] : classes_) env->DeleteGlobalRef(c);
        classes_.clear();
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes_[name] = global;
    return global;
}

// An object already held gets its existing handle back, so a single Release ends it for everyone
// who has that handle. The handle is empty when kMaxHeldObjects are held.
BridgeObject JniBridge::Hold(JNIEnv* env, jobject object) {
    // Two references to one object can differ as pointers, so IsSameObject has to compare them.
    for (auto& [id, held] : objects_)
        if (env->IsSameObject(held, object)) return BridgeObject{id};
    if (objects_.size() >= kMaxHeldObjects) return {};
    // Ids count up and are not reused, so a handle already released finds nothing rather than a
    // newer object.
    BridgeObject handle{++nextObject_};
    objects_[handle.id] = env->NewGlobalRef(object);
    return handle;
}

void JniBridge::Release(BridgeObject object) {
    auto it = objects_.find(object.id);
    if (it == objects_.end()) return;
    std::string error;
    if (JNIEnv* env = Env(&error)) env->DeleteGlobalRef(it->second);
    objects_.erase(it);
}

// Runs CallMethod inside a local frame, so the references it makes are freed on its early returns
// too. A native thread that does not return to Java would otherwise keep them.
BridgeValueResult JniBridge::Invoke(const BridgeCall& call) {
    BridgeValueResult r;
    JNIEnv* env = Env(&r.error);
    if (!env) {
        r.error = call.Describe() + ": " + r.error;
        return r;
    }
    // Room for one string per argument plus eight for the class and error handling: three
    // arguments ask for 11.
    LocalFrame frame(env, static_cast<jint>(8 + call.args.size()));
    if (!frame.ok()) {
        r.error = call.Describe() + ": " + TakeException(env);
        return r;
    }
    return CallMethod(env, call);
}

// The signature is built from the arguments and the return type, so a Java method whose types
// differ is not found even when its name matches. r.value is set only for an int call that did not
// throw.
BridgeValueResult JniBridge::CallMethod(JNIEnv* env, const BridgeCall& call) {
    BridgeValueResult r;
    std::string signature = BridgeSignature(call.args, call.returns);
    jobject target = nullptr;
    jclass cls = nullptr;
    if (call.object) {
        auto it = objects_.find(call.object.id);
        if (it == objects_.end()) {
            r.error = call.Describe() + ": no such object";
            return r;
        }
        target = it->second;
        // The object's runtime class is searched, so methods that only its actual subclass has are
        // found too.
        cls = env->GetObjectClass(target);
    } else if (!(cls = FindClass(env, call.className, &r.error))) {
        return r;
    }
    jmethodID method = target ? env->GetMethodID(cls, call.method.c_str(), signature.c_str())
                              : env->GetStaticMethodID(cls, call.method.c_str(), signature.c_str());
    if (!method) {
        // A failed lookup leaves a Java error pending, which must be cleared before the next JNI
        // call.
        std::string thrown = TakeException(env);
        r.error = call.Describe() + signature + ": " + (thrown.empty() ? "no such method" : thrown);
        return r;
    }
    // jvalue is a union, so the member filled in for an argument must agree with its type in the
    // signature.
    std::vector<jvalue> values(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        const BridgeValue& a = call.args[i];
        if (a.IsString()) {
            values[i].l = NewJavaString(env, a.AsString());
            if (!values[i].l) {
                r.error = call.Describe() + ": " + TakeException(env);
                return r;
            }
        } else if (a.IsInt()) {
            values[i].i = a.AsInt();
        } else {
            values[i].z = a.AsBool() ? JNI_TRUE : JNI_FALSE;
        }
    }
    const jvalue* args = values.data();
    if (call.returns == BridgeType::Int) {
        jint v =
            target ? env->CallIntMethodA(target, method, args) : env->CallStaticIntMethodA(cls, method, args);
        r.value = BridgeValue(static_cast<int32_t>(v));
    } else if (target) {
        env->CallVoidMethodA(target, method, args);
    } else {
        env->CallStaticVoidMethodA(cls, method, args);
    }
    if (std::string thrown = TakeException(env); !thrown.empty()) {
        // After an exception the number returned means nothing, so it is taken back.
        r.value.reset();
        r.error = call.Describe() + ": " + thrown;
    }
    return r;
}

// JNI finds a field by name and type together, so an int field asked for as a Bool counts as
// missing.
BridgeValueResult JniBridge::ReadStaticField(const std::string& className, const std::string& field,
                                             BridgeType type) {
    BridgeValueResult r;
    JNIEnv* env = Env(&r.error);
    if (!env) return r;
    LocalFrame frame(env, 8);
    jclass cls = FindClass(env, className, &r.error);
    if (!cls) return r;
    jfieldID id = env->GetStaticFieldID(cls, field.c_str(), BridgeTypeCode(type).c_str());
    if (!id) {
        std::string thrown = TakeException(env);
        r.error = className + "." + field + " (" + BridgeTypeCode(type) +
                  "): " + (thrown.empty() ? "no such field" : thrown);
        return r;
    }
    if (type == BridgeType::Int) {
        r.value = BridgeValue(static_cast<int32_t>(env->GetStaticIntField(cls, id)));
    } else if (type == BridgeType::Bool) {
        r.value = BridgeValue(env->GetStaticBooleanField(cls, id) == JNI_TRUE);
    } else {
        auto str = static_cast<jstring>(env->GetStaticObjectField(cls, id));
        std::optional<std::string> text = ReadJavaString(env, str, kMaxArgumentLength);
        // Tested before the text, so that a null field gets its own message and not the one about
        // length.
        if (!str)
            r.error = className + "." + field + ": is null";
        else if (!text)
            r.error = className + "." + field + ": longer than " + std::to_string(kMaxArgumentLength) +
                      " characters";
        else
            r.value = BridgeValue(*text);
    }
    return r;
}

// Finds a static object field and holds its value under a handle, which the caller gives back with
// Release. A field that is null is no failure: the handle comes back empty without an error text.
BridgeObjectResult JniBridge::ReadStaticObject(const std::string& className, const std::string& field) {
    BridgeObjectResult r;
    JNIEnv* env = Env(&r.error);
    if (!env) return r;
    LocalFrame frame(env, 12);
    jclass cls = FindClass(env, className, &r.error);
    if (!cls) return r;
    // The field is looked up by reflection, so it may have any object type (the activity's own
    // class), then read through JNI, which needs no access check (Field.get would, and from a
    // native thread without a Java caller it cannot make one).
    jclass classClass = env->FindClass("java/lang/Class");
    jclass fieldClass = env->FindClass("java/lang/reflect/Field");
    const char* fieldSig = "(Ljava/lang/String;)Ljava/lang/reflect/Field;";
    jmethodID getField = env->GetMethodID(classClass, "getField", fieldSig);  // public, also inherited
    jmethodID getDeclared = env->GetMethodID(classClass, "getDeclaredField", fieldSig);
    jmethodID getModifiers = env->GetMethodID(fieldClass, "getModifiers", "()I");
    jmethodID getType = env->GetMethodID(fieldClass, "getType", "()Ljava/lang/Class;");
    jmethodID isPrimitive = env->GetMethodID(classClass, "isPrimitive", "()Z");
    jstring name = NewJavaString(env, field);
    jobject reflected = name ? env->CallObjectMethod(cls, getField, name) : nullptr;
    if (name && env->ExceptionCheck()) {
        // The first lookup's exception has to go before the next call. getDeclaredField also finds
        // the class's own non-public fields, but no inherited ones.
        env->ExceptionClear();
        reflected = env->CallObjectMethod(cls, getDeclared, name);
    }
    if (std::string thrown = TakeException(env); !thrown.empty() || !reflected) {
        r.error = className + "." + field + ": " + (thrown.empty() ? "no such field" : thrown);
        return r;
    }
    constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC
    bool isStatic = false, primitive = false;
    jint modifiers = env->CallIntMethod(reflected, getModifiers);
    // The checks between these calls leave an exception pending and skip the rest, so the
    // TakeException below can report it.
    if (!env->ExceptionCheck()) {
        // Modifiers are a bit set: public static final is 0x0019, and masking it with 0x0008
        // leaves 0x0008.
        isStatic = (modifiers & kStatic) != 0;
        jobject fieldType = env->CallObjectMethod(reflected, getType);
        if (!env->ExceptionCheck() && fieldType)
            primitive = env->CallBooleanMethod(fieldType, isPrimitive) == JNI_TRUE;
    }
    // GetStaticObjectField must not be used on an instance or primitive field, so both are turned
    // away before the read.
    if (std::string thrown = TakeException(env); !thrown.empty() || !isStatic || primitive) {
        r.error = className + "." + field + ": " +
                  (!thrown.empty() ? thrown
                   : !isStatic     ? "not a static field"
                                   : "not an object field");
        return r;
    }
    jobject value = env->GetStaticObjectField(cls, env->FromReflectedField(reflected));
    if (value) {
        r.object = Hold(env, value);
        if (!r.object)
            r.error = className + "." + field + ": " + std::to_string(kMaxHeldObjects) +
                      " objects are held already; release some";
    }
    return r;
}

#ifdef __ANDROID__
// Builds a bridge from SDL's Java environment and activity. The class loader must be in place
// before RegisterInbound looks up its class, and the && stops at the first failure, so error keeps
// that step's text.
std::unique_ptr<JniBridge> JniBridge::CreateFromSdl(std::string* error) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        if (error) *error = "SDL has no Java environment";
        return nullptr;
    }
    auto bridge = std::make_unique<JniBridge>(vm);
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    bool ok = bridge->UseClassLoaderOf(activity, error) &&
              bridge->RegisterInbound("com.tumbleyard.engine.BridgeMessages", "post", error);
    // SDL hands out the activity as a local reference that the caller has to delete, whether or
    // not the setup worked.
    if (activity) env->DeleteLocalRef(activity);
    if (!ok) return nullptr;
    return bridge;
}
#endif

}  // namespace engine
