#pragma once
// Transform: position, rotation (3D Euler degrees) and scale (negative mirrors) relative to the
// parent, and the ordered list of children. World values are computed from the chain and cached.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math3D.h"

namespace engine {

class Transform final : public Component {
    TY_TYPE(Transform)
public:
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* root();

    // keepWorld: the world pose stays (local values are recomputed); otherwise local values stay.
    void SetParent(Transform* newParent, bool keepWorld = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Vector3 localScale() const { return localScale_; }
    Quaternion localRotation() const { return Quaternion::Euler(localEuler_); }
    void SetLocalPosition(Vector3 p);
    void SetLocalEulerAngles(Vector3 e);
    void SetLocalRotation(const Quaternion& q) { SetLocalEulerAngles(q.EulerAngles()); }
    void SetLocalScale(Vector3 s);
    void SetLocalPositionAndEuler(Vector3 p, Vector3 e);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, const Quaternion& q);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDelta) { SetLocalEulerAngles(localEuler_ + eulerDelta); }

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    // Bumped whenever this transform's world pose may have changed (its own or an ancestor's
    // change). Physics compares it with the value it saw after writing a body's pose.
    uint64_t worldVersion() const { return worldVersion_; }

    // Sets the world pose without notifying OnTransformChanged (physics writing a body's pose).
    void SetWorldPoseSilently(Vector3 p, float zDegrees);
    // The same with local values the caller has worked out itself (physics writing many bodies
    // under one parent): the local position and the local z angle.
    void SetLocalPoseSilently(Vector3 localPosition, float localZDegrees);

private:
    friend class GameObject;
    friend class Cloner;
    friend class Runtime;
    void MarkDirty(bool notify);
    void Detach();
    void AttachTo(Transform* p, int index);

    // What physics writes for every moving body after each step, side by side.
    Transform* parent_ = nullptr;
    uint64_t worldVersion_ = 1;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    mutable bool dirty_ = true;
    std::vector<Transform*> children_;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
};

}  // namespace engine
