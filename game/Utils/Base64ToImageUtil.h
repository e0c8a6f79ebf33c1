#pragma once
// Turns a texture (a decoded map screenshot) into a sprite for the UI.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Utils {

class Base64ToImageUtil {
public:
    // The whole texture, pivot at its centre, 100 pixels per world unit; null (with a warning) for
    // no texture.
    static std::shared_ptr<engine::Sprite> ConvertTexture2DToSprite(
        const std::shared_ptr<engine::Texture>& tex);
};

}  // namespace Utils
