/*
 * Moves text through SDL's clipboard, reporting SDL's own message on failure.
 */
#include "engine/platform/SdlClipboard.h"

#include <SDL.h>

namespace engine {

bool SdlClipboard::SetText(const std::string& text, std::string* error) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

std::optional<std::string> SdlClipboard::GetText(std::string* error) {
    // No text is an empty string, not an error; nullopt means SDL failed.
    if (!SDL_HasClipboardText()) return std::string();
    char* text = SDL_GetClipboardText();
    if (!text) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    std::string out(text);
    // SDL owns this buffer's allocator, so free it only after copying.
    SDL_free(text);
    return out;
}

}  // namespace engine
