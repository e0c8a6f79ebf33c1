/*
 * Checks how content paths are joined and refused, where the content folder is looked for, and how
 * files are written and read back. The SafeJoin tests work on strings alone, while the fixture
 * tests use real files in a fresh temporary folder. The content folder setting and the environment
 * variable outlive a single call, so the tests that change them put them back. Failures are
 * checked through the start of the error message and a phrase in it.
 */
#include "engine/data/ContentPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and afterwards removes it and clears the content folder
// override, so that later tests do not inherit a path that is gone.
class ContentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ty-content-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // name is copied to the member only after it has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so the override below
        // is still cleared.
        fs::remove_all(folder, ec);
        SetContentDir("");
    }
    std::string folder;
};

TEST(SafeJoin, JoinsRelativePathsInsideTheBase) {
    struct Case {
        const char* base;
        const char* relative;
        const char* joined;
    };
    // Single dots and doubled slashes vanish from the result, but dots inside a name stay: only a
    // whole ".." component means the parent. An empty base adds no leading slash.
    const Case cases[] = {
        {"content", "sprites/crate.png", "content/sprites/crate.png"},
        {"content/", "a.json", "content/a.json"},
        {"/opt/game/content", "./maps//one.json", "/opt/game/content/maps/one.json"},
        {"content", "names..with.dots/..hidden", "content/names..with.dots/..hidden"},
        {"content", "folder/", "content/folder"},
        {"", "a/b", "a/b"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto joined = SafeJoin(c.base, c.relative, &error);
        ASSERT_TRUE(joined) << c.relative << ": " << error;
        EXPECT_EQ(*joined, c.joined);
    }
}

TEST(SafeJoin, RefusesPathsThatLeaveTheBase) {
    struct Case {
        std::string relative;
        const char* reason;
    };
    // A ".." is refused even where the path would end inside the base: "a/./../b" would come to
    // "content/b". The row with a NUL gives its length, 14, because the literal would otherwise
    // end after "a.png".
    const Case cases[] = {
        {"", "is empty"},
        {"/etc/passwd", "is absolute"},
        {"//server/share", "is absolute"},
        {"..", "leaves its folder"},
        {"../secret.txt", "leaves its folder"},
        {"sprites/../../secret.txt", "leaves its folder"},
        {"sprites/..", "leaves its folder"},
        {"a/./../b", "leaves its folder"},
        {"sprites\\..\\..\\secret", "backslash"},
        {"C:/Windows/win.ini", "drive"},
        {"c:secret", "drive"},
        {std::string("a.png\0/../../x", 14), "NUL"},
        {".", "names no file"},
        {"./", "names no file"},
        {std::string(300, 'n') + ".json", "has a name that is too long"},
        {"a/" + std::string(2000, 'n'), "is too long"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SafeJoin("content", c.relative, &error)) << c.relative;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message has to open with this prefix, whichever rule refused the path.
        EXPECT_EQ(error.find("resource path \""), 0u) << error;
        EXPECT_LT(error.size(), 120u) << "the path is quoted as a short excerpt";
    }
}

TEST_F(ContentFilesTest, ContentDirPrefersOverrideThenEnvironment) {
    const char* old = std::getenv("TY_CONTENT_DIR");
    // The value is copied at once, since setenv may invalidate the pointer that getenv returned.
    // Later the old pointer is only compared with null.
    std::string saved = old ? old : "";
    setenv("TY_CONTENT_DIR", "/from/env", 1);
    EXPECT_EQ(ContentDir(), "/from/env");
    EXPECT_EQ(ContentPath("templates/crate.json"), "/from/env/templates/crate.json");
    SetContentDir(folder);
    EXPECT_EQ(ContentDir(), folder);
    auto resolved = ResolveContentPath("maps/a.json");
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, folder + "/maps/a.json");
    EXPECT_FALSE(ResolveContentPath("../a.json"));
    // An empty override means none, so the environment variable counts again.
    SetContentDir("");
    EXPECT_EQ(ContentDir(), "/from/env");
    // A variable that was unset before is removed rather than left set to an empty string.
    old ? setenv("TY_CONTENT_DIR", saved.c_str(), 1) : unsetenv("TY_CONTENT_DIR");
}

TEST_F(ContentFilesTest, FindsContentFolderInStartOrParents) {
    fs::create_directories(folder + "/game/content/sprites");
    std::ofstream(folder + "/game/content/sprites/sprites.json") << "{}";
    fs::create_directories(folder + "/game/build/bin/content");  // a build folder of that name does not count
    fs::create_directories(folder + "/other");
    std::ofstream(folder + "/other/content");  // a file named content does not count
    // The search has to pass over the empty content folder in its start folder and climb two
    // levels to reach the one that holds sprites/sprites.json.
    EXPECT_EQ(FindContentFolder(folder + "/game/build/bin"), folder + "/game/content");
    EXPECT_EQ(FindContentFolder(folder + "/game"), folder + "/game/content");
    EXPECT_EQ(FindContentFolder(folder + "/other"), std::nullopt);
}

TEST_F(ContentFilesTest, AtomicWriteThenReadBack) {
    std::string path = folder + "/save.json";
    // The length is given because the text contains a NUL: 8 bytes up to the newline, the NUL,
    // 0xff and 7 more make 17.
    std::string bytes("{\"a\":1}\n\0\xff binary", 17);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, bytes, &error)) << error;
    EXPECT_EQ(ReadTextFile(path, &error), bytes);
    ASSERT_TRUE(WriteFileAtomic(path, "replaced", &error)) << error;
    EXPECT_EQ(ReadTextFile(path), "replaced");
    ASSERT_TRUE(WriteFileAtomic(path, "", &error)) << error;
    // An empty file must read as an empty string; a failed read would give no value and compare
    // unequal.
    EXPECT_EQ(ReadTextFile(path), "");
    // Only the target is left in the folder: no temporary files.
    size_t entries = 0;
    // The target adds 1 and anything else adds 100, so one leftover file beside it would give 101
    // and a missing target 0.
    for (const auto& entry : fs::directory_iterator(folder))
        entries += entry.path().filename() == "save.json" ? 1 : 100;
    EXPECT_EQ(entries, 1u);
}

TEST_F(ContentFilesTest, FileErrorsNameThePath) {
    struct Case {
        std::string path;
        const char* reason;
    };
    fs::create_directory(folder + "/dir");
    const Case reads[] = {
        {folder + "/missing.txt", "No such file"},
        {folder + "/dir", "is a folder"},
    };
    for (const Case& c : reads) {
        std::string error;
        EXPECT_FALSE(ReadTextFile(c.path, &error));
        EXPECT_EQ(error.find(c.path + ": "), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    const Case writes[] = {
        {folder + "/no/such/folder/a.txt", "No such file"},
        {folder + "/dir", "rename failed"},  // a folder stays a folder
    };
    for (const Case& c : writes) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(c.path, "x", &error));
        EXPECT_EQ(error.find(c.path + ": "), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_directory(folder + "/dir"));
    EXPECT_TRUE(fs::is_empty(folder + "/dir"));
    // Only "dir" may remain, so the failed rename must have cleaned up its temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace engine
