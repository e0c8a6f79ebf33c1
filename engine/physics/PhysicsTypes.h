#pragma once
// Value types of the 2D physics layer: body and force modes, bounds, contact records, query
// filters and hits. None of them keeps anything alive: the pointers in contact records and hits are
// valid during the call that hands them out (a callback, a query) and must not be kept across
// frames (keep a Ref<T> instead).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// Every layer.
constexpr int kAllLayers = -1;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
// Continuous collision keeps small fast bodies (bullets) from passing through thin ones.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// An axis-aligned box in world units.
struct Bounds {
    Vector2 min;
    Vector2 max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// One point of a contact, seen from one of the two colliders ("this" side). As in a collision
// record, `collider` is the other collider and `otherCollider` this side's own.
struct ContactPoint2D {
    Vector2 point;                        // world position of the contact point
    Vector2 normal;                       // unit normal pointing from the other collider towards this one
    float separation = 0;                 // negative when the shapes overlap
    Vector2 relativeVelocity;             // velocity of the other body minus this body's, at the point
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;
};

// What OnCollisionEnter2D/Stay/Exit receive. The naming follows the usual engine convention,
// seen from the object receiving the callback:
//   collider / rigidbody / gameObject / transform : the OTHER thing that was touched
//   otherCollider / otherRigidbody                : the receiving side's OWN collider and body
// On Enter the contacts and relative velocity are those captured when the contact began (before
// the solver separated the bodies); on Stay they are the current ones; Exit carries none.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector2 relativeVelocity;  // other body's velocity minus this body's
    std::vector<ContactPoint2D> contacts;
    bool enabled = true;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

// Which colliders a query or a contact list takes.
struct ContactFilter2D {
    bool useLayerMask = false;
    int layerMask = kAllLayers;
    bool useTriggers = true;  // include trigger colliders

    static ContactFilter2D NoFilter() { return {}; }
    static ContactFilter2D Layers(int mask, bool triggers = true) { return {true, mask, triggers}; }
    ContactFilter2D& SetLayerMask(int mask) {
        useLayerMask = true;
        layerMask = mask;
        return *this;
    }
    bool PassesLayer(int layer) const {
        return !useLayerMask ||
               (layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) >> layer) & 1u);
    }
};

// One ray hit. Converts to false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
