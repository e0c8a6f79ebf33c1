/*
 * Clones an object tree in stages that must keep their order. CloneTree copies objects, poses and
 * components while recording which clone stands for which original; RemapAll then redirects
 * references inside the tree; the clone is placed, and live clones are activated last. Field
 * copying is driven by a ClonePlan per component type, built from the reflected fields on first
 * use and shared by later clones. CloneInto serves the public Instantiate calls, while
 * InstantiateInto also takes a target scene and can produce prototypes.
 */
#include "engine/core/Instantiate.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// How a component type is copied, worked out once per type from its reflected fields: where each
// field sits from the component's address (the same for every object of the type), plain bytes
// copied in runs where the fields allow it, and which fields may hold references to remap.
struct ClonePlan {
    // In copies, a nonzero bytes means a memcpy with field left null, and zero means field does
    // the copying. In refs, bytes stays zero and field is set.
    struct Step {
        std::ptrdiff_t offset = 0;
        uint32_t bytes = 0;                // a byte copy of this many bytes, or
        const FieldInfo* field = nullptr;  // the field's own copy
    };
    size_t fieldCount = 0;  // of the type when the plan was made
    std::vector<Step> copies;
    std::vector<Step> refs;  // fields that are or may contain references
};

// Looks through structs and lists to any depth, so a list of structs with one ComponentRef inside
// counts as holding references.
bool MayHoldRefs(const FieldInfo& f) {
    switch (f.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return true;
        case FieldKind::Struct:
            return f.structType && std::any_of(f.structType->fields.begin(), f.structType->fields.end(),
                                               [](const FieldInfo& sf) { return MayHoldRefs(sf); });
        case FieldKind::List:
            return f.element && MayHoldRefs(*f.element);
        default:
            return false;
    }
}

// The sample serves only to measure offsets: each is the address of a field minus the address of
// the component. The plan then applies to other components of the same type.
ClonePlan MakePlan(const TypeInfo& type, const Component* sample) {
    ClonePlan plan;
    plan.fieldCount = type.fields.size();
    auto* base = const_cast<char*>(reinterpret_cast<const char*>(sample));
    for (const FieldInfo& f : type.fields) {
        std::ptrdiff_t offset = static_cast<char*>(f.access(const_cast<Component*>(sample))) - base;
        // A field can be in both lists. Its copy first brings over the original's target, and
        // RemapAll redirects it later.
        if (MayHoldRefs(f)) plan.refs.push_back({offset, 0, &f});
        if (!f.trivialSize) {
            plan.copies.push_back({offset, 0, &f});
            continue;
        }
        ClonePlan::Step* last = plan.copies.empty() ? nullptr : &plan.copies.back();
        // Adjacent plain fields merge into one run: 4 bytes at offset 40 followed by 4 bytes at
        // offset 44 become a single copy of 8 bytes at 40. A gap, or a field with its own copy in
        // between, starts a new run.
        if (last && last->bytes && last->offset + last->bytes == offset)
            last->bytes += f.trivialSize;  // right after the previous run of plain bytes
        else
            plan.copies.push_back({offset, f.trivialSize, nullptr});
    }
    return plan;
}

const ClonePlan& PlanFor(const TypeInfo& type, const Component* sample) {
    // Allocated once and never freed, so the plans outlive the destruction of other statics at
    // exit.
    static auto& plans = *new std::unordered_map<const TypeInfo*, ClonePlan>();
    auto it = plans.find(&type);
    // A plan made before the type had all its present fields would miss some, so a different field
    // count rebuilds it.
    if (it == plans.end() || it->second.fieldCount != type.fields.size())
        it = plans.insert_or_assign(&type, MakePlan(type, sample)).first;
    return it->second;
}

}  // namespace

// Holds the state of one cloning. Call CloneTree, then RemapAll, then Attach if the clone needs a
// place: map_ is complete only after the whole tree is copied, and is searchable only once
// RemapAll has sorted it.
class Cloner {
public:
    explicit Cloner(Runtime& rt, bool asPrototype = false) : rt_(rt), asPrototype_(asPrototype) {
        map_.reserve(64);
        pairs_.reserve(48);
    }

