/*
 * Builds a sprite over the full pixel area of a texture; a 200 by 100 texture gives a sprite 2 by
 * 1 world units in size.
 */
#include "game/Utils/Base64ToImageUtil.h"

#include "game/Utils/GameLogger.h"

namespace Utils {

std::shared_ptr<engine::Sprite> Base64ToImageUtil::ConvertTexture2DToSprite(
    const std::shared_ptr<engine::Texture>& tex) {
    if (!tex) {
        GameLogger::Warning("[Base64ToImageUtil] Texture2D为空，无法转换为Sprite");
        return nullptr;
    }
    engine::Rect whole{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    return engine::Sprite::Create(tex, whole, {0.5f, 0.5f}, 100);
}

}  // namespace Utils
