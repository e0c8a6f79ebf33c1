// Rigidbody2D: keeping the body and its transform in step, and the one-step move drives.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Pose.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

void Rigidbody2D::RecordSync() {
    RecordSync(*transform());
}

void Rigidbody2D::RecordSync(const Transform& t) {
    syncedVersion_ = t.worldVersion();
    syncedLocalPosition_ = t.localPosition();
    syncedLocalEuler_ = t.localEulerAngles();
}

void Rigidbody2D::Teleport(Vector2 p, float angleRadians) {
    body_->SetTransform(ToB2(p), angleRadians);
    if (simulated_ && bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    if (bodyType_ == RigidbodyType2D::Static)  // Box2D leaves resting neighbours asleep
        for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

void Rigidbody2D::PushTransform(bool forStep, float dt) {
    Transform& t = *transform();
    Pose2 pose = ReadPose(t);
    worldZ_ = pose.worldZ;
    bool ownChange = t.localPosition() != syncedLocalPosition_ || t.localEulerAngles() != syncedLocalEuler_;
    bool frameChanged = !pose.frame.NearlyEquals(frame_);
    float current = body_->GetAngle();
    // Keep the body's angle continuous (joints measure raw angles).
    float angle = current + DeltaRadians(current, pose.angle);
    bool follow = bodyType_ == RigidbodyType2D::Kinematic && simulated_ && !ownChange && !frameChanged;
    if (follow && !forStep) return;  // moved by its parent: the step carries it there
    if (follow) {
        b2Vec2 dp = ToB2(pose.position) - body_->GetPosition();
        float da = angle - current;
        if (dp.Length() < 0.95f * b2_maxTranslation && std::fabs(da) < 0.95f * b2_maxRotation) {
            body_->SetLinearVelocity((1.0f / dt) * dp);
            body_->SetAngularVelocity(da / dt);
            body_->SetAwake(true);
            followActive_ = true;
            RecordSync();
            return;
        }
    }
    if (followActive_) {
        body_->SetLinearVelocity(b2Vec2_zero);
        body_->SetAngularVelocity(0);
        followActive_ = false;
    }
    Teleport(pose.position, angle);
    RecordSync();
    if (frameChanged) {
        frame_ = pose.frame;
        RebuildAttached();
    }
}

void Rigidbody2D::RebuildAttached() {
    std::vector<Collider2D*> list = colliders_;
    for (Collider2D* c : list) c->Rebuild();
    ApplyMass();
    std::vector<Joint2D*> joints = joints_;
    for (Joint2D* j : joints) j->Rebuild();
}

bool Rigidbody2D::ShouldWriteBack() const {
    if (!simulated_) return false;
    if (bodyType_ == RigidbodyType2D::Dynamic) return awakeBeforeStep_ || body_->IsAwake();
    if (bodyType_ == RigidbodyType2D::Kinematic && !followActive_)
        return drovePose_ || body_->GetLinearVelocity().LengthSquared() > 0 ||
               body_->GetAngularVelocity() != 0;
    return false;
}

void Rigidbody2D::NoteStepEnd() {
    // Kept while the body sleeps on: a body awake before or after a step is seen here again.
    sleptDriven_ = body_->IsAwake() ? 0 : drivenKinds_;
    drivenKinds_ = 0;
}

void Rigidbody2D::WriteBack(PoseWriter& writer) {
    WriteBack(writer, *transform());
}

void Rigidbody2D::WriteBack(PoseWriter& writer, Transform& t) {
    writer.Write(t, FromB2(body_->GetPosition()), worldZ_, body_->GetAngle());
    RecordSync(t);
    drovePose_ = false;
    // Only colliders on other transforms than the body's are polled for moves; the rest are never
    // looked at again, so they are left alone.
    if (polledColliders_)
        for (Collider2D* c : colliders_)
            if (c->polled_) c->syncedVersion_ = c->transform()->worldVersion();
}

namespace {

// A dynamic body's velocity is changed by an impulse rather than set: setting it restarts Box2D's
// sleep clock, so a body driven every step towards where it already rests would never sleep.
void ShiftLinear(b2Body* body, b2Vec2 dv) {
    body->ApplyLinearImpulseToCenter(body->GetMass() * dv, false);
}

void ShiftAngular(b2Body* body, float dw) {
    b2Vec2 c = body->GetLocalCenter();
    float central = body->GetInertia() - body->GetMass() * b2Dot(c, c);
    if (central > 0)
        body->ApplyAngularImpulse(central * dw, false);
    else  // no rotational inertia (frozen rotation): the velocity can only be set
        body->SetAngularVelocity(body->GetAngularVelocity() + dw);
}

}  // namespace

bool Rigidbody2D::DriveWouldWake(bool linear, Vector2 p, float angleRadians) const {
    if (!body_ || body_->IsAwake() || bodyType_ != RigidbodyType2D::Dynamic || !simulated_) return true;
    // A sleeping body asked to move no faster than Box2D lets a body sleep stays asleep; so does one
    // that fell asleep under a drive and is asked for the same pose again (held back by the ground
    // or a joint, the drive could not move it then either).
    float dt = std::max(Time::fixedDeltaTime(), 1e-6f);
    if (linear) {
        float tolerance = b2_linearSleepTolerance * dt;
        if ((ToB2(p) - body_->GetPosition()).Length() <= tolerance) return false;
        return !(sleptDriven_ & kDriveLinear) || (p - sleptPosition_).Magnitude() > tolerance;
    }
    float tolerance = b2_angularSleepTolerance * dt;
    if (std::fabs(DeltaRadians(body_->GetAngle(), angleRadians)) <= tolerance) return false;
    return !(sleptDriven_ & kDriveAngular) ||
           std::fabs(DeltaRadians(sleptRotation_, angleRadians)) > tolerance;
}

void Rigidbody2D::BeginDrive(float dt) {
    if (!body_) return;
    if (!simulated_ || bodyType_ == RigidbodyType2D::Static) {
        // Out of the solver: the pose is simply set.
        float a = body_->GetAngle();
        Vector2 p = hasMovePosition_ ? movePosition_ : FromB2(body_->GetPosition());
        Teleport(p, hasMoveRotation_ ? a + DeltaRadians(a, moveRotation_) : a);
        PoseWriter writer;
        WriteBack(writer);
        hasMovePosition_ = hasMoveRotation_ = false;
        return;
    }
    if (!hasMovePosition_ && !hasMoveRotation_) return;  // the requests were let go while asleep
    bool dynamic = bodyType_ == RigidbodyType2D::Dynamic;
    if (!dynamic || !body_->IsAwake()) body_->SetAwake(true);
    if (hasMovePosition_) {
        b2Vec2 target = (1.0f / dt) * (ToB2(movePosition_) - body_->GetPosition());
        b2Vec2 set = target;
        savedLinear_ = FromB2(body_->GetLinearVelocity());
        sleptPosition_ = movePosition_;
        driveLinear_ = FromB2(target);
        drivenLinear_ = true;
        if (dynamic) {
            // Undo what the step adds before moving the body: gravity, then damping.
            set = (1.0f + dt * body_->GetLinearDamping()) * target -
                  (dt * body_->GetGravityScale()) * world_->world.GetGravity();
            ShiftLinear(body_, set - body_->GetLinearVelocity());
        } else {
            body_->SetLinearVelocity(set);
        }
    }
    if (hasMoveRotation_) {
        float target = DeltaRadians(body_->GetAngle(), moveRotation_) / dt;
        savedAngular_ = body_->GetAngularVelocity();
        sleptRotation_ = moveRotation_;
        driveAngular_ = target;
        drivenAngular_ = true;
        if (dynamic)
            ShiftAngular(body_, (1.0f + dt * body_->GetAngularDamping()) * target - savedAngular_);
        else
            body_->SetAngularVelocity(target);
    }
    drovePose_ = true;
    hasMovePosition_ = hasMoveRotation_ = false;
}

void Rigidbody2D::EndDrive() {
    moverListed_ = false;
    if (!body_) return;
    bool dynamic = bodyType_ == RigidbodyType2D::Dynamic;
    // The drive lasts one step; what joints and contacts did to the velocity stays, except what
    // they did to hold the drive back: a body driven every step against the ground or a joint
    // limit would otherwise gather that push step after step, and spin off once the drive stops.
    // A dynamic body that fell asleep in the step stays asleep.
    if (drivenLinear_) {
        if (dynamic) {
            b2Vec2 drive = ToB2(driveLinear_);
            b2Vec2 done = body_->GetLinearVelocity() - drive;
            float length = drive.Length();
            if (length > 0) {
                b2Vec2 along = (1.0f / length) * drive;
                float back = std::min(std::max(-b2Dot(done, along), 0.0f), length);
                done += back * along;
            }
            ShiftLinear(body_, ToB2(savedLinear_) + done - body_->GetLinearVelocity());
        } else {
            body_->SetLinearVelocity(ToB2(savedLinear_));
        }
    }
    if (drivenAngular_) {
        if (dynamic) {
            float done = body_->GetAngularVelocity() - driveAngular_;
            if (done * driveAngular_ < 0)
                done = driveAngular_ > 0 ? std::min(done + driveAngular_, 0.0f)
                                         : std::max(done + driveAngular_, 0.0f);
            if (body_->IsAwake()) ShiftAngular(body_, savedAngular_ + done - body_->GetAngularVelocity());
        } else {
            body_->SetAngularVelocity(savedAngular_);
        }
    }
    drivenKinds_ =
        static_cast<uint8_t>((drivenLinear_ ? kDriveLinear : 0) | (drivenAngular_ ? kDriveAngular : 0));
    drivenLinear_ = drivenAngular_ = false;
}

}  // namespace engine