    GameObject* CloneTree(const GameObject* src) {
        GameObject* dst = rt_.NewObject(src->name, asPrototype_);
        dst->tag = src->tag;
        dst->layer_ = src->layer_;
        // Written directly instead of through SetActive, so nothing is activated or deactivated
        // while the tree is half built.
        dst->activeSelf_ = src->activeSelf_;
        const Transform* st = src->transform();
        Transform* dt = dst->transform();
        dt->localPosition_ = st->localPosition_;
        dt->localEuler_ = st->localEuler_;
        dt->localScale_ = st->localScale_;
        // The object and its Transform are both mapped because references may target either. The
        // Transform is not added to pairs_, so it gets no plan, remapping or OnCloned call; its
        // pose is copied by hand above.
        map_.emplace_back(src, dst);
        map_.emplace_back(st, dt);
        dst->components_.reserve(src->components_.size());
        for (const auto& sc : src->components_)
            if (sc.get() != st) CloneComponent(sc.get(), dst);
        dt->children_.reserve(st->children().size());
        for (Transform* child : st->children()) {
            GameObject* cc = CloneTree(child->gameObject());
            // Both ends of the link are set here without AttachTo. Children are appended in source
            // order, so a child keeps its index in the clone.
            cc->transform_->parent_ = dt;
            dt->children_.push_back(cc->transform_);
        }
        return dst;
    }

    // Runs after the whole tree is copied, because a component may refer to an object that was
    // cloned later than itself.
    void RemapAll() {
        std::sort(map_.begin(), map_.end());
        for (auto& [src, dst] : pairs_) {
            char* base = reinterpret_cast<char*>(dst);
            for (const ClonePlan::Step& s : PlanFor(*dst->GetType(), src).refs)
                Remap(*s.field, base + s.offset);
        }
        // A separate pass, so that when the first OnCloned runs, the reflected references of all
        // cloned components already point to their final targets.
        for (auto& [src, dst] : pairs_) dst->OnCloned(*src);
    }

    void Attach(GameObject* clone, Transform* parent, Scene* scene = nullptr) {
        if (parent)
            clone->transform_->AttachTo(parent, -1);
        else
            rt_.AddRoot(scene ? scene : rt_.activeScene, clone);
    }

private:
    void CloneComponent(const Component* sc, GameObject* dst) {
        const TypeInfo* type = sc->GetType();
        // A component whose type has no factory is left out of the clone. It never enters map_, so
        // references to it keep pointing to the original.
        if (!type || !type->create) return;
        std::unique_ptr<Component> owned = type->create();
        Component* dc = owned.get();
        dc->gameObject_ = dst;
        dc->transform_ = dst->transform();
        dc->type_ = type;
        dc->sequence_ = rt_.NextSequence();
        const char* from = reinterpret_cast<const char*>(sc);
        char* to = reinterpret_cast<char*>(dc);
        for (const ClonePlan::Step& s : PlanFor(*type, sc).copies) {
            if (s.bytes)
                std::memcpy(to + s.offset, from + s.offset, s.bytes);
            else
                s.field->copy(to + s.offset, from + s.offset);
        }
        dst->components_.push_back(std::move(owned));
        map_.emplace_back(sc, dc);
        pairs_.emplace_back(sc, dc);
    }

    // Binary search by original address, valid only after RemapAll has sorted map_. Null means the
    // object is not part of the cloned tree.
    Object* Find(const Object* original) const {
        auto it = std::lower_bound(map_.begin(), map_.end(), original,
                                   [](const auto& entry, const Object* key) { return entry.first < key; });
        return it != map_.end() && it->first == original ? it->second : nullptr;
    }

    void Remap(const FieldInfo& f, void* p) {
        switch (f.kind) {
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: {
                Object* t = f.getTarget(p);
                if (!t) return;
                // With no clone found, the copied value stands. A door's reference to its own
                // hinge moves to the cloned hinge, while its reference to a player outside the
                // tree still names that player.
                if (Object* clone = Find(t)) f.setTarget(p, clone);
                return;
            }
            case FieldKind::Struct:
                for (const FieldInfo& sf : f.structType->fields) Remap(sf, sf.access(p));
                return;
            case FieldKind::List: {
                FieldKind ek = f.element->kind;
                // Elements of other kinds cannot hold references, so a long list of numbers inside
                // a struct is not walked.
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
    std::vector<std::pair<const Object*, Object*>> map_;  // originals to their clones, sorted to look up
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
    // pos and rot come as a pair: rot is dereferenced whenever pos is set. The pose is applied
    // after attaching, so the world position is reached under the new parent.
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
    // A prototype without a parent is left unplaced, outside the roots of any scene, and no
    // prototype is activated here.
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
