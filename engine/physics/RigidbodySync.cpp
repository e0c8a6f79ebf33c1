// Rigidbody2D: keeping the body and its transform in step, and the one-step move drives.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Pose.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

void Rigidbody2D::RecordSync() {
    const Transform& t = *transform();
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

void Rigidbody2D::WriteBack(PoseWriter& writer) {
    writer.Write(*transform(), FromB2(body_->GetPosition()), worldZ_, body_->GetAngle());
    RecordSync();
    drovePose_ = false;
    for (Collider2D* c : colliders_) c->syncedVersion_ = c->transform()->worldVersion();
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
    bool dynamic = bodyType_ == RigidbodyType2D::Dynamic;
    if (hasMovePosition_) {
        b2Vec2 target = (1.0f / dt) * (ToB2(movePosition_) - body_->GetPosition());
        b2Vec2 set = target;
        // Undo what the step adds before moving the body: gravity, then damping.
        if (dynamic)
            set = (1.0f + dt * body_->GetLinearDamping()) * target -
                  (dt * body_->GetGravityScale()) * world_->world.GetGravity();
        savedLinear_ = FromB2(body_->GetLinearVelocity());
        driveLinear_ = FromB2(target);
        drivenLinear_ = true;
        body_->SetLinearVelocity(set);
    }
    if (hasMoveRotation_) {
        float target = DeltaRadians(body_->GetAngle(), moveRotation_) / dt;
        float set = dynamic ? (1.0f + dt * body_->GetAngularDamping()) * target : target;
        savedAngular_ = body_->GetAngularVelocity();
        driveAngular_ = target;
        drivenAngular_ = true;
        body_->SetAngularVelocity(set);
    }
    body_->SetAwake(true);
    drovePose_ = true;
    hasMovePosition_ = hasMoveRotation_ = false;
}

void Rigidbody2D::EndDrive() {
    moverListed_ = false;
    if (!body_) return;
    bool dynamic = bodyType_ == RigidbodyType2D::Dynamic;
    // The drive lasts one step; what joints and contacts did to the velocity stays.
    if (drivenLinear_) {
        b2Vec2 v = ToB2(savedLinear_);
        if (dynamic) v += body_->GetLinearVelocity() - ToB2(driveLinear_);
        body_->SetLinearVelocity(v);
    }
    if (drivenAngular_) {
        float w = savedAngular_;
        if (dynamic) w += body_->GetAngularVelocity() - driveAngular_;
        body_->SetAngularVelocity(w);
    }
    drivenLinear_ = drivenAngular_ = false;
}

}  // namespace engine
