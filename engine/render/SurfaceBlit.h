#pragma once
// Drawing straight into the pixels behind SDL's software renderer. A sprite turned or mirrored on
// the target costs SDL a scaled copy and a turned copy, each into a surface it allocates for that
// one draw, and then a blend of the whole turned box; BlitTurned instead maps each target pixel
// inside the quad back into the texture once (bilinear or nearest, straight colours, cut at the
// source rectangle's edges as SDL cuts them) and blends it in place. Blending uses SDL's own
// arithmetic (BlendOver, BlendTinted), so what it draws sits among SDL's drawing unchanged.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Image;

// 32-bit pixels 0xAARRGGBB, rows from the top, `pitch` pixels apart. Drawing stays inside the
// clip [clipX0, clipX1) x [clipY0, clipY1), which must lie inside width x height.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// An affine copy of one rectangle of an image onto the target.
struct TurnedCopy {
    // The source rectangle in image pixels, rows from the top; nothing outside it is read.
    int x = 0, y = 0, width = 0, height = 0;
    // Three corners of the quad on the target (pixels, rows from the top) and the image points they
    // show (image pixels, rows from the top): the map between them is affine.
    Vector2 target[3];
    Vector2 image[3];
    uint8_t tint[4] = {255, 255, 255, 255};  // r, g, b, a multiplied in
    bool bilinear = true;
};

// Draws the copy; false (nothing drawn) when the quad has no area.
bool BlitTurned(const PixelTarget& target, const Image& source, const TurnedCopy& copy);

// SDL's alpha blend of a straight-colour 0xAARRGGBB pixel over another, untinted and tinted by
// (r, g, b, a).
uint32_t BlendOver(uint32_t src, uint32_t dst);
uint32_t BlendTinted(uint32_t src, uint32_t dst, const uint8_t (&tint)[4]);
// BlendOver of `count` source pixels over as many target pixels, in place.
void BlendOverRow(const uint32_t* src, uint32_t* dst, int count);

}  // namespace engine
