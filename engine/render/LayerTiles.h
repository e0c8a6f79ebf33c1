#pragma once
// LayerTiles: how a cached screen layer (LayerCache) is put back over the world. The layer is drawn
// into a transparent target with ordinary alpha blending, which leaves every colour multiplied by
// its alpha; SplitLayer divides the colours back (so that alpha blending the picture over the world
// gives what drawing the layer there directly gives) and cuts the picture into square tiles: fully
// transparent tiles are left out, fully opaque ones can be copied without blending, and neighbours
// of one kind along a row of tiles merge into one run.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct LayerRun {
    int x = 0, y = 0;  // top-left pixel (rows counted from the top)
    int width = 0, height = 0;
    bool opaque = false;  // every pixel has full alpha: a plain copy
    bool operator==(const LayerRun&) const = default;
};

// `argb`: width x height pixels, 0xAARRGGBB, rows from the top, colours multiplied by alpha; they are
// turned into straight colours in place. Returns the runs that hold anything, row of tiles by row.
std::vector<LayerRun> SplitLayer(std::span<uint32_t> argb, int width, int height, int tile);

}  // namespace engine
