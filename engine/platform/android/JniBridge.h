#pragma once
// JniBridge: AndroidBridge over JNI, for the Android build (and, on the desktop, against a JVM in a
// test). Outbound calls find the class (through the app's class loader when one is set, else
// FindClass), build the JNI signature from the boxed arguments (String, int, boolean; void or int
// result), call, and turn any Java exception into the result's error, clearing it. Every call runs
// inside its own local reference frame, so the game's main thread (which never returns to Java)
// does not pile up local references. Objects read from static fields are held as global references
// behind BridgeObject handles; the same Java object always gets the same handle.
//
// Inbound: RegisterInbound binds the Java shim's `static native void post(String, String, String)`
// (engine/platform/android/java/.../BridgeMessages.java) to this bridge's message queue. Java may
// call it from any thread.
//
// On Android, CreateFromSdl takes the JavaVM from SDL's JNI environment and the app's class loader
// from SDL's activity. Outbound calls are made from the game's main thread.
#include <jni.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/AndroidBridge.h"

namespace engine {

class JniBridge : public AndroidBridge {
public:
    static constexpr size_t kMaxCachedClasses = 256;
    static constexpr size_t kMaxHeldObjects = 64;  // distinct Java objects behind handles at once

    explicit JniBridge(JavaVM* vm);
    ~JniBridge() override;

    // Looks classes up with the class loader of `object`'s class (the app's loader on Android,
    // where FindClass from native code only sees the system's classes).
    bool UseClassLoaderOf(jobject object, std::string* error = nullptr);
    // Binds `static native void <method>(String objectName, String methodName, String argument)` of
    // `className` to this bridge. One bridge receives at a time: the last one registered.
    bool RegisterInbound(const std::string& className, const std::string& method = "post",
                         std::string* error = nullptr);

#ifdef __ANDROID__
    // The bridge of the running app: SDL's JavaVM, the activity's class loader, and the shim bound.
    static std::unique_ptr<JniBridge> CreateFromSdl(std::string* error = nullptr);
#endif

protected:
    BridgeValueResult Invoke(const BridgeCall& call) override;
    BridgeValueResult ReadStaticField(const std::string& className, const std::string& field,
                                      BridgeType type) override;
    BridgeObjectResult ReadStaticObject(const std::string& className, const std::string& field) override;
    void Release(BridgeObject object) override;

private:
    JNIEnv* Env(std::string* error);
    jclass FindClass(JNIEnv* env, const std::string& name, std::string* error);
    BridgeObject Hold(JNIEnv* env, jobject object);
    static std::string TakeException(JNIEnv* env);
    BridgeValueResult CallMethod(JNIEnv* env, const BridgeCall& call);

    JavaVM* vm_;
    jobject classLoader_ = nullptr;  // global reference
    jmethodID loadClass_ = nullptr;
    std::unordered_map<std::string, jclass> classes_;  // global references
    std::unordered_map<uint32_t, jobject> objects_;    // global references
    uint32_t nextObject_ = 0;
};

}  // namespace engine
