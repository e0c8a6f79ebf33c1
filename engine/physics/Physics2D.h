#pragma once
// Physics2D: world-wide settings and queries of the current Runtime's physics world. Queries see
// the exact shapes (not their bounding boxes), take a layer mask (kAllLayers by default) and
// include trigger colliders unless queriesHitTriggers is off or the filter says otherwise. Results
// are valid during the calling frame only.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics2D {
public:
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Rays that start inside a collider hit it at their origin.
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);

    // Pairwise: the two colliders neither touch nor trigger each other while ignored.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    // All of these colliders ignore one another (the parts of one ragdoll): one group instead of
    // every pair, so it costs nothing to keep and the contact filter reads it from the fixtures. A
    // collider is in one such group at a time (a later call moves it); clones start in none.
    static void IgnoreCollisionsWithin(const std::vector<Collider2D*>& colliders);
    // How many ignored pairs are kept (a destroyed collider's pairs are forgotten); diagnostics.
    static size_t IgnoredPairCount();
    // The layer matrix of this world (starts as the project's physics settings).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static int GetLayerCollisionMask(int layer);

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = kAllLayers);
    static int OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& out);
    // A box of `size` centred on `center`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = kAllLayers);
    static int OverlapBox(Vector2 center, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& out);

    // The nearest hit along the ray (direction need not be unit length).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kAllLayers);
    // Every collider on the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = kAllLayers);
    static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& out, float distance = kInfinity);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = kAllLayers);

    // Pushes transforms changed by code into their bodies now (queries do it themselves).
    static void SyncTransforms();

    static constexpr float kInfinity = 1e30f;
};

}  // namespace engine
