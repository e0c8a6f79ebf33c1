#pragma once
// CameraView: how an orthographic camera maps the world onto a target of a given pixel size. Pixel
// coordinates have their origin at the target's bottom-left and y up (the same as Screen and Input).
// The view is centred on `center`, turned by `rotation` degrees, and shows 2 * orthographicSize
// world units from bottom to top; the width follows the target's aspect ratio.
#include "engine/core/Math.h"

namespace engine {

struct CameraView {
    Vector2 center;
    float rotation = 0;  // degrees, counter-clockwise
    float orthographicSize = 5;
    int pixelWidth = 1;
    int pixelHeight = 1;
    bool operator==(const CameraView&) const = default;

    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f; }
    // Target pixels per world unit.
    float pixelsPerUnit() const { return orthographicSize > 0 ? pixelHeight / (2 * orthographicSize) : 1.0f; }
    Vector2 WorldToPixel(Vector2 world) const;
    Vector2 PixelToWorld(Vector2 pixel) const;
    // The axis-aligned world rectangle that contains everything visible.
    Rect VisibleWorldBounds() const;
};

}  // namespace engine
