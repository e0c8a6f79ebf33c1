/*
 * Builds Box2D shapes from convex pieces and tests pairs of fixtures at their bodies' current
 * transforms. Points of a piece are welded and wrapped in a hull, which becomes a polygon if it
 * has enough area and not too many corners, and a circle otherwise. The pair tests therefore
 * handle circles and polygons only when they build a manifold.
 */
#include "engine/physics/internal/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Corners closer than this are one corner (Box2D welds at half its linear slop).
constexpr float kWeldDistance = 0.006f;
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 0.001f;

// Positive when b lies to the left of the line from o to a, zero when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (counter-clockwise, welded), the way Box2D will see the points.
std::vector<Vector2> Hull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> welded;
    welded.reserve(pts.size());
    for (Vector2 p : pts) {
        bool near = false;
        // Checks every kept point, since neighbours in x order can be far apart in y: (0, 0) and
        // (0.002, 0) may have (0.001, 5) between them.
        for (Vector2 q : welded)
            if ((p - q).SqrMagnitude() < kWeldDistance * kWeldDistance) near = true;
        if (!near) welded.push_back(p);
    }
    if (welded.size() < 3) return welded;
    std::vector<Vector2> hull(2 * welded.size());
    size_t k = 0;
    // Lower chain, left to right. Popping on zero as well drops corners in the middle of a
    // straight edge.
    for (size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // Upper chain, right to left; t keeps it from popping the finished lower chain. It ends on the
    // starting point again, which the resize cuts off. Points all in line leave just their two
    // ends.
    for (size_t i = welded.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], welded[i - 1]) <= 0) --k;
        hull[k++] = welded[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

Vector2 Centroid(const std::vector<Vector2>& pts) {
    Vector2 c{};
    for (Vector2 p : pts) c += p;
    return pts.empty() ? c : c / static_cast<float>(pts.size());
}

}  // namespace

// The result points at the caller's circle or polygon, so it is valid only as long as that object
// is.
const b2Shape* MakeShape(const ShapePiece& piece, b2CircleShape& circle, b2PolygonShape& polygon) {
    if (piece.circle) {
        circle.m_p.Set(piece.center.x, piece.center.y);
        circle.m_radius = std::max(piece.radius, kMinRadius);
        return &circle;
    }
    std::vector<Vector2> hull = Hull(piece.points);
    float area = hull.size() >= 3 ? std::fabs(SignedArea(hull)) : 0.0f;
    if (hull.size() >= 3 && hull.size() <= b2_maxPolygonVertices && area >= kMinArea) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
        polygon.Set(v, static_cast<int32>(hull.size()));
        return &polygon;
    }
    // Scaled to (almost) nothing, or too many corners: a circle of the piece's size.
    Vector2 c = Centroid(piece.points);
    // The points (0, 0), (1, 0), (2, 0) have r = 1 and get radius 0.5, while a hull with too many
    // corners keeps the full r and so covers all its points. An empty piece ends up at the origin
    // with the minimum radius.
    float r = 0;
    for (Vector2 p : piece.points) r = std::max(r, (p - c).Magnitude());
    circle.m_p.Set(c.x, c.y);
    circle.m_radius = std::max(hull.size() > b2_maxPolygonVertices ? r : r * 0.5f, kMinRadius);
    return &circle;
}

bool CollideFixtures(const b2Fixture* a, const b2Fixture* b, b2Manifold& m, bool& swapped) {
    const b2Shape* sa = a->GetShape();
    const b2Shape* sb = b->GetShape();
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    swapped = false;
    // Shape types without a branch below leave this at zero and count as not touching.
    m.pointCount = 0;
    bool ca = sa->GetType() == b2Shape::e_circle, cb = sb->GetType() == b2Shape::e_circle;
    bool pa = sa->GetType() == b2Shape::e_polygon, pb = sb->GetType() == b2Shape::e_polygon;
    if (ca && cb) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb),
                         xb);
    } else if (pa && cb) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                  static_cast<const b2CircleShape*>(sb), xb);
    } else if (ca && pb) {
        // Box2D takes the polygon first here, so the manifold runs from b to a and the caller must
        // exchange the fixtures.
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb,
                                  static_cast<const b2CircleShape*>(sa), xa);
        swapped = true;
    } else if (pa && pb) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                          static_cast<const b2PolygonShape*>(sb), xb);
    }
    return m.pointCount > 0;
}

bool FixturesOverlap(const b2Fixture* a, const b2Fixture* b) {
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                         b->GetBody()->GetTransform());
}

}  // namespace engine
