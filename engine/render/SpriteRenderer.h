#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by `color` (alpha fades),
// optionally mirrored. The whole world matrix applies: rotation, non-uniform and negative scale,
// and turns about x or y (drawn foreshortened).
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
    TY_TYPE(SpriteRenderer)
public:
    AssetRef<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The current sprite (null when unset or when its key failed to load).
    std::shared_ptr<Sprite> GetSprite() const { return sprite.Get(); }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite.Set(std::move(s)); }
    // The world-space box around the drawn sprite (empty when there is no sprite).
    Rect bounds() const;

    void Draw(RenderContext& ctx) override;
    bool GetWorldBounds(Rect& out) const override;
};

}  // namespace engine
