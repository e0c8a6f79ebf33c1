#include "engine/core/Instantiate.h"

#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {

class Cloner {
public:
    explicit Cloner(Runtime& rt, bool asPrototype = false) : rt_(rt), asPrototype_(asPrototype) {}

    GameObject* CloneTree(const GameObject* src) {
        GameObject* dst = rt_.NewObject(src->name, asPrototype_);
        dst->tag = src->tag;
        dst->layer_ = src->layer_;
        dst->activeSelf_ = src->activeSelf_;
        const Transform* st = src->transform();
        Transform* dt = dst->transform();
        dt->localPosition_ = st->localPosition_;
        dt->localEuler_ = st->localEuler_;
        dt->localScale_ = st->localScale_;
        map_[src] = dst;
        map_[st] = dt;
        for (const auto& sc : src->components_) {
            if (sc.get() == st) continue;
            const TypeInfo* type = sc->GetType();
            if (!type || !type->create) continue;
            std::unique_ptr<Component> owned = type->create();
            Component* dc = owned.get();
            dc->gameObject_ = dst;
            dc->transform_ = dt;
            dc->type_ = type;
            dc->sequence_ = rt_.NextSequence();
            for (const FieldInfo& f : type->fields)
                f.copy(f.access(dc), f.access(const_cast<Component*>(sc.get())));
            dst->components_.push_back(std::move(owned));
            map_[sc.get()] = dc;
            pairs_.emplace_back(sc.get(), dc);
        }
        for (Transform* child : st->children()) {
            GameObject* cc = CloneTree(child->gameObject());
            cc->transform_->parent_ = dt;
            dt->children_.push_back(cc->transform_);
        }
        return dst;
    }

    void RemapAll() {
        for (auto& [src, dst] : pairs_)
            for (const FieldInfo& f : dst->GetType()->fields) Remap(f, f.access(dst));
        for (auto& [src, dst] : pairs_) dst->OnCloned(*src);
    }

    void Attach(GameObject* clone, Transform* parent, Scene* scene = nullptr) {
        if (parent)
            clone->transform_->AttachTo(parent, -1);
        else
            rt_.AddRoot(scene ? scene : rt_.activeScene, clone);
    }

private:
    void Remap(const FieldInfo& f, void* p) {
        switch (f.kind) {
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: {
                Object* t = f.getTarget(p);
                if (!t) return;
                auto it = map_.find(t);
                if (it != map_.end()) f.setTarget(p, it->second);
                return;
            }
            case FieldKind::Struct:
                for (const FieldInfo& sf : f.structType->fields) Remap(sf, sf.access(p));
                return;
            case FieldKind::List: {
                FieldKind ek = f.element->kind;
                if (ek != FieldKind::ObjectRef && ek != FieldKind::ComponentRef && ek != FieldKind::Struct &&
                    ek != FieldKind::List)
                    return;
                size_t n = f.listSize(p);
                for (size_t i = 0; i < n; ++i) Remap(*f.element, f.listAt(p, i));
                return;
            }
            default:
                return;
        }
    }

    Runtime& rt_;
    bool asPrototype_ = false;
    std::unordered_map<const Object*, Object*> map_;
    std::vector<std::pair<const Component*, Component*>> pairs_;
};

static GameObject* CloneInto(const GameObject* original, Transform* parent, const Vector3* pos,
                             const Quaternion* rot) {
    if (!original || original->IsDestroyRequested()) return nullptr;
    Runtime& rt = Runtime::Current();
    Cloner cloner(rt);
    GameObject* clone = cloner.CloneTree(original);
    cloner.RemapAll();
    cloner.Attach(clone, parent);
    if (pos) clone->transform()->SetPositionAndRotation(*pos, *rot);
    rt.Activate(clone);  // wakes only after the clone has its final place
    return clone;
}

GameObject* InstantiateInto(const GameObject* original, Scene* scene, Transform* parent, bool asPrototype) {
    if (!original) return nullptr;
    Runtime& rt = Runtime::Current();
    Cloner cloner(rt, asPrototype);
    GameObject* clone = cloner.CloneTree(original);
    cloner.RemapAll();
    if (asPrototype && parent)
        clone->transform()->SetParent(parent, false);
    else if (!asPrototype)
        cloner.Attach(clone, parent, scene);
    if (!asPrototype) rt.Activate(clone);
    return clone;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return CloneInto(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, const Quaternion& rotation,
                        Transform* parent) {
    return CloneInto(original, parent, &position, &rotation);
}

}  // namespace engine
