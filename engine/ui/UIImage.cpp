/*
 * Builds the quads that show a sprite in the element's rectangle and tells layouts how large the
 * image would like to be. PopulateMesh chooses one of three builders from the image type and the
 * sprite's border. Texture, sizes and mesh all start from activeSprite, so an override sprite
 * changes them together. Sizes and borders go from sprite pixels to canvas units through
 * CanvasUnitsPerSpritePixel, while texture coordinates stay fractions of the texture.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(UIImage) {
    type.Base<Graphic>();
    type.Field("sprite", &UIImage::sprite);
    // "type" names the component in templates, so the image type is "imageType" there.
    type.Field("imageType", &UIImage::type);
    type.EnumNames<ImageType>(
        "imageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    type.Field("preserveAspect", &UIImage::preserveAspect);
    type.Field("fillCenter", &UIImage::fillCenter);
    type.Field("fillMethod", &UIImage::fillMethod);
    type.EnumNames<FillMethod>("fillMethod",
                               {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    type.Field("fillOrigin", &UIImage::fillOrigin);
    type.Field("fillAmount", &UIImage::fillAmount);
    type.Field("pixelsPerUnitMultiplier", &UIImage::pixelsPerUnitMultiplier);
}

SliceBorder UIImage::BorderOf(const Sprite& sprite) {
    const SpriteBorder b = sprite.border();
    return {b.left, b.bottom, b.right, b.top};
}

std::shared_ptr<Sprite> UIImage::activeSprite() const {
    return overrideSprite_ ? overrideSprite_ : sprite.Get();
}

const Texture* UIImage::mainTexture() const {
    auto s = activeSprite();
    return s ? s->texture().get() : nullptr;
}

// With a reference of 100, a sprite of 50 pixels per unit gets 100 / 50 = 2 canvas units per
// pixel. Without a canvas the reference is 100, and a sprite whose value is not positive counts
// one unit per pixel.
float UIImage::CanvasUnitsPerSpritePixel(const Sprite& s) const {
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit : 100.0f;
    return s.pixelsPerUnit() > 0 ? ref / s.pixelsPerUnit() : 1.0f;
}

Vector2 UIImage::NativeSize() const {
    auto s = activeSprite();
    if (!s) return {};
    float k = CanvasUnitsPerSpritePixel(*s);
    return {s->rect().width * k, s->rect().height * k};
}

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // Without a sprite NativeSize is zero, so going on would collapse the rectangle.
    if (!rt || !activeSprite()) return;
    Vector2 n = NativeSize();
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, n.x);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, n.y);
}

SliceBorder UIImage::BorderInCanvasUnits() const {
    auto s = activeSprite();
    if (!s) return {};
    SliceBorder b = BorderOf(*s);
    // A multiplier of zero or less counts as 1, which also keeps the division below valid. A
    // border of 20 pixels at one unit per pixel becomes 10 units with a multiplier of 2.
    float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    float k = CanvasUnitsPerSpritePixel(*s) / m;
    return {b.left * k, b.bottom * k, b.right * k, b.top * k};
}

float UIImage::preferredWidth() const {
    return PreferredSize().x;
}

float UIImage::preferredHeight() const {
    return PreferredSize().y;
}

Vector2 UIImage::PreferredSize() const {
    if (!activeSprite()) return {};
    // The middle of a sliced image can stretch to any size, so only the borders claim room.
    if (type == ImageType::Sliced) {
        SliceBorder b = BorderInCanvasUnits();
        return {b.left + b.right, b.bottom + b.top};
    }
    return NativeSize();
}

void UIImage::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    auto s = activeSprite();
    // AddSliced takes the sprite by reference, so it must exist here. A sliced image without a
    // sprite or border ends in AddSimple, the one builder that heeds preserveAspect.
    if (type == ImageType::Sliced && s && !BorderOf(*s).IsZero())
        AddSliced(mesh, *s, r);
    else if (type == ImageType::Filled)
        AddFilled(mesh, s.get(), r);
    else
        AddSimple(mesh, s.get(), r);
}

namespace {
Rect FullUV() {
    return Rect{0, 0, 1, 1};
}

// Keeps the share `amount` of the span [start, start + size): its start or, fromEnd, its end.
void KeepShare(float& start, float& size, float amount, bool fromEnd) {
    // A span from 0 of size 200 with amount 0.25 keeps 50: it starts at 0, or at 150 when fromEnd
    // is set.
    float kept = size * amount;
    if (fromEnd) start += size - kept;
    size = kept;
}
}  // namespace

void UIImage::AddSimple(UIMesh& mesh, const Sprite* s, Rect r) const {
    if (s && preserveAspect && s->rect().height > 0 && r.height > 0) {
        float spriteAspect = s->rect().width / s->rect().height;
        Vector2 pivot = rectTransform()->pivot();
        // The rectangle is wider than the sprite, so its width shrinks; otherwise its height does.
        // The pivot shares out the spare room: a square sprite in a 200 by 100 rectangle becomes
        // 100 wide and moves right by 100 * pivot.x, which is 50 for a centred pivot.
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    mesh.AddQuad(r, s ? s->uvRect() : FullUV(), color);
}

void UIImage::AddFilled(UIMesh& mesh, const Sprite* s, Rect r) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Rect uv = s ? s->uvRect() : FullUV();
    bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        // Rectangle and texture coordinates lose the same share, so the picture is cropped and not
        // squeezed. A fillOrigin other than 1 counts as the start.
        KeepShare(r.x, r.width, amount, fromEnd);
        KeepShare(uv.x, uv.width, amount, fromEnd);
    } else {
        KeepShare(r.y, r.height, amount, fromEnd);
        KeepShare(uv.y, uv.height, amount, fromEnd);
    }
    mesh.AddQuad(r, uv, color);
}

void UIImage::AddSliced(UIMesh& mesh, const Sprite& s, Rect r) const {
    SliceBorder b = BorderInCanvasUnits();
    // Borders wider than the rectangle shrink together so that they still meet.
    float sx = b.left + b.right > r.width && b.left + b.right > 0 ? r.width / (b.left + b.right) : 1.0f;
    // Borders of 30 and 30 in a height of 40 give 40 / 60, so each becomes 20 and the middle row
    // vanishes. The test for a positive sum prevents a division by zero when there is no border.
    float sy = b.bottom + b.top > r.height && b.bottom + b.top > 0 ? r.height / (b.bottom + b.top) : 1.0f;
    float xs[4] = {r.xMin(), r.xMin() + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    Rect uv = s.uvRect();
    SliceBorder px = BorderOf(s);
    // Texture coordinates are fractions of the whole texture, of which the sprite may cover just a
    // part, so the border pixels are divided by the texture's size: 16 pixels of 256 are 0.0625.
    // Canvas scaling and shrinking leave these cuts alone.
    float tw = s.texture() ? static_cast<float>(s.texture()->width()) : s.rect().width;
    float th = s.texture() ? static_cast<float>(s.texture()->height()) : s.rect().height;
    float us[4] = {uv.xMin(), uv.xMin() + px.left / tw, uv.xMax() - px.right / tw, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + px.bottom / th, uv.yMax() - px.top / th, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A side without a border, or a middle squeezed to nothing, gives an empty cell that
            // needs no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.AddQuad(cell, Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
        }
}

}  // namespace engine
