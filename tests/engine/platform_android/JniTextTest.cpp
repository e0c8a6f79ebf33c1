// Text conversion between the game's UTF-8 and Java's UTF-16, checked against Java's own view of
// the string (length in UTF-16 units, code points).
#include <gtest/gtest.h>

#include "JvmForTests.h"
#include "engine/platform/android/JniText.h"

namespace jni_test {
namespace {

TEST(JniText, ValidTextCrossesIntactAndJavaSeesTheSameCharacters) {
    ASSERT_TRUE(TestJvm());
    JNIEnv* env = TestEnv();
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID codePoints = env->GetMethodID(stringClass, "codePointCount", "(II)I");
    struct Case {
        std::string text;
        int units, codePoints;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"Reward for success", 18, 18},
        {"成功获得奖励", 6, 6},
        {"😀 ok", 5, 4},  // a surrogate pair: two units, one code point
        {std::string("a\0b", 3), 3, 3},
    };
    for (const Case& c : cases) {
        jstring s = engine::NewJavaString(env, c.text);
        ASSERT_TRUE(s);
        EXPECT_EQ(env->GetStringLength(s), c.units) << c.text;
        jint count = env->CallIntMethod(s, codePoints, 0, env->GetStringLength(s));
        ASSERT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(count, c.codePoints) << c.text;
        EXPECT_EQ(engine::ReadJavaString(env, s, 1000), c.text);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(stringClass);
}

TEST(JniText, BrokenInputBecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xC3", fffd},                                   // cut short
        {"\xC0\xAF", fffd + fffd},                        // overlong '/'
        {"\xED\xA0\x80", fffd + fffd + fffd},             // an encoded surrogate is not a character
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Utf16ToUtf8(engine::Utf8ToUtf16(c.utf8)), c.expected);
    EXPECT_EQ(engine::Utf16ToUtf8(std::u16string(1, char16_t(0xD83D)) + u"x"), fffd + "x")
        << "lone surrogate";
}

TEST(JniText, ALongJavaStringIsRefusedWithoutCopying) {
    ASSERT_TRUE(TestJvm());
    JNIEnv* env = TestEnv();
    jstring s = engine::NewJavaString(env, std::string(101, 'x'));
    EXPECT_EQ(engine::ReadJavaString(env, s, 100), std::nullopt);
    EXPECT_EQ(engine::ReadJavaString(env, nullptr, 100), "");
    env->DeleteLocalRef(s);
}

}  // namespace
}  // namespace jni_test
