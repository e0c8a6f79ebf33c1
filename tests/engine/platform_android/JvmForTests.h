#pragma once
// One JVM for the whole test program, started on first use in this process with the stand-in
// classes on its class path and JNI checking on. A process can hold one JVM only, ever, so it is
// never destroyed.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace jni_test {

// What the JVM printed about JNI misuse (-Xcheck:jni) since the last TakeJvmWarnings.
inline std::mutex& JvmOutputMutex() {
    static std::mutex m;
    return m;
}
inline std::vector<std::string>& JvmWarningLines() {
    static std::vector<std::string> lines;
    return lines;
}
inline std::vector<std::string> TakeJvmWarnings() {
    std::lock_guard lock(JvmOutputMutex());
    return std::exchange(JvmWarningLines(), {});
}
// The JVM prints through this hook; it is echoed and JNI warnings are kept for the tests.
inline jint JNICALL JvmPrint(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char text[2048];
    int n = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    if (std::string(text).find("WARNING in native method") != std::string::npos) {
        std::lock_guard lock(JvmOutputMutex());
        JvmWarningLines().push_back(text);
    }
    std::vfprintf(stream, format, args);
    return n;
}

inline JavaVM* TestJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + TY_STANDIN_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},  // misuse of JNI fails loudly
            {const_cast<char*>("-Xrs"), nullptr},         // leave SIGINT/SIGTERM to the test runner
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&JvmPrint)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

inline JNIEnv* TestEnv() {
    void* env = nullptr;
    TestJvm()->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
}

}  // namespace jni_test
