/*
 * Prepares a captured ARGB layer for drawing by turning premultiplied colours into straight ones
 * in place and sorting square tiles into empty, opaque and mixed. SplitLayer does both in one pass
 * over the pixels, one row of tiles at a time, and AddRuns then joins equal neighbours into wider
 * rectangles. Empty tiles produce nothing, so the result covers only what needs drawing.
 */
#include "engine/render/LayerTiles.h"

#include <algorithm>

namespace engine {

namespace {

// A colour channel multiplied by alpha, divided back (rounded, at most 255).
uint32_t Straight(uint32_t premultiplied, uint32_t alpha) {
    // Alpha must not be 0. Adding half of it rounds to nearest: 64 at alpha 128 gives (16320 + 64)
    // / 128 = 128. The cap matters when a channel is larger than its alpha.
    return std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha);
}

uint32_t Unpremultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    // Also keeps the division in Straight away from an alpha of 0.
    if (a == 0) return 0;
    const uint32_t r = Straight((p >> 16) & 0xff, a), g = Straight((p >> 8) & 0xff, a),
                   b = Straight(p & 0xff, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

enum class TileKind : uint8_t { Empty, Opaque, Mixed };

// Merges neighbouring tiles of one kind in a row of tiles into runs.
void AddRuns(const std::vector<TileKind>& kinds, int top, int rows, int width, int tile,
             std::vector<LayerRun>& out) {
    const int columns = static_cast<int>(kinds.size());
    for (int c = 0; c < columns;) {
        const TileKind kind = kinds[size_t(c)];
        int end = c + 1;
        while (end < columns && kinds[size_t(end)] == kind) ++end;
        if (kind != TileKind::Empty) {
            // The last tile may stick out past the picture. At width 120 and tile 32, a run
            // holding only column 3 goes from 96 to 120, not 128.
            const int x0 = c * tile, x1 = std::min(width, end * tile);
            out.push_back({x0, top, x1 - x0, rows, kind == TileKind::Opaque});
        }
        c = end;
    }
}

}  // namespace

std::vector<LayerRun> SplitLayer(std::span<uint32_t> argb, int width, int height, int tile) {
    std::vector<LayerRun> runs;
    // A buffer too small for the stated size gives no runs and is left unchanged.
    if (width <= 0 || height <= 0 || tile <= 0 || argb.size() < size_t(width) * size_t(height)) return runs;
    // Rounded up so that a partial last column counts: width 100 with tile 32 gives 4.
    const int columns = (width + tile - 1) / tile;
    std::vector<uint8_t> anyAlpha(static_cast<size_t>(columns)), allOpaque(static_cast<size_t>(columns));
    std::vector<TileKind> kinds(static_cast<size_t>(columns));
    for (int top = 0; top < height; top += tile) {
        const int rows = std::min(tile, height - top);
        std::fill(anyAlpha.begin(), anyAlpha.end(), 0);
        std::fill(allOpaque.begin(), allOpaque.end(), 1);
        for (int y = top; y < top + rows; ++y) {
            uint32_t* row = &argb[size_t(y) * size_t(width)];
            for (int c = 0; c < columns; ++c) {
                // The OR of the alphas is 0 only if every pixel is clear, and the AND stays 0xff
                // only if every one is opaque.
                uint32_t any = 0, all = 0xff;
                for (int x = c * tile, end = std::min(width, x + tile); x < end; ++x) {
                    const uint32_t a = row[x] >> 24;
                    any |= a;
                    all &= a;
                    if (a != 255) row[x] = Unpremultiply(row[x]);
                }
                anyAlpha[size_t(c)] |= any != 0;
                allOpaque[size_t(c)] &= all == 0xff;
            }
        }
        for (size_t c = 0; c < size_t(columns); ++c)
            kinds[c] = !anyAlpha[c] ? TileKind::Empty : allOpaque[c] ? TileKind::Opaque : TileKind::Mixed;
        AddRuns(kinds, top, rows, width, tile, runs);
    }
    return runs;
}

}  // namespace engine
