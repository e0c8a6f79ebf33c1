/*
 * Turns a polygon outline into convex pieces with a limited number of corners, and holds the small
 * tests on outlines and affine frames that go with it. An outline passes through ConvexDecompose
 * in a fixed order: it is cleaned, checked for crossing edges and area, turned counter-clockwise,
 * then kept whole or cut into triangles that are merged again. The order matters, because the
 * triangulation and merging read a positive cross product as a convex corner. Triangles and merged
 * pieces are lists of indices into the cleaned outline, so shared edges are matched exactly by
 * index, not by comparing coordinates.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kWeld = 1e-6f;

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise. For
// (0,0), (1,0), (0,1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops repeated points and points on the line through their neighbours.
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
    // May return fewer than three points, even none, so callers check the size before using the
    // result.
    std::vector<Vector2> pts;
    for (Vector2 p : in)
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > kWeld * kWeld) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() <= kWeld * kWeld) pts.pop_back();
    bool changed = true;
    // Starts over after each removal, since it gives the neighbours a new line to be tested
    // against.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float len = (c - a).Magnitude();
            // The cross product is b's distance from line ac times len, so for long spans the
            // tolerance is a distance of 1e-7. With a (0,0), b (1,1e-8), c (2,0) it is 2e-8 in
            // size against 2e-7, and b goes.
            if (std::fabs(Cross(a, b, c)) <= 1e-7f * std::max(len, 1.0f)) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

// Each segment's ends must lie strictly on opposite sides of the other; a zero product, as when an
// end just touches, does not count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbouring edges
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Needs a counter-clockwise triangle. Points on its border count as inside, so they also stop an
// ear from being clipped.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into index triangles.
bool Triangulate(const std::vector<Vector2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    // Each pass clips one ear or gives up, so five points take two clips and leave the last
    // triangle. On failure tris keeps the ears found so far.
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vector2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)],
                    c = p[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (int k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                if (InsideTriangle(p[static_cast<size_t>(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    if (idx.size() == 3) tris.push_back(idx);
    return idx.size() <= 3;
}

// Straight vertices neither count nor spoil convexity, as the final Clean in ConvexDecompose can
// drop them.
int CornerCount(const std::vector<Vector2>& p, const std::vector<int>& poly) {
    int corners = 0;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(p[static_cast<size_t>(poly[(i + n - 1) % n])], p[static_cast<size_t>(poly[i])],
                        p[static_cast<size_t>(poly[(i + 1) % n])]);
        if (c < -1e-7f) return -1;  // not convex
        if (c > 1e-7f) ++corners;
    }
    return corners;
}

// Joins P and Q across their shared edge when the union stays convex and small enough.
bool TryMerge(const std::vector<Vector2>& p, const std::vector<int>& a, const std::vector<int>& b,
              int maxVertices, std::vector<int>& merged) {
    size_t na = a.size(), nb = b.size();
    for (size_t k = 0; k < na; ++k)
        for (size_t m = 0; m < nb; ++m) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            // Pieces {0,1,2} and {0,2,3} share 2-0 and join into {0,1,2,3}. Only the first shared
            // edge found is tried.
            if (a[k] != b[(m + 1) % nb] || a[(k + 1) % na] != b[m]) continue;
            merged.clear();
            for (size_t s = 0; s < na; ++s) merged.push_back(a[(k + 1 + s) % na]);  // b-end ... a-start
            for (size_t s = 2; s < nb; ++s) merged.push_back(b[(m + s) % nb]);
            int corners = CornerCount(p, merged);
            return corners >= 3 && corners <= maxVertices;
        }
    return false;
}

}  // namespace

float Affine2::MaxScale() const {
    return std::max(ScaleX(), ScaleY());
}

// Absolute tolerance per component, translation included. PushTransform rebuilds colliders and
// joints when this is false.
bool Affine2::NearlyEquals(const Affine2& o, float eps) const {
    auto near = [eps](Vector2 x, Vector2 y) {
        return std::fabs(x.x - y.x) <= eps && std::fabs(x.y - y.y) <= eps;
    };
    return near(c0, o.c0) && near(c1, o.c1) && near(t, o.t);
}

// Positive for counter-clockwise outlines, zero for an empty one; the unit square sums to 2 and
// gives 1.
float SignedArea(const std::vector<Vector2>& poly) {
    float a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        Vector2 p = poly[i], q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Accepts either winding. It looks at turns alone, so ConvexDecompose tests for crossing edges
// first.
bool IsConvex(const std::vector<Vector2>& poly) {
    std::vector<Vector2> p = Clean(poly);
    if (p.size() < 3) return false;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) < -1e-7f) return false;
    return true;
}

bool ConvexDecompose(const std::vector<Vector2>& polygon, int maxVertices,
                     std::vector<std::vector<Vector2>>& out, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<Vector2> p = Clean(polygon);
    if (p.size() < 3) return fail("a polygon needs at least 3 distinct points that are not all on one line");
    if (SelfCrossing(p)) return fail("the polygon's edges cross each other");
    float area = SignedArea(p);
    if (std::fabs(area) < 1e-8f) return fail("the polygon has no area");
    if (area < 0) std::reverse(p.begin(), p.end());
    // Earlier failures leave out as it was; from here on the old contents are gone, even if the
    // cut fails.
    out.clear();
    if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) {
        out.push_back(p);
        return true;
    }
    std::vector<std::vector<int>> polys;
    if (!Triangulate(p, polys)) return fail("the polygon could not be cut into triangles");
    // Greedy merging of neighbours across shared diagonals.
    bool merged = true;
    std::vector<int> joined;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i)
            for (size_t j = i + 1; j < polys.size() && !merged; ++j)
                if (TryMerge(p, polys[i], polys[j], maxVertices, joined)) {
                    // The merged flag ends both loops after the erase, and the search restarts
                    // because the grown piece may now fit others.
                    polys[i] = joined;
                    polys.erase(polys.begin() + static_cast<long>(j));
                    merged = true;
                }
    }
    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int k : poly) piece.push_back(p[static_cast<size_t>(k)]);
        // Merging can leave vertices in the middle of a straight side; they go here, as the corner
        // limit did not count them.
        piece = Clean(piece);
        if (piece.size() >= 3) out.push_back(std::move(piece));
    }
    if (out.empty()) return fail("the polygon has no area");
    return true;
}

}  // namespace engine
