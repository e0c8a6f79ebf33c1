#pragma once
// The phone's clipboard, over the Android bridge. The host's player class offers two static calls
// and a static field:
//   setClipboardText(String)V   puts the text on the system clipboard
//   readClipboardText()V        copies the system clipboard's text (or "") into the field below
//   clipboardText (String)      what readClipboardText found
// Texts cross the bridge as one string argument, so they are held to its length limit.
#include <string>

#include "engine/platform/Clipboard.h"

namespace engine {

class BridgeClipboard : public Clipboard::Backend {
public:
    static constexpr const char* kSetMethod = "setClipboardText";
    static constexpr const char* kReadMethod = "readClipboardText";
    static constexpr const char* kTextField = "clipboardText";

    explicit BridgeClipboard(std::string playerClass) : playerClass(std::move(playerClass)) {}

    bool SetText(const std::string& text, std::string* error) override;
    std::optional<std::string> GetText(std::string* error) override;

private:
    std::string playerClass;
};

}  // namespace engine
