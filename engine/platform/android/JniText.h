#pragma once
// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" functions use modified UTF-8,
// which differs for NUL and for characters outside the Basic Multilingual Plane (emoji), so the
// bridge converts through UTF-16 itself. Invalid input becomes U+FFFD; nothing throws.
#include <jni.h>

#include <optional>
#include <string>

namespace engine {

std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

// A new local Java string (null when the JVM is out of memory; an exception is then pending).
jstring NewJavaString(JNIEnv* env, const std::string& text);
// The text of a Java string; a null string reads as "". Nullopt when it is longer than
// `maxUnits` UTF-16 units (it is then not copied at all).
std::optional<std::string> ReadJavaString(JNIEnv* env, jstring text, size_t maxUnits);

}  // namespace engine
