// Splitting a cached layer into tiles: colours come back from their alpha-weighted form, empty
// tiles are left out, opaque and partly covered ones are told apart and neighbours merge.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/LayerTiles.h"

using engine::LayerRun;
using engine::SplitLayer;

namespace {

// Paints rectangles into small pixel buffers, passes them to SplitLayer and checks both of its
// results: the returned runs, and the buffer itself, whose colours it rewrites in place. A run is
// a rectangle in pixels with a flag that is true when its tiles are fully opaque. Because the
// buffer changes, each case builds a fresh one.
struct Paint {
    int x, y, width, height;
    uint32_t argb;  // alpha-weighted colour
};

// Unpainted pixels stay 0, which is transparent, and a later paint overwrites an earlier one.
// Paints must lie inside the layer, as the loops do not clip them.
std::vector<uint32_t> Layer(int width, int height, const std::vector<Paint>& paints) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    for (const Paint& p : paints)
        for (int y = p.y; y < p.y + p.height; ++y)
            for (int x = p.x; x < p.x + p.width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = p.argb;
    return pixels;
}

TEST(LayerTiles, RunsCoverWhatHoldsAnything) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<Paint> paints;
        std::vector<LayerRun> runs;
    };
    // In the last case a side of 40 splits into 32 and 8. The two tiles in each row merge to a
    // width of 40, but the rows stay separate, with heights 32 and 8.
    const std::vector<Case> cases = {
        {"nothing drawn", 64, 64, {}, {}},
        {"one opaque tile", 64, 32, {{32, 0, 32, 32, 0xff102030}}, {{32, 0, 32, 32, true}}},
        {"one pixel of a tile half covered", 64, 32, {{40, 5, 1, 1, 0x80404040}}, {{32, 0, 32, 32, false}}},
        {"an opaque tile beside a partly covered one",
         96,
         32,
         {{0, 0, 32, 32, 0xff0000ff}, {32, 0, 10, 32, 0xff00ff00}},
         {{0, 0, 32, 32, true}, {32, 0, 32, 32, false}}},
        {"neighbours of one kind merge along a row",
         128,
         64,
         {{0, 32, 96, 32, 0xffffffff}},
         {{0, 32, 96, 32, true}}},
        {"tiles at the right and bottom edges are cut to the layer",
         40,
         40,
         {{0, 0, 40, 40, 0xff808080}},
         {{0, 0, 40, 32, true}, {0, 32, 40, 8, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> pixels = Layer(c.width, c.height, c.paints);
        EXPECT_EQ(SplitLayer(pixels, c.width, c.height, 32), c.runs);
    }
}

TEST(LayerTiles, ColoursComeBackFromTheirAlphaWeightedForm) {
    struct Case {
        uint32_t weighted, straight;
    };
    // Each channel becomes channel * 255 / alpha, rounded. In the second case alpha is 128, so red
    // 64 gives 127.5, stored as 128, and green 128 gives 255.
    const Case cases[] = {
        {0xff123456, 0xff123456},  // opaque: as it is
        {0x80408000, 0x8080ff00},  // half alpha: doubled (rounded, at most 255)
        {0x40101010, 0x40404040},  // a quarter
        {0x01010101, 0x01ffffff},  // the faintest white
        {0x00000000, 0x00000000},  // transparent
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels = Layer(4, 4, {{1, 1, 1, 1, c.weighted}});
        SplitLayer(pixels, 4, 4, 32);
        // Index 5 is the painted pixel (1, 1) in a row width of 4. Pixel 0 was not painted and
        // must stay 0.
        EXPECT_EQ(pixels[5], c.straight) << std::hex << c.weighted;
        EXPECT_EQ(pixels[0], 0u);
    }
}

TEST(LayerTiles, AShortBufferOrNoSizeGivesNoRuns) {
    // Ten pixels are too few for 4 x 4 but enough for 2 x 2, so the last call is refused for its
    // tile size of 0 alone.
    std::vector<uint32_t> pixels(10, 0xffffffff);
    EXPECT_TRUE(SplitLayer(pixels, 4, 4, 32).empty());
    EXPECT_TRUE(SplitLayer(pixels, 0, 4, 32).empty());
    EXPECT_TRUE(SplitLayer(pixels, 2, 2, 0).empty());
}

}  // namespace
