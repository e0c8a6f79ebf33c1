#pragma once
// Joint2D: the base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that
// body to its connectedBody, or to the world when none was set. If the connected body is destroyed
// the joint stops acting (it does not fall back to the world); while either body is out of the
// world the joint waits and comes back with it. Box2D joints cannot be switched off or moved to
// other bodies, so enabling, reconnecting or reshaping a joint recreates it.
//
// The joint's own body is the one that turns or slides relative to the connected body: joint
// angles are the own body's angle relative to the connected one, counter-clockwise positive, and
// measured from the pose at which the joint was first made. Under a mirroring scale (x -1) angles,
// limits and motor speeds are mirrored with the picture.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Joint;
struct b2JointDef;
struct b2Vec2;

namespace engine {

class Rigidbody2D;
struct PhysicsWorldImpl;

struct JointMotor2D {
    TY_TYPE(JointMotor2D)
public:
    float motorSpeed = 0;          // degrees per second (hinge) or units per second (slider)
    float maxMotorTorque = 10000;  // newton metres (hinge) or newtons (slider)
};

struct JointAngleLimits2D {
    TY_TYPE(JointAngleLimits2D)
public:
    float min = 0;  // degrees
    float max = 0;
};

struct JointTranslationLimits2D {
    TY_TYPE(JointTranslationLimits2D)
public:
    float min = 0;  // world units along the slider's axis
    float max = 0;
};

class Joint2D : public Behaviour {
    TY_TYPE(Joint2D)
public:
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    // The joint breaks (and its component is destroyed) when its reaction exceeds these.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) {
        breakForce_ = force;
        ListBreakable();
    }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) {
        breakTorque_ = torque;
        ListBreakable();
    }

    // Force and torque the joint applied during the last step (zero when not in the world).
    Vector2 reactionForce() const;
    float reactionTorque() const;

    bool IsInWorld() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint2D() = default;
    // Makes the Box2D joint between `connected` (bodyA: the connected body or the world's ground)
    // and `own` (bodyB). Null when the joint cannot be made.
    virtual b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own) = 0;
    // After a change that Box2D cannot apply to a live joint.
    void Rebuild();
    b2Joint* backend() const { return joint_; }
    // -1 when the joint's object is mirrored.
    float MirrorSign() const;
    // The own body's angle relative to the connected one when the joint was first made, in the
    // current mirroring (radians).
    float ReferenceAngle(const b2Body* connected, const b2Body* own);
    void ForgetReference() { hasReference_ = false; }
    // Where the connected body is, as the world sees it: null and the world's ground when the
    // joint is tied to the world.
    bool connectsToWorld() const { return connectedBody_.Id() == 0; }

private:
    friend class Rigidbody2D;
    friend struct PhysicsWorldImpl;
    friend class JointGoodbye;
    friend class PhysicsDebugDraw;

    bool TryCreate();
    // Makes the joint now, or queues it to be made once both bodies are in the world.
    void CreateOrWait();
    void WaitForBodies();  // queues it (once)
    void DestroyJoint();
    void BodyLeaving();
    void JointDestroyedByBox2D();
    // Keeps the world's list of joints with a break force or torque (the only ones it checks).
    void ListBreakable();

    // Serialized.
    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();

    // Backend.
    PhysicsWorldImpl* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* bodyA_ = nullptr;  // null for the world's ground
    Rigidbody2D* bodyB_ = nullptr;
    bool pending_ = false;
    bool broken_ = false;
    bool breakableListed_ = false;
    bool hasReference_ = false;
    float referenceLocal_ = 0;
};

// A joint with an anchor on its own body and one on the connected body (or in the world).
class AnchoredJoint2D : public Joint2D {
    TY_TYPE(AnchoredJoint2D)
public:
    // In the joint object's own space (scaled and mirrored with it).
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    // In the connected object's own space, or in world space when tied to the world.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    // When set, the connected anchor is placed where the anchor is as the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

protected:
    // Hinges and welds start with the connected anchor placed automatically; springs and distance
    // joints start tied to the connected object's origin (or the world origin).
    explicit AnchoredJoint2D(bool autoConfigure = true) : autoConfigureConnectedAnchor_(autoConfigure) {}
    Vector2 AnchorWorld() const;
    // The connected anchor in world space, configured first when automatic.
    Vector2 ConnectedAnchorWorld();
    struct WorldAnchors {
        Vector2 connected, own;
    };
    // Fills what every anchored joint's Box2D definition shares: connected as bodyA, own as bodyB,
    // whether they collide, and both anchors in their bodies' frames (`localA`, `localB`: the
    // definition's anchor fields). Returns the two anchors in world space.
    WorldAnchors FillAnchoredDef(b2JointDef& def, b2Vec2& localA, b2Vec2& localB, b2Body* connected,
                                 b2Body* own);

private:
    Vector2 anchor_{};
    Vector2 connectedAnchor_{};
    bool autoConfigureConnectedAnchor_;
};

}  // namespace engine
