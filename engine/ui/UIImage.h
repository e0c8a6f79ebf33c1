#pragma once
// UIImage: a sprite (or a plain colour rectangle without one) stretched over the element's
// rectangle. Sliced images keep the sprite's border (nine-slice) at its pixel size and stretch
// the middle; Filled images show a part (fillAmount) from one side, for bars. (The name keeps it
// apart from engine::Image, the in-memory picture of the render module.)
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

// Border widths of a nine-slice sprite, in sprite (texture) pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class UIImage : public Graphic, public ILayoutElement {
    TY_TYPE(UIImage)
public:
    AssetRef<Sprite> sprite;
    ImageType type = ImageType::Simple;  // "imageType" in templates
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left / bottom; 1: from the right / top
    float fillAmount = 1;
    // Divides the sliced border's size (2 draws the border half as large).
    float pixelsPerUnitMultiplier = 1;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite.Set(std::move(s)); }
    // A sprite shown instead of `sprite` while set (sprite-swap transitions of controls).
    void SetOverrideSprite(std::shared_ptr<Sprite> s) { overrideSprite_ = std::move(s); }
    std::shared_ptr<Sprite> activeSprite() const;

    // The sprite's size in canvas units (zero without a sprite).
    Vector2 NativeSize() const;
    // Resizes the rectangle to the native size.
    void SetNativeSize();
    // The slice border of the active sprite in canvas units.
    SliceBorder BorderInCanvasUnits() const;

    void PopulateMesh(UIMesh& mesh) override;
    const Texture* mainTexture() const override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;

    // The nine-slice border of a sprite (zero when it has none): the one place the UI reads it.
    // A sliced image of a sprite without one draws like a simple image.
    static SliceBorder BorderOf(const Sprite& sprite);

private:
    float CanvasUnitsPerSpritePixel(const Sprite& s) const;
    // What layouts ask for: the slice borders when sliced, else the native size.
    Vector2 PreferredSize() const;
    void AddSimple(UIMesh& mesh, const Sprite* s, Rect r) const;
    void AddSliced(UIMesh& mesh, const Sprite& s, Rect r) const;
    void AddFilled(UIMesh& mesh, const Sprite* s, Rect r) const;

    std::shared_ptr<Sprite> overrideSprite_;
};

}  // namespace engine
