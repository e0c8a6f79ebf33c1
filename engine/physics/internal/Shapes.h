#pragma once
// Internal to engine/physics: turning convex pieces into Box2D shapes that never trip Box2D's
// checks, and collision tests between fixtures outside a step.
#include <box2d/box2d.h>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

// Fills `circle` or `polygon` from the piece and returns the one to use. A piece scaled to almost
// nothing becomes a tiny circle at its centre (Box2D refuses polygons without area).
const b2Shape* MakeShape(const ShapePiece& piece, b2CircleShape& circle, b2PolygonShape& polygon);

// The contact manifold between two fixtures as they are now. Returns false when they do not touch.
// `swapped` tells that the manifold runs from b to a.
bool CollideFixtures(const b2Fixture* a, const b2Fixture* b, b2Manifold& manifold, bool& swapped);

// Whether two fixtures' shapes overlap now (for triggers).
bool FixturesOverlap(const b2Fixture* a, const b2Fixture* b);

}  // namespace engine
