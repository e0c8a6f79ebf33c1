// The clipboard: the in-process one that headless runs and tests use, and the phone's over the
// bridge, played by the desktop host.
#include "engine/platform/Clipboard.h"

#include <functional>

#include "BridgeFixture.h"
#include "engine/platform/BridgeClipboard.h"

namespace bridge_test {
namespace {

using engine::Clipboard;

// Checks Clipboard first with no backend set, when text stays in the process, and then with a
// BridgeClipboard that carries it over the bridge to the desktop host. The backend is a static
// setting that outlives a test's body, so TearDown puts null back before the fixture's own
// teardown; the first test asserts that null state before it begins.
class ClipboardTest : public BridgeFixture {
protected:
    void TearDown() override {
        Clipboard::SetBackend(nullptr);
        BridgeFixture::TearDown();
    }
};

TEST_F(ClipboardTest, TheInProcessClipboardKeepsTextAndRefusesTooLongOnes) {
    ASSERT_EQ(Clipboard::CurrentBackend(), nullptr);
    ASSERT_TRUE(Clipboard::SetText("TY1:first"));
    std::string error;
    // One character over kMaxText is the shortest text that must be refused.
    EXPECT_FALSE(Clipboard::SetText(std::string(Clipboard::kMaxText + 1, 'x'), &error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
    EXPECT_EQ(Clipboard::GetText(), "TY1:first") << "a refused text leaves the clipboard as it was";
    // Empty text is a valid value and reads back as present but empty; a failed read is what tests
    // false further down.
    ASSERT_TRUE(Clipboard::SetText(""));
    EXPECT_EQ(Clipboard::GetText(), "");
}

TEST_F(ClipboardTest, ThePhonesClipboardGoesThroughThePlayerClass) {
    engine::BridgeClipboard phone(host->config().playerClass);
    Clipboard::SetBackend(&phone);
    ASSERT_TRUE(Clipboard::SetText("TY1:abc"));
    EXPECT_EQ(host->clipboardText(), "TY1:abc");
    EXPECT_EQ(Clipboard::GetText(), "TY1:abc");
    const std::string player = host->config().playerClass;
    // Only the last three entries are compared, so earlier bridge calls don't matter. One write is
    // one call, while one read is two steps: a static call, then a field read.
    std::vector<std::string> summary = host->journal().Summary();
    ASSERT_GE(summary.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(summary.end() - 3, summary.end()),
              (std::vector<std::string>{"static " + player + ".setClipboardText",
                                        "static " + player + ".readClipboardText",
                                        "field " + player + ".clipboardText"}));

    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* reason;
    };
    engine::BridgeClipboard elsewhere("com.example.Missing");
    const Case cases[] = {
        {"a class the phone does not have", [&] { Clipboard::SetBackend(&elsewhere); },
         "ClassNotFoundException"},
        {"no bridge", [] { engine::AndroidBridge::SetCurrent(nullptr); }, "no Android bridge"},
    };
    // The order of the cases matters: the second leaves the first one's backend in place and takes
    // the bridge away, so the missing bridge is reported ahead of the missing class.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        std::string error;
        EXPECT_FALSE(Clipboard::SetText("TY1:def", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(Clipboard::GetText(&error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(host->clipboardText(), "TY1:abc");
}

}  // namespace
}  // namespace bridge_test
