/*
 * Maps points between world and pixel space by a turn about the view's centre, a uniform scale and
 * a shift to the middle of the target. PixelToWorld undoes WorldToPixel's steps in reverse order.
 */
#include "engine/render/CameraView.h"

namespace engine {

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vector2 CameraView::WorldToPixel(Vector2 world) const {
    // With orthographicSize 5 and a height of 1000, a unit is 100 pixels, so a point one unit
    // above the centre of an unrotated view lands at y = 600.
    Vector2 d = Rotate(world - center, -rotation) * pixelsPerUnit();
    return {d.x + pixelWidth * 0.5f, d.y + pixelHeight * 0.5f};
}

Vector2 CameraView::PixelToWorld(Vector2 pixel) const {
    Vector2 d{(pixel.x - pixelWidth * 0.5f) / pixelsPerUnit(),
              (pixel.y - pixelHeight * 0.5f) / pixelsPerUnit()};
    return Rotate(d, rotation) + center;
}

Rect CameraView::VisibleWorldBounds() const {
    // All four corners are needed, since in a rotated view any of them can be the extreme.
    const Vector2 corners[4] = {PixelToWorld({0, 0}), PixelToWorld({float(pixelWidth), 0}),
                                PixelToWorld({float(pixelWidth), float(pixelHeight)}),
                                PixelToWorld({0, float(pixelHeight)})};
    return Rect::Enclosing(corners);
}

}  // namespace engine
