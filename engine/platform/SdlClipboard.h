#pragma once
// The desktop's clipboard through SDL (needs SDL's video started with a real driver); the app sets
// it while it has a window.
#include "engine/platform/Clipboard.h"

namespace engine {

class SdlClipboard : public Clipboard::Backend {
public:
    bool SetText(const std::string& text, std::string* error) override;
    std::optional<std::string> GetText(std::string* error) override;
};

}  // namespace engine
