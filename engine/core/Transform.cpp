/*
 * Keeps a tree of transforms whose stored values are local position, Euler angles and scale, with
 * world matrix and rotation as a cache filled on demand. The pose setters write local values,
 * converting world input through the parent, then call MarkDirty, which flags the whole subtree.
 * localToWorldMatrix later rebuilds what is flagged, parents first. A clean transform relies on
 * clean ancestors, so a change of local values or parent needs MarkDirty after it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

TY_REGISTER(Transform) {
    type.Base<Component>();
    type.Field("localPosition", &Transform::localPosition_);
    type.Field("localEulerAngles", &Transform::localEuler_);
    type.Field("localScale", &Transform::localScale_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Unlinks from the parent or, for a root, from the runtime's roots. Nothing is marked dirty here:
// the caller does that once the new place is settled.
void Transform::Detach() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else if (Runtime* rt = Runtime::TryCurrent()) {
        rt->RemoveRoot(gameObject());
    }
}

// Detach must have run first, since the old parent's list is not touched. An index of -1 or past
// the end appends.
void Transform::AttachTo(Transform* p, int index) {
    parent_ = p;
    auto& sib = p->children_;
    if (index < 0 || index > static_cast<int>(sib.size()))
        sib.push_back(this);
    else
        sib.insert(sib.begin() + index, this);
    MarkDirty(true);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    Runtime* rt = Runtime::TryCurrent();
    // The values read from here on depend on the old parent, so they are taken before Detach.
    bool wasActive = go->activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Scene* oldScene = go->scene();

    Detach();
    if (newParent) {
        AttachTo(newParent, -1);
    } else if (rt) {
        rt->AddRoot(oldScene ? oldScene : rt->activeScene, go);
    }
    if (keepWorld) {
        localPosition_ = newParent ? newParent->worldToLocalMatrix().MultiplyPoint(worldPos) : worldPos;
        Quaternion parentRot = newParent ? newParent->rotation() : Quaternion{};
        localEuler_ = (parentRot.Inverse() * worldRot).EulerAngles();
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        // Undoes lossyScale's product per axis: a world scale of 6 under a parent scale of 2 gives
        // 3. A parent scale of 0 cannot be divided out, so the world value becomes the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // AttachTo marked the subtree before the local values were rewritten, and a callback may have
    // refilled the cache since; a move to the root has not been marked at all.
    MarkDirty(true);
    bool nowActive = go->activeInHierarchy();
    // A new parent can change whether the object is active in the hierarchy; the runtime is told
    // only when it did, and not for prototypes.
    if (rt && !go->IsPrototype() && wasActive != nowActive) {
        if (nowActive)
            rt->Activate(go);
        else
            rt->Deactivate(go);
    }
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* sib = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        sib = &parent_->children_;
    } else if (Scene* s = gameObject()->scene()) {
        for (GameObject* r : s->roots()) roots.push_back(r->transform());
        sib = &roots;
    }
    if (!sib) return 0;
    auto it = std::find(sib->begin(), sib->end(), this);
    return it == sib->end() ? 0 : static_cast<int>(it - sib->begin());
}

// The index is the place after removal: in A, B, C, moving A to 1 gives B, A, C. World poses do
// not depend on sibling order, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        Scene* s = gameObject()->scene();
        if (!s) return;
        auto& roots = s->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), gameObject()), roots.end());
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, gameObject());
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes the first child that matches at each level and never goes back: if two children are called
// a and only the second holds b, a/b gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// Marks each transform before notifying its components, and parents before children, so a callback
// that reads its own world pose gets the new one.
void Transform::MarkDirty(bool notify) {
    if (children_.empty()) {  // a leaf: no walk needed
        dirty_ = true;
        ++worldVersion_;
        if (notify)
            for (auto& c : gameObject()->Components()) c->OnTransformChanged();
        return;
    }
    // Iterative over the subtree: deep hierarchies must not recurse the stack away. Small subtrees
    // (a body part with its badge) stay on a fixed stack: physics marks one every step.
    Transform* fixed[32];
    std::vector<Transform*> spill;
    size_t top = 0;
    fixed[top++] = this;
    auto push = [&](Transform* t) {
        if (spill.empty() && top < std::size(fixed)) {
            fixed[top++] = t;
            return;
        }
        // The 33rd waiting transform moves all 32 to the heap list, which then takes every push
        // until it runs empty.
        if (spill.empty()) spill.assign(fixed, fixed + top);
        spill.push_back(t);
    };
    auto pop = [&]() -> Transform* {
        if (!spill.empty()) {
            Transform* t = spill.back();
            spill.pop_back();
            if (spill.empty()) top = 0;  // everything left was moved to the spill
            return t;
        }
        return top ? fixed[--top] : nullptr;
    };
    while (Transform* t = pop()) {
        t->dirty_ = true;
        ++t->worldVersion_;
        if (notify)
            for (auto& c : t->gameObject()->Components()) c->OnTransformChanged();
        for (Transform* c : t->children_) push(c);
    }
}

// Recurses up through dirty parents and stops at the first clean one. Rotation is cached beside
// the matrix, multiplied without scale, so scaling does not leak into it.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Quaternion lr = Quaternion::Euler(localEuler_);
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, lr, localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = parent_->rotation() * lr;
        } else {
            world_ = local;
            worldRotation_ = lr;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetColumn3(3);
}

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies local scales up the chain and ignores rotation, so under a rotated, unevenly scaled
// parent it can differ from what the matrix does.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty(true);
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    MarkDirty(true);
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty(true);
}

void Transform::SetLocalPositionAndEuler(Vector3 p, Vector3 e) {
    localPosition_ = p;
    localEuler_ = e;
    MarkDirty(true);
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
    MarkDirty(true);
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion local = parent_ ? parent_->rotation().Inverse() * q : q;
    localEuler_ = local.EulerAngles();
    MarkDirty(true);
}

void Transform::SetPositionAndRotation(Vector3 p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
    Quaternion local = parent_ ? parent_->rotation().Inverse() * q : q;
    localEuler_ = local.EulerAngles();
    MarkDirty(true);
}

// Only z is made local, by subtracting angles: 90 degrees under a parent at 30 stores 60. Local x
// and y stay as they are.
void Transform::SetWorldPoseSilently(Vector3 p, float zDegrees) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
    float parentZ = parent_ ? parent_->eulerAngles().z : 0.0f;
    localEuler_ = {localEuler_.x, localEuler_.y, zDegrees - parentZ};
    // Comes before the children's pass so that their callbacks compute from the new pose. It
    // covers the subtree too, so a descendant's worldVersion_ rises by 2 in all: compare it for
    // change, not for step size.
    MarkDirty(false);
    // Children of a body are moved by code from physics' point of view: they get notified.
    for (Transform* c : children_) c->MarkDirty(true);
}

void Transform::SetLocalPoseSilently(Vector3 localPosition, float localZDegrees) {
    localPosition_ = localPosition;
    localEuler_.z = localZDegrees;
    MarkDirty(false);
    for (Transform* c : children_) c->MarkDirty(true);
}

}  // namespace engine
