#pragma once
// Rigidbody2D: puts an object under 2D physics. Dynamic bodies move by forces, gravity and
// contacts and write their pose to the transform after each step; kinematic bodies move only by
// their velocity or MovePosition/MoveRotation; static ones do not move. A transform changed by code
// (or through an ancestor) is pushed into the body before the next step; a kinematic body under a
// moving parent follows it through its velocity, so that what it touches feels it.
//
// Angles are in degrees and angular velocities in degrees per second. Unless useAutoMass is set,
// the body has the mass it is given whatever its colliders' sizes and densities (the colliders
// only spread it), and keeps it through shape, scale and type changes.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"

class b2Body;
struct b2MassData;

namespace engine {

class Collider2D;
class Joint2D;
struct PhysicsWorldImpl;
class PoseWriter;
class Transform;

class Rigidbody2D : public Component {
    TY_TYPE(Rigidbody2D)
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // Off: the body leaves the simulation (no contacts, no queries) keeping its velocity and pose,
    // and follows its transform.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    float mass() const;
    void SetMass(float mass);  // also turns useAutoMass off
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool automatic);
    float inertia() const;
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    bool isBullet() const { return collisionDetection_ == CollisionDetectionMode2D::Continuous; }
    void SetIsBullet(bool bullet);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Kinematic bodies also report contacts with static and kinematic colliders (Box2D has none).
    bool useFullKinematicContacts() const { return useFullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool full) { useFullKinematicContacts_ = full; }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose (the transform's, when the body is not in the world).
    Vector2 position() const;
    float rotation() const;  // degrees
    // Teleports the body (and its transform) now.
    void SetPosition(Vector2 p);
    void SetRotation(float degrees);
    // Moves the body to the pose over the next step: kinematic bodies through their velocity,
    // dynamic ones through a one-step velocity drive that leaves joints and contacts in charge.
    // A sleeping body asked to stay where it rests (within Box2D's sleep tolerances) sleeps on, and
    // a drive never restarts the sleep clock of a body it holds still.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    // Newton metres (Force) or their impulse (Impulse), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 worldCenterOfMass() const;
    Vector2 centerOfMass() const;  // in the body's frame
    // Puts the centre of mass at this point of the body's frame from now on, whatever the
    // colliders (the inertia about the centre is kept).
    void SetCenterOfMass(Vector2 local);
    // World point -> point in the body's frame, and back (no scale: the body frame is rigid).
    Vector2 GetPoint(Vector2 worldPoint) const;
    Vector2 GetRelativePoint(Vector2 localPoint) const;
    Vector2 GetVector(Vector2 worldVector) const;
    Vector2 GetRelativeVector(Vector2 localVector) const;
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    bool IsTouching(const Collider2D* collider) const;
    bool IsTouchingLayers(int layerMask = kAllLayers) const;
    int GetAttachedColliders(std::vector<Collider2D*>& out) const;
    int GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const;

    bool IsInWorld() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

private:
    friend class Collider2D;
    friend class Joint2D;
    friend struct PhysicsWorldImpl;
    friend class AreaEffector2D;
    friend class Physics2D;

    void CreateBody();
    void DestroyBody();
    void AdoptColliders();
    void ReleaseColliders();
    void ApplyMass();
    void MoveCenter(b2MassData& md) const;
    void RebuildAttached();
    // Before a step (forStep) or a query: push a transform changed by code into the body.
    void PushTransform(bool forStep, float dt);
    void Teleport(Vector2 p, float angleRadians);
    void WriteBack(PoseWriter& writer);
    void WriteBack(PoseWriter& writer, Transform& t);  // t: this body's transform
    // After each step the body was awake in: remembers the drives it fell asleep under.
    void NoteStepEnd();
    void RecordSync();
    void RecordSync(const Transform& t);
    // Whether a move to this pose would wake the body: always, unless it is a sleeping dynamic
    // body asked to move less in a step than Box2D lets a sleeping body drift.
    bool DriveWouldWake(bool linear, Vector2 p, float angleRadians) const;
    void BeginDrive(float dt);
    void ListMover();
    void EndDrive();
    bool ShouldWriteBack() const;

    // What the pass after each step and the one-step drives read for every awake body, together at
    // the front so that they share as few cache lines as possible.
    b2Body* body_ = nullptr;
    PhysicsWorldImpl* world_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;  // serialized
    bool simulated_ = true;                                // serialized
    bool followActive_ = false;                            // moving after its parent this step
    bool awakeBeforeStep_ = false;
    bool moverListed_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool drovePose_ = false;  // moved by a drive this step
    bool drivenLinear_ = false, drivenAngular_ = false;
    static constexpr uint8_t kDriveLinear = 1, kDriveAngular = 2;
    uint8_t drivenKinds_ = 0;      // the drives of the step under way
    uint8_t sleptDriven_ = 0;      // the drives under which the body fell asleep
    uint8_t polledColliders_ = 0;  // attached colliders on another transform than the body's
    float worldZ_ = 0;             // the transform's world z, which physics leaves as it is
    uint64_t syncedVersion_ = 0;
    Vector3 syncedLocalPosition_{};
    Vector3 syncedLocalEuler_{};
    float moveRotation_ = 0;  // radians
    float driveAngular_ = 0, savedAngular_ = 0;
    float sleptRotation_ = 0;  // radians
    Vector2 movePosition_{};
    Vector2 driveLinear_{}, savedLinear_{};
    Vector2 sleptPosition_{};  // the drives' targets as the body fell asleep

    // Serialized.
    bool useAutoMass_ = false;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    bool freezeRotation_ = false;
    bool useFullKinematicContacts_ = true;
    bool hasCustomCenter_ = false;  // set at run time only
    Vector2 customCenter_{};

    // Backend.
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;  // Box2D joints using this body
    Vector2 velocity_{};            // kept while the body is out of the world
    float angularVelocity_ = 0;     // radians per second
    Affine2 frame_;
    bool releasing_ = false;
};

}  // namespace engine
