/*
 * Compares what the managers list with what the scene holds, in both directions: the lists are
 * walked for entries that are gone or not tied, then the scene is searched for things that no list
 * has. The checks append their lines to one shared vector, so a broken thing does not keep the
 * others from being reported. Problems runs the checks in a fixed order, and Run joins their lines
 * into one text.
 */
#include "game/Core/Managers/WorldCheck.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Data/MapDataID.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Ropes/Nail.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/Rope.h"
#include "game/Gameplay/Ropes/RopeManager.h"

namespace Core::Managers {

namespace {

using Gameplay::Roles::Role;
using Gameplay::Roles::ROLE_TYPE;
using Gameplay::Roles::RoleManager;
using Gameplay::Ropes::Nail;
using Gameplay::Ropes::Rope;
using Gameplay::Ropes::RopeStatus;

// The component must not be null: its game object is read without a test.
std::string Quoted(const engine::Component* c) {
    return "'" + c->gameObject()->name + "'";
}

// A character in play: awake in the world, started, not dying and not about to go.
bool InPlay(const Role* role) {
    // Characters that have not started, or are dying or leaving, are left out, because the
    // registry need not list them at those times.
    return role->HasStarted() && !role->IsDead() && !role->IsDestroyRequested() &&
           PoolManager::IsLive(role->gameObject());
}

void CheckList(const std::vector<engine::Ref<Role>>& entries, ROLE_TYPE side, const char* sideName,
               std::vector<std::string>& out) {
    for (const engine::Ref<Role>& entry : entries) {
        const Role* role = entry.Get();
        // An entry whose character is gone has no name to read, so the line gives only the side,
        // and the loop moves on before roleType is touched.
        if (!role || !PoolManager::IsLive(role->gameObject())) {
            out.push_back(std::string("the role registry lists ") + sideName + " that no longer exists");
            continue;
        }
        if (role->roleType != side)
            out.push_back("character " + Quoted(role) + " is listed as " + sideName +
                          " but is on the other side");
    }
}

// A body a rope or nail may hold: there, and not about to go.
bool Holds(const engine::Rigidbody2D* body) {
    return body && PoolManager::IsLive(body->gameObject());
}

// An end of a tied rope: the body is there and the end's hinge holds it.
void CheckRopeEnd(const Rope* rope, const char* end, const engine::Ref<engine::HingeJoint2D>& joint,
                  const engine::Rigidbody2D* body, std::vector<std::string>& out) {
    if (!Holds(body)) {
        out.push_back("rope " + Quoted(rope) + " has lost its end " + end +
                      ": the thing it was tied to is gone");
        // With the body gone, the hinge test below would only report the same loss a second time.
        return;
    }
    const engine::HingeJoint2D* hinge = joint.Get();
    // The hinge must hold the very body the rope names. One that is enabled but connected to some
    // other body is reported as well.
    if (!hinge || !hinge->enabled || hinge->connectedBody() != body)
        out.push_back("rope " + Quoted(rope) + " does not hold its end " + end + ": its hinge is not tied");
}

void CheckRope(const Rope* rope, std::vector<std::string>& out) {
    // Only the ends that the status says are tied get tested: end B of a Single rope is passed
    // over, as it has no body yet. A status without a case here would add no line.
    switch (rope->Status()) {
        case RopeStatus::None:
            out.push_back("rope " + Quoted(rope) + " is listed but tied to nothing");
            return;
        case RopeStatus::Single:
            CheckRopeEnd(rope, "A", rope->jointA, rope->SourceRigidbody(), out);
            return;
        case RopeStatus::Double:
            CheckRopeEnd(rope, "A", rope->jointA, rope->SourceRigidbody(), out);
            CheckRopeEnd(rope, "B", rope->jointB, rope->TargetRigidbody(), out);
            return;
    }
}

void CheckNail(const Nail* nail, std::vector<std::string>& out) {
    // The tests go from the nail itself to its body to its hinge and stop at the first that fails,
    // so a nail adds at most one line.
    if (!nail->gameObject()->activeInHierarchy() || !nail->IsNailed()) {
        out.push_back("nail " + Quoted(nail) + " is listed but pins nothing");
        return;
    }
    const engine::Rigidbody2D* body = nail->SourceRigidbody();
    if (!Holds(body)) {
        out.push_back("nail " + Quoted(nail) + " has lost its end: the thing it pinned is gone");
        return;
    }
    const engine::HingeJoint2D* hinge = nail->joint.Get();
    if (!hinge || !hinge->enabled || hinge->connectedBody() != body)
        out.push_back("nail " + Quoted(nail) + " does not hold the thing it pins: its hinge is not tied");
}

template <class T>
bool Listed(const std::vector<T*>& list, const T* item) {
    // Compares addresses, so two ropes with the same name are still told apart.
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A map text reads, and every thing in it names a template that loads.
void CheckMapText(const std::string& text, const std::string& what, const MapManager* maps,
                  std::vector<std::string>& out) {
    std::string error;
    std::optional<Core::Data::WordSaveData> data = Core::Data::WordSaveData::FromJson(text, what, &error);
    if (!data) {
        out.push_back(what + " does not read: " + error);
        return;
    }
    // Adds a line only if the id finds no template. It runs once per entry, so three blocks with
    // the same unknown id give three lines.
    auto missing = [&](int32_t id, const char* kind) {
        if (!maps->GetPrefabById(id))
            out.push_back(what + " holds " + kind + " " + std::to_string(id) + ", which names no template");
    };
    for (const auto& block : data->blocks) missing(block.blockId, "block");
    for (const auto& prop : data->props) missing(prop.propId, "prop");
}

}  // namespace

void WorldCheck::CheckRoles(std::vector<std::string>& out) {
    RoleManager& registry = RoleManager::Instance();
    CheckList(registry.PlayerEntries(), ROLE_TYPE::PLAYER, "a player", out);
    CheckList(registry.EnemyEntries(), ROLE_TYPE::ENEMY, "an enemy", out);
    // The other direction: characters found in the scene that the registry does not have.
    for (const Role* role : engine::Runtime::Current().FindObjectsOfType<Role>())
        if (InPlay(role) && !registry.IsListed(role))
            out.push_back("character " + Quoted(role) + " is in play but not in the role registry");
}

void WorldCheck::CheckRopesAndNails(std::vector<std::string>& out) {
    engine::Runtime& runtime = engine::Runtime::Current();
    std::vector<Rope*> ropes;
    // Without a manager the list stays empty, and each live tied rope found in the scene below is
    // then reported as unknown.
    if (auto* manager = Gameplay::Ropes::RopeManager::Instance()) ropes = manager->Ropes();
    // Ropes on their way out or waiting in a pool are passed over, since their ends may rightly be
    // untied.
    for (const Rope* rope : ropes)
        if (!rope->IsDestroyRequested() && PoolManager::IsLive(rope->gameObject())) CheckRope(rope, out);
    // A rope with status None is not reported here: it holds nothing, so no manager has to know
    // it.
    for (const Rope* rope : runtime.FindObjectsOfType<Rope>())
        if (rope->Status() != RopeStatus::None && PoolManager::IsLive(rope->gameObject()) &&
            !Listed(ropes, rope))
            out.push_back("rope " + Quoted(rope) + " is in the world but the rope manager does not know it");

    std::vector<Nail*> nails;
    if (auto* manager = Gameplay::Ropes::NailManager::Instance()) nails = manager->Nails();
    for (const Nail* nail : nails)
        if (PoolManager::IsLive(nail->gameObject())) CheckNail(nail, out);
    // As with ropes, a nail that pins nothing may exist without being listed.
    for (const Nail* nail : runtime.FindObjectsOfType<Nail>())
        if (nail->IsNailed() && PoolManager::IsLive(nail->gameObject()) && !Listed(nails, nail))
            out.push_back("nail " + Quoted(nail) + " is in the world but the nail manager does not know it");
}

void WorldCheck::CheckPools(std::vector<std::string>& out) {
    if (const PoolManager* pools = PoolManager::Instance())
        for (std::string& problem : pools->FindProblems()) out.push_back(std::move(problem));
}

void WorldCheck::CheckStore(std::vector<std::string>& out) {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // A store that is not open ends the whole check, the current map's text included.
    if (!store || !store->IsOpen()) {
        out.push_back("the settings store is not open");
        return;
    }
    std::string error;
    if (!store->ReadsBack(&error)) out.push_back(error);
    const MapManager* maps = MapManager::Instance();
    // Templates are looked up through the map manager, so without one no map text can be judged.
    if (!maps) return;
    using Core::Data::MapDataID;
    for (MapDataID id : {MapDataID::Default, MapDataID::Map1, MapDataID::Map2}) {
        std::string key = MapManager::SaveKey(id);
        // A slot that was never saved is no problem, so the key is tested before its text is read.
        if (store->HasKey(key)) CheckMapText(store->GetString(key), "the save \"" + key + "\"", maps, out);
    }
    if (!maps->CurrentMapJson().empty())
        CheckMapText(maps->CurrentMapJson(), "the current map's text", maps, out);
}

std::vector<std::string> WorldCheck::Problems() {
    std::vector<std::string> out;
    CheckRoles(out);
    CheckRopesAndNails(out);
    CheckPools(out);
    CheckStore(out);
    return out;
}

// A null error is allowed. When the world keeps its rules, *error is left as it was, so callers
// should go by the result and not by the text.
bool WorldCheck::Run(std::string* error) {
    std::vector<std::string> problems = Problems();
    if (problems.empty()) return true;
    if (error) {
        error->clear();
        // The separator goes in only once there is text before it: "a" and "b" become "a; b".
        for (const std::string& p : problems) *error += (error->empty() ? "" : "; ") + p;
    }
    return false;
}

}  // namespace Core::Managers
