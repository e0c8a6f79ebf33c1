/*
 * Turns a polyline into a triangle strip stored as indexed vertices. Near-duplicate points are
 * dropped first, then distances are summed so that each point gets its fraction of the whole
 * length. That fraction drives width, colour and u, and each point emits a left and a right vertex
 * that the index loop joins into quads.
 */
#include "engine/render/fx/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector2 Perp(Vector2 v) {
    return {-v.y, v.x};
}

}  // namespace

void BuildLineGeometry(std::span<const Vector2> input, bool loop, const std::function<float(float)>& width,
                       const std::function<Color(float)>& color, LineGeometry& out) {
    out.vertices.clear();
    out.indices.clear();
    std::vector<Vector2> pts;
    pts.reserve(input.size());
    for (Vector2 p : input)
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-12f) pts.push_back(p);
    // A loop whose input already ends on its first point would otherwise get a closing segment of
    // zero length, which has no direction.
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).SqrMagnitude() <= 1e-12f) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    if (n < 3) loop = false;

    // Distance along the line at each point, as a fraction of the whole (the closing segment
    // of a loop counts).
    std::vector<float> along(n + 1, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
    along[n] = along[n - 1] + (loop ? Vector2::Distance(pts[n - 1], pts[0]) : 0.0f);
    const float total = loop ? along[n] : along[n - 1];
    auto fraction = [&](size_t i) { return total > 0 ? along[i] / total : 0.0f; };

    auto emit = [&](Vector2 p, Vector2 offset, float t) {
        Color c = color(t);
        out.vertices.push_back({p + offset, c, {t, 0}});
        out.vertices.push_back({p - offset, c, {t, 1}});
    };
    auto cornerOffset = [&](size_t i, float halfWidth) {
        bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
        Vector2 dPrev = hasPrev ? (pts[i] - pts[(i + n - 1) % n]).Normalized() : Vector2{};
        Vector2 dNext = hasNext ? (pts[(i + 1) % n] - pts[i]).Normalized() : Vector2{};
        if (!hasPrev) return Perp(dNext) * halfWidth;
        if (!hasNext) return Perp(dPrev) * halfWidth;
        Vector2 bisector = Perp(dPrev + dNext).Normalized();
        // Opposite directions sum to zero and leave no bisector, so the next segment's normal is
        // used, with a miter of 1.
        if (bisector.SqrMagnitude() < 0.5f) bisector = Perp(dNext);  // a full turn back
        float cosHalf = Vector2::Dot(bisector, Perp(dNext));
        // Dividing by the cosine keeps the full width through the bend: a right angle gives 1 /
        // 0.707, about 1.41 half widths.
        float miter = cosHalf > 1.0f / kMaxMiter ? 1.0f / cosHalf : kMaxMiter;
        return bisector * (halfWidth * miter);
    };
    for (size_t i = 0; i < n; ++i) {
        float t = fraction(i);
        emit(pts[i], cornerOffset(i, std::max(0.0f, width(t)) * 0.5f), t);
    }
    if (loop) {
        // The closing point repeats the first one's corner at the end of the texture.
        float w = std::max(0.0f, width(1.0f)) * 0.5f;
        emit(pts[0], cornerOffset(0, w), 1.0f);
    }
    const int segments = static_cast<int>(loop ? n : n - 1);
    for (int s = 0; s < segments; ++s) {
        int a = 2 * s, b = 2 * (s + 1);
        // Even indices lie on the left side and odd ones on the right; segment 0 gives 0, 1, 3 and
        // 0, 3, 2.
        for (int i : {a, a + 1, b + 1, a, b + 1, b}) out.indices.push_back(i);
    }
}

}  // namespace engine
