#pragma once
// The system clipboard's text, through whichever backend the platform set: SDL's on a desktop with
// a window, the Android side's over the bridge on a phone (BridgeClipboard), and otherwise (headless
// runs, tests) one kept in the process, so that copying and pasting work the same everywhere.
// Main thread only.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
public:
    // Longer texts are neither put on the clipboard nor taken from it.
    static constexpr size_t kMaxText = size_t{4} << 20;

    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool SetText(const std::string& text, std::string* error) = 0;
        // The text ("" when the clipboard holds none); nullopt with *error when it cannot be read.
        virtual std::optional<std::string> GetText(std::string* error) = 0;
    };

    // False with the reason in *error when the text could not be put there.
    static bool SetText(const std::string& text, std::string* error = nullptr);
    static std::optional<std::string> GetText(std::string* error = nullptr);
    // Null puts the in-process clipboard back. Returns the previous backend (null: in-process).
    static Backend* SetBackend(Backend* backend);
    static Backend* CurrentBackend();
};

}  // namespace engine
