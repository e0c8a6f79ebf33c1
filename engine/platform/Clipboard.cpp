/*
 * Holds clipboard text to the size limit in both directions and passes it to the active backend:
 * the one given to SetBackend or, while that is null, a string kept in this process. A backend
 * that fails without a reason gets a general one here.
 */
#include "engine/platform/Clipboard.h"

namespace engine {

namespace {

class InProcessClipboard : public Clipboard::Backend {
public:
    bool SetText(const std::string& value, std::string*) override {
        text = value;
        return true;
    }
    std::optional<std::string> GetText(std::string*) override { return text; }

private:
    std::string text;
};

InProcessClipboard& InProcess() {
    static InProcessClipboard clipboard;
    return clipboard;
}

// Returned by reference so that SetBackend can assign through it. Nothing here deletes the
// backend, so its owner must keep it alive until another one, or null, has been set.
Clipboard::Backend*& Current() {
    static Clipboard::Backend* backend = nullptr;
    return backend;
}

Clipboard::Backend& Active() {
    return Current() ? *Current() : InProcess();
}

}  // namespace

bool Clipboard::SetText(const std::string& text, std::string* error) {
    if (text.size() > kMaxText) {
        if (error) *error = "the text is longer than " + std::to_string(kMaxText) + " bytes";
        return false;
    }
    std::string why;
    if (Active().SetText(text, &why)) return true;
    if (error) *error = why.empty() ? "the clipboard refused the text" : why;
    return false;
}

std::optional<std::string> Clipboard::GetText(std::string* error) {
    std::string why;
    std::optional<std::string> text = Active().GetText(&why);
    if (!text) {
        if (error) *error = why.empty() ? "the clipboard cannot be read" : why;
        return std::nullopt;
    }
    // Checked again on reading, as other programs can fill a system clipboard with text of any
    // size.
    if (text->size() > kMaxText) {
        if (error) *error = "the clipboard holds more than " + std::to_string(kMaxText) + " bytes";
        return std::nullopt;
    }
    return text;
}

Clipboard::Backend* Clipboard::SetBackend(Backend* backend) {
    Backend* previous = Current();
    Current() = backend;
    return previous;
}

Clipboard::Backend* Clipboard::CurrentBackend() {
    return Current();
}

}  // namespace engine
