/*
 * Turns the objects under the spawner's three containers, with the ropes and nails on them, into
 * plain records and builds them again from those records. A record names a thing by number and a
 * body by its index in the thing's body list, so it holds no pointers and outlives the objects.
 * The two maps keep number and object findable from either side, and Bind moves a number onto a
 * rebuilt object. Things have to be recreated before Tie and Pin run, because these resolve their
 * ends through BodyOf. Untie and Unpin work the other way, comparing the live joints with the
 * record.
 */
#include "game/Core/Managers/WorldThings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/SpawnHooks.h"
#include "game/Gameplay/Ropes/Nail.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/Rope.h"
#include "game/Gameplay/Ropes/RopeManager.h"

namespace Core::Managers {

using Core::Data::BodyPose;
using Core::Data::NailSaveData;
using Core::Data::RopeSaveData;
using Core::Data::ThingPlace;
using Core::Data::ThingSaveData;
using Core::Data::TieSaveData;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Transform;
using Gameplay::Ropes::Nail;
using Gameplay::Ropes::NailManager;
using Gameplay::Ropes::Rope;
using Gameplay::Ropes::RopeManager;

namespace {

// Anchors made again from a record read back within this of it.
constexpr float kSameAnchor = 1e-3f;
// How far a nailed thing's spot may sit from the nail's point and still be the thing it held.
constexpr float kNailDrift = 0.05f;

MapLoader* Loader() {
    MapManager* maps = MapManager::Instance();
    return maps ? maps->mapLoader.Get() : nullptr;
}

// Only the direct parent is compared, so a limb nested inside a thing gives nullopt. ThingOf
// relies on this to climb past it.
std::optional<ThingPlace> PlaceOf(const GameObject* go) {
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    const Transform* parent = go->transform()->parent();
    if (!spawner || !parent) return std::nullopt;
    if (parent == spawner->BlocksContainer()) return ThingPlace::Blocks;
    if (parent == spawner->PropsContainer()) return ThingPlace::Props;
    if (parent == spawner->RoleContainer()) return ThingPlace::Characters;
    return std::nullopt;
}

// The order of this list is what identifies a body in the records: both the poses and the body
// index of a tie count along it.
std::vector<Rigidbody2D*> Bodies(const GameObject* thing) {
    return thing->GetComponentsInChildren<Rigidbody2D>(true);
}

// An object asked to be destroyed still exists until the flush, so a null test alone would accept
// it.
bool Live(const GameObject* go) {
    return go && !go->IsDestroyRequested();
}

// A character as the spawner starts one: facing and order first, then its start and its weapon.
GameObject* StartCharacter(const GameObject* prefab, const ThingSaveData& r) {
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    if (!spawner || !prefab) return nullptr;
    GameObject* go = engine::Instantiate(prefab, {r.prop.x, r.prop.y, 0}, engine::Quaternion::Identity(),
                                         spawner->RoleContainer());
    go->name = prefab->name;
    // The sign of the x scale carries the facing, and Capture reads it back as localScale().x < 0.
    go->transform()->SetLocalScale(r.mirrored ? engine::Vector3{-1, 1, 1} : engine::Vector3::One());
    ObjectSpawner::SetSortingOrder(go, r.prop.sortingOrder);
    // Without an installed start hook the character is still made and returned, but gets no
    // weapon, since that needs the role the hook returns.
    auto& start = SpawnHooks::Get().startCharacter;
    if (Gameplay::Roles::Role* role = start ? start(go) : nullptr) spawner->EquipInitialWeaponForRole(role);
    return go;
}

}  // namespace

// Climbs from the component's own object and stops at the first one standing directly in a
// container. For a hand under an arm under a character, hand and arm have no place, so the
// character is returned. A part outside the containers runs past the root and gives null.
GameObject* WorldThings::ThingOf(const engine::Component* part) {
    if (!part) return nullptr;
    for (Transform* t = part->gameObject()->transform(); t; t = t->parent())
        if (PlaceOf(t->gameObject())) return t->gameObject();
    return nullptr;
}

// An object without a number takes the next one, so merely asking changes the maps: the first
// thing gets 1, the second 2.
uint32_t WorldThings::IdOf(GameObject* thing) {
    auto it = byInstance.find(thing->GetInstanceID());
    if (it != byInstance.end()) return it->second;
    uint32_t id = nextThing++;
    Bind(id, thing);
    return id;
}

void WorldThings::Bind(uint32_t thing, GameObject* go) {
    // The old object's reverse entry has to go before its Ref is overwritten, as the Ref is the
    // only source of that instance id here. If number 7 moves from instance 40 to instance 95,
    // byInstance loses 40 and gains 95, and things[7] holds the new object.
    if (auto old = things.find(thing); old != things.end()) byInstance.erase(old->second.Id());
    things[thing] = go;
    byInstance[go->GetInstanceID()] = thing;
}

GameObject* WorldThings::Find(uint32_t thing) const {
    auto it = things.find(thing);
    GameObject* go = it == things.end() ? nullptr : it->second.Get();
    return Live(go) ? go : nullptr;
}

// nextThing is left as it is, so a record kept from before finds nothing instead of a newer object
// that was given the same number.
void WorldThings::Forget() {
    things.clear();
    byInstance.clear();
}

// Tests the Ref and not Live, so a thing that is only marked for destruction keeps its number
// until a later call.
void WorldThings::ForgetGone() {
    for (auto it = things.begin(); it != things.end();) {
        if (it->second.Get()) {
            ++it;
            continue;
        }
        // The reverse entry goes first because its key is read through the iterator, which the
        // next line invalidates.
        byInstance.erase(it->second.Id());
        it = things.erase(it);
    }
}

std::optional<ThingSaveData> WorldThings::Capture(GameObject* thing) {
    if (!thing) return std::nullopt;
    std::optional<ThingPlace> place = PlaceOf(thing);
    const auto* info = thing->GetComponent<Core::Data::ItemInfo>();
    // Refusing comes before IdOf, so an object that cannot be recorded uses up no number.
    if (!place || !info || info->itemId <= 0) return std::nullopt;
    ThingSaveData r;
    r.thing = IdOf(thing);
    r.place = *place;
    // Blocks fill r.block; props and characters share r.prop, and Recreate picks the matching one
    // by place.
    if (r.place == ThingPlace::Blocks)
        r.block = MapLoader::CollectBlock(thing, info->itemId);
    else
        r.prop = MapLoader::CollectProp(thing, info->itemId);
    r.name = thing->name;
    r.mirrored = thing->transform()->localScale().x < 0;
    r.poses = Poses(thing);
    return r;
}

GameObject* WorldThings::Recreate(const ThingSaveData& r) {
    MapLoader* loader = Loader();
    if (!loader) return nullptr;
    GameObject* go = nullptr;
    if (r.place == ThingPlace::Blocks) {
        go = loader->LoadBlock(r.block);
    } else if (r.place == ThingPlace::Props) {
        // The counter lives for this one call, so no order carries over from one recreated prop to
        // the next.
        int counter = ObjectSpawner::kInitialSortingOrder;
        go = loader->LoadProp(r.prop, counter);
        if (go) {
            // Its own order back, even one the loader would hand out anew (the first spawns' 100).
            ObjectSpawner::SetSortingOrder(go, r.prop.sortingOrder);
            if (r.mirrored) go->transform()->SetLocalScale({-1, 1, 1});
        }
    } else {
        go = StartCharacter(loader->GetPrefabById(r.prop.propId), r);
    }
    // A failed build leaves before Bind, so the number keeps what it was bound to.
    if (!go) return nullptr;
    go->name = r.name;
    ApplyPoses(go, r.poses);
    Bind(r.thing, go);
    return go;
}

// The number stays in the maps. Find answers null for it from now on because the object is marked
// for destruction, and Recreate can bind it again later.
bool WorldThings::Remove(uint32_t thing) {
    GameObject* go = Find(thing);
    if (!go) return false;
    // Its ropes and nails go with it now, as on a delete (they would break at the flush).
    for (Rigidbody2D* body : Bodies(go)) {
        if (RopeManager* ropes = RopeManager::Instance()) ropes->CheckBreak(body);
        if (NailManager* nails = NailManager::Instance()) nails->BreakRbNail(body);
    }
    // Out of the simulation now, so that what comes back in its place this frame never meets it.
    go->SetActive(false);
    engine::Object::Destroy(go);
    return true;
}

std::vector<BodyPose> WorldThings::Poses(const GameObject* thing) {
    std::vector<BodyPose> out;
    for (const Rigidbody2D* body : Bodies(thing)) {
        engine::Vector2 p = body->position();
        out.push_back({p.x, p.y, body->rotation()});
    }
    return out;
}

// Pairs bodies and poses by index and stops at the shorter list. With five bodies and three poses,
// bodies 0 to 2 are placed and 3 and 4 stay as they were built.
void WorldThings::ApplyPoses(GameObject* thing, const std::vector<BodyPose>& poses) {
    std::vector<Rigidbody2D*> bodies = Bodies(thing);
    for (size_t i = 0; i < bodies.size() && i < poses.size(); ++i) {
        bodies[i]->SetPosition({poses[i].x, poses[i].y});
        bodies[i]->SetRotation(poses[i].angle);
        bodies[i]->SetVelocity({});
        bodies[i]->SetAngularVelocity(0);
    }
}

// Replaces a body pointer by the thing's number and the body's place in its list: the third body
// of thing 7 becomes {7, 2, localX, localY}. A body that belongs to no thing gives nullopt, and
// with it no rope or nail record. The thing may get its number here, before it was ever captured.
std::optional<TieSaveData> WorldThings::TieOf(const Rigidbody2D* body, float localX, float localY) {
    GameObject* thing = body ? ThingOf(body) : nullptr;
    if (!thing) return std::nullopt;
    std::vector<Rigidbody2D*> bodies = Bodies(thing);
    auto it = std::find(bodies.begin(), bodies.end(), body);
    if (it == bodies.end()) return std::nullopt;
    return TieSaveData{IdOf(thing), static_cast<int>(it - bodies.begin()), localX, localY};
}

Rigidbody2D* WorldThings::BodyOf(const TieSaveData& tie) const {
    GameObject* thing = Find(tie.thing);
    if (!thing) return nullptr;
    std::vector<Rigidbody2D*> bodies = Bodies(thing);
    // The index is checked against the list as it is now: index 4 on a thing that has three bodies
    // left gives null.
    return tie.body >= 0 && tie.body < static_cast<int>(bodies.size()) ? bodies[tie.body] : nullptr;
}

std::optional<RopeSaveData> WorldThings::CaptureRope(const Rope* rope) {
    // Only a rope tied at both ends can be recorded, since a record needs an anchor on each side.
    if (!rope || rope->Status() != Gameplay::Ropes::RopeStatus::Double || !rope->jointA || !rope->jointB)
        return std::nullopt;
    engine::Vector2 a = rope->jointA->connectedAnchor();
    engine::Vector2 b = rope->jointB->connectedAnchor();
    std::optional<TieSaveData> endA = TieOf(rope->SourceRigidbody(), a.x, a.y);
    std::optional<TieSaveData> endB = TieOf(rope->TargetRigidbody(), b.x, b.y);
    if (!endA || !endB) return std::nullopt;
    return RopeSaveData{*endA, *endB};
}

// A nail has two joints: the anchor of one is the spot in the thing's own space, that of the other
// the point in the world. Both are kept because Pin chooses between them.
std::optional<NailSaveData> WorldThings::CaptureNail(const Nail* nail) {
    if (!nail || !nail->IsNailed() || !nail->joint || !nail->fixedJoint) return std::nullopt;
    engine::Vector2 local = nail->joint->connectedAnchor();
    std::optional<TieSaveData> at = TieOf(nail->SourceRigidbody(), local.x, local.y);
    if (!at) return std::nullopt;
    engine::Vector2 world = nail->fixedJoint->connectedAnchor();
    return NailSaveData{*at, world.x, world.y};
}

// A rope with both ends on the thing is listed once, as the two tests are joined in one condition.
// CaptureRope then drops a rope whose other end is on no thing.
std::vector<RopeSaveData> WorldThings::RopesOn(const GameObject* thing) {
    std::vector<RopeSaveData> out;
    RopeManager* ropes = RopeManager::Instance();
    if (!ropes || !thing) return out;
    for (const Rope* rope : ropes->Ropes())
        if (ThingOf(rope->SourceRigidbody()) == thing || ThingOf(rope->TargetRigidbody()) == thing)
            if (std::optional<RopeSaveData> r = CaptureRope(rope)) out.push_back(*r);
    return out;
}

std::vector<NailSaveData> WorldThings::NailsOn(const GameObject* thing) {
    std::vector<NailSaveData> out;
    NailManager* nails = NailManager::Instance();
    if (!nails || !thing) return out;
    for (const Nail* nail : nails->Nails())
        if (ThingOf(nail->SourceRigidbody()) == thing)
            if (std::optional<NailSaveData> n = CaptureNail(nail)) out.push_back(*n);
    return out;
}

// Both bodies are resolved before StartRope, so a missing end never leaves a rope half tied. The
// anchors are stored in body space and turned into world points here, so they land on the same
// spots of things that have moved.
bool WorldThings::Tie(const RopeSaveData& r) {
    RopeManager* ropes = RopeManager::Instance();
    Rigidbody2D* a = BodyOf(r.a);
    Rigidbody2D* b = BodyOf(r.b);
    if (!ropes || !a || !b) return false;
    Rope* rope = ropes->StartRope(a, a->transform()->TransformPoint({r.a.localX, r.a.localY, 0}));
    if (!rope) return false;
    rope->ConnectTo(b, b->transform()->TransformPoint({r.b.localX, r.b.localY, 0}));
    return true;
}

bool WorldThings::Pin(const NailSaveData& n) {
    NailManager* nails = NailManager::Instance();
    Rigidbody2D* body = BodyOf(n.at);
    if (!nails || !body) return false;
    // Back into the world where it was driven while the thing is still there (a nail holds it within
    // a hair of that point); on a thing that has moved since, through the same spot of the thing.
    engine::Vector2 spot = body->transform()->TransformPoint({n.at.localX, n.at.localY, 0});
    engine::Vector2 driven{n.x, n.y};
    // With the spot at (2.00, 1.00) and the nail recorded at (2.03, 1.00) the distance is 0.03,
    // within kNailDrift, so the recorded point is used. Had the thing moved to put the spot at
    // (3.00, 1.00), the distance would be 0.97 and the nail would go through the spot.
    nails->NailTo(body, engine::Vector2::Distance(spot, driven) <= kNailDrift ? driven : spot);
    return true;
}

namespace {

// Going from body to world space and back rounds the floats, so each axis is compared with a
// tolerance: 0.5004 matches 0.5, while 0.502 does not.
bool SameAnchor(engine::Vector2 anchor, const TieSaveData& tie) {
    return std::fabs(anchor.x - tie.localX) <= kSameAnchor && std::fabs(anchor.y - tie.localY) <= kSameAnchor;
}

}  // namespace

// The ends are compared in order, so a rope running from b to a does not match a record from a to
// b. One call breaks one rope even when several match, and it returns at once, so the loop never
// goes on over a list that Break may have changed.
bool WorldThings::Untie(const RopeSaveData& r) {
    RopeManager* ropes = RopeManager::Instance();
    Rigidbody2D* a = BodyOf(r.a);
    Rigidbody2D* b = BodyOf(r.b);
    if (!ropes || !a || !b) return false;
    for (Rope* rope : ropes->Ropes()) {
        if (rope->IsDestroyRequested() || rope->Status() != Gameplay::Ropes::RopeStatus::Double) continue;
        if (rope->SourceRigidbody() != a || rope->TargetRigidbody() != b || !rope->jointA || !rope->jointB)
            continue;
        if (!SameAnchor(rope->jointA->connectedAnchor(), r.a) ||
            !SameAnchor(rope->jointB->connectedAnchor(), r.b))
            continue;
        rope->Break();
        return true;
    }
    return false;
}

bool WorldThings::Unpin(const NailSaveData& n) {
    NailManager* nails = NailManager::Instance();
    Rigidbody2D* body = BodyOf(n.at);
    if (!nails || !body) return false;
    for (Nail* nail : nails->Nails()) {
        if (!nail->IsNailed() || nail->SourceRigidbody() != body || !nail->joint || !nail->fixedJoint)
            continue;
        engine::Vector2 driven = nail->fixedJoint->connectedAnchor();
        bool samePoint = std::fabs(driven.x - n.x) <= kSameAnchor && std::fabs(driven.y - n.y) <= kSameAnchor;
        // Either match is enough, because Pin may keep only one of them. A nail put back at its
        // recorded world point can sit up to kNailDrift from the recorded local spot, and one
        // driven through the spot of a moved thing is away from the recorded world point.
        if (!samePoint && !SameAnchor(nail->joint->connectedAnchor(), n.at)) continue;
        nails->BreakNail(nail);
        return true;
    }
    return false;
}

// Walks blocks, then props, then characters, each in child order, and RestoreWorld recreates them
// in that same order. Things on their way out are passed over, so a restore does not bring them
// back.
WorldThings::Snapshot WorldThings::CaptureWorld() {
    Snapshot s;
    if (ObjectSpawner* spawner = ObjectSpawner::Instance())
        for (Transform* container :
             {spawner->BlocksContainer(), spawner->PropsContainer(), spawner->RoleContainer()})
            if (container)
                for (Transform* child : container->children())
                    if (Live(child->gameObject()))
                        if (std::optional<ThingSaveData> r = Capture(child->gameObject()))
                            s.things.push_back(*r);
    if (RopeManager* ropes = RopeManager::Instance())
        for (const Rope* rope : ropes->Ropes())
            if (!rope->IsDestroyRequested())
                if (std::optional<RopeSaveData> r = CaptureRope(rope)) s.ropes.push_back(*r);
    if (NailManager* nails = NailManager::Instance())
        for (const Nail* nail : nails->Nails())
            if (std::optional<NailSaveData> n = CaptureNail(nail)) s.nails.push_back(*n);
    if (MapManager* maps = MapManager::Instance()) {
        MapManager::MapTextState text = maps->CurrentMapText();
        s.mapJson = std::move(text.json);
        s.mapWhole = text.whole;
        s.mapFromSave = text.fromSave;
    }
    return s;
}

void WorldThings::RestoreWorld(const Snapshot& s) {
    MapManager::ClearWorld();
    // Blocks stay through a clear of the dynamic world; the map loader takes them with the rest.
    if (ObjectSpawner* spawner = ObjectSpawner::Instance())
        for (Transform* container :
             {spawner->BlocksContainer(), spawner->PropsContainer(), spawner->RoleContainer()})
            if (container)
                for (Transform* child : container->children()) {
                    // Switched off at once because the old objects exist until the flush, while
                    // their replacements are made in this same call and would otherwise collide
                    // with them.
                    child->gameObject()->SetActive(false);
                    engine::Object::Destroy(child->gameObject());
                }
    // Recreate binds each recorded number to its new object, and the ropes and nails below find
    // their bodies through those numbers.
    for (const ThingSaveData& thing : s.things) Recreate(thing);
    for (const RopeSaveData& rope : s.ropes) Tie(rope);
    for (const NailSaveData& nail : s.nails) Pin(nail);
    if (MapManager* maps = MapManager::Instance())
        maps->RestoreMapText({s.mapJson, s.mapWhole, s.mapFromSave});
}

}  // namespace Core::Managers
