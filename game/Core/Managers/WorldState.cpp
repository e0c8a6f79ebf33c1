/*
 * Turns the world into a JSON record and, in the same pass, into a 64-bit hash. Build walks the
 * live objects, the ropes and the nails, and Describe writes one object's record while feeding the
 * same values to the hash. Instance ids go only into the record, so worlds that differ in nothing
 * but ids hash alike. The order of the Add calls is part of the result: moving or adding one
 * changes the hashes.
 */
#include "game/Core/Managers/WorldState.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Components/DamageableItem.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/Rope.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "game/Gameplay/Ropes/Nail.h"

namespace Core::Managers {

namespace {

using nlohmann::ordered_json;

// The 64-bit FNV-1a hash: each byte is xored in, then the value is multiplied by the prime,
// wrapping on overflow. Numbers go in as their raw bytes, so the slightest difference in a float
// changes the result.
class Fnv {
public:
    void Add(const void* bytes, size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
    }
    void Add(float f) {
        if (f == 0) f = 0;  // -0 and 0 are one position
        Add(&f, sizeof f);
    }
    void Add(int64_t i) { Add(&i, sizeof i); }
    void Add(const std::string& s) {
        // The length goes in first to keep neighbouring strings apart: "ab" then "c" would
        // otherwise hash like "a" then "bc".
        Add(static_cast<int64_t>(s.size()));
        Add(s.data(), s.size());
    }
    uint64_t value = 0xcbf29ce484222325ull;
};

// The containers, in a fixed order, with their names.
std::vector<std::pair<const char*, engine::Transform*>> Containers() {
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    // No spawner means no containers. The pointers in the list may be null, and both callers test
    // for that.
    if (!spawner) return {};
    return {{"characters", spawner->RoleContainer()},
            {"blocks", spawner->BlocksContainer()},
            {"props", spawner->PropsContainer()},
            {"other", spawner->OtherContainer()}};
}

// The objects of the world: live direct children of the containers, in container order.
std::vector<std::pair<const char*, engine::GameObject*>> Objects() {
    std::vector<std::pair<const char*, engine::GameObject*>> out;
    for (auto [name, container] : Containers()) {
        if (!container) continue;
        // The order of the children counts: the same objects in another order give another hash.
        for (engine::Transform* child : container->children())
            if (!child->gameObject()->IsDestroyRequested()) out.emplace_back(name, child->gameObject());
    }
    return out;
}

uint32_t IdOf(const engine::Rigidbody2D* body) {
    // The id is that of the object carrying the body. For a body on a child object it is not the
    // id in the record of the parent. 0 stands for no body.
    return body ? body->gameObject()->GetInstanceID() : 0;
}

// One object as a record; the same values go into the hash, ids excepted.
ordered_json Describe(const char* container, engine::GameObject* go, Fnv& hash) {
    ordered_json o = ordered_json::object();
    engine::Transform* t = go->transform();
    engine::Vector3 p = t->position();
    float angle = t->eulerAngles().z;
    // Stays 0 unless ReadSortingOrder sets it.
    int order = 0;
    MapLoader::ReadSortingOrder(go, order);
    const auto* info = go->GetComponent<Core::Data::ItemInfo>();
    o["id"] = go->GetInstanceID();
    o["container"] = container;
    o["name"] = go->name;
    o["itemId"] = info ? info->itemId : 0;
    o["position"] = {p.x, p.y};
    o["angle"] = angle;
    o["layer"] = go->GetLayer();
    o["sortingOrder"] = order;
    hash.Add(std::string(container));
    hash.Add(go->name);
    hash.Add(static_cast<int64_t>(info ? info->itemId : 0));
    hash.Add(p.x);
    hash.Add(p.y);
    hash.Add(angle);
    hash.Add(static_cast<int64_t>(go->GetLayer()));
    hash.Add(static_cast<int64_t>(order));
    ordered_json bodies = ordered_json::array();
    for (engine::Rigidbody2D* body : go->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        engine::Vector2 v = body->velocity();
        bodies.push_back({{"velocity", {v.x, v.y}}, {"angularVelocity", body->angularVelocity()}});
        hash.Add(v.x);
        hash.Add(v.y);
        hash.Add(body->angularVelocity());
    }
    o["bodies"] = std::move(bodies);
    ordered_json joints = ordered_json::array();
    for (engine::Joint2D* joint : go->GetComponentsInChildren<engine::Joint2D>(true)) {
        joints.push_back({{"connected", IdOf(joint->connectedBody())}, {"enabled", joint->enabled}});
        // Only whether the joint is connected is hashed, because ids are kept out. A joint moved
        // from one body to another adds the same value here.
        hash.Add(static_cast<int64_t>(joint->connectedBody() != nullptr));
        hash.Add(static_cast<int64_t>(joint->enabled));
    }
    o["joints"] = std::move(joints);
    // "health" has two shapes: a list with a value per body part for a character, a single number
    // for a damageable item. Objects that are neither have no such key.
    if (const auto* role = go->GetComponent<Gameplay::Roles::Role>()) {
        o["side"] = static_cast<int>(role->roleType);
        hash.Add(static_cast<int64_t>(role->roleType));
        ordered_json health = ordered_json::array();
        for (const auto* part : go->GetComponentsInChildren<Gameplay::Roles::RoleBodyPart>(true)) {
            health.push_back(part->CurrentHealth());
            hash.Add(part->CurrentHealth());
        }
        o["health"] = std::move(health);
    } else if (const auto* item = go->GetComponent<Gameplay::Components::DamageableItem>()) {
        o["health"] = item->CurrentHealth();
        hash.Add(item->CurrentHealth());
    }
    return o;
}

ordered_json Build(uint64_t* hashOut) {
    Fnv hash;
    ordered_json objects = ordered_json::array();
    for (auto [container, go] : Objects()) objects.push_back(Describe(container, go, hash));
    ordered_json ropes = ordered_json::array();
    if (auto* manager = Gameplay::Ropes::RopeManager::Instance())
        for (const Gameplay::Ropes::Rope* rope : manager->Ropes()) {
            // A pair of ids, source first. A rope tied at one end to object 12 gives [12, 0].
            ropes.push_back({IdOf(rope->SourceRigidbody()), IdOf(rope->TargetRigidbody())});
            hash.Add(static_cast<int64_t>(rope->TargetRigidbody() != nullptr));
        }
    ordered_json nails = ordered_json::array();
    if (auto* manager = Gameplay::Ropes::NailManager::Instance())
        for (const Gameplay::Ropes::Nail* nail : manager->Nails()) {
            nails.push_back(IdOf(nail->SourceRigidbody()));
            hash.Add(static_cast<int64_t>(nail->SourceRigidbody() != nullptr));
        }
    // Ropes and nails add the same kind of value, so the counts tell them apart: without them, two
    // ropes tied at both ends and one nail would hash like one such rope and two nails.
    hash.Add(static_cast<int64_t>(objects.size()));
    hash.Add(static_cast<int64_t>(ropes.size()));
    hash.Add(static_cast<int64_t>(nails.size()));
    if (hashOut) *hashOut = hash.value;
    ordered_json root = ordered_json::object();
    // 16 hex digits and the closing zero. The hash is stored as text because many JSON readers
    // keep numbers as doubles, which are exact only up to 2^53.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value));
    root["hash"] = text;
    root["objects"] = std::move(objects);
    root["ropes"] = std::move(ropes);
    root["nails"] = std::move(nails);
    return root;
}

}  // namespace

uint64_t WorldState::Hash() {
    uint64_t hash = 0;
    // The full record is built and dropped, so a hash costs about as much as a dump.
    Build(&hash);
    return hash;
}

// Same form as the "hash" value in the dump, so the two can be compared as text.
std::string WorldState::HashText() {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Hash()));
    return text;
}

// Gives a line such as "characters=2 blocks=5 props=0 other=1 ropes=1 nails=0". Objects about to
// be destroyed are not counted, as in the dump. Without a spawner only the ropes and nails appear.
std::string WorldState::CountText() {
    std::string text;
    for (auto [name, container] : Containers()) {
        size_t count = 0;
        if (container)
            for (engine::Transform* child : container->children())
                count += child->gameObject()->IsDestroyRequested() ? 0 : 1;
        text += std::string(name) + "=" + std::to_string(count) + " ";
    }
    auto* ropes = Gameplay::Ropes::RopeManager::Instance();
    auto* nails = Gameplay::Ropes::NailManager::Instance();
    text += "ropes=" + std::to_string(ropes ? ropes->Ropes().size() : 0);
    text += " nails=" + std::to_string(nails ? nails->Nails().size() : 0);
    return text;
}

std::string WorldState::DumpJson() {
    return engine::DumpCompact(Build(nullptr));
}

}  // namespace Core::Managers
