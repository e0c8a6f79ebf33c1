#pragma once
// The things of the world as records and back, for the undo history. A thing is a direct child of
// the spawner's blocks, props or characters container that carries an ItemInfo with an id. Each
// thing the history meets gets a number of its own (never reused while the history lives); when
// an undo makes a thing anew, its number is bound to the new object, so records made before still
// find it. Ropes and nails are found by what they hold, never by their objects (nails are pooled,
// and both are made anew).
//
// Things are made anew the way the map loader makes them (blocks and props) or the spawner starts
// them (characters: the start hook and the initial weapon), then put back in their recorded poses
// at rest.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/Core/Data/ThingSaveData.h"
#include "game/Core/Data/TieSaveData.h"

namespace engine {
class Component;
class GameObject;
class Rigidbody2D;
}  // namespace engine
namespace Gameplay::Ropes {
class Nail;
class Rope;
}  // namespace Gameplay::Ropes

namespace Core::Managers {

class WorldThings {
public:
    // Every thing of the world with the ropes and nails between them, and the map text a reset
    // returns to.
    struct Snapshot {
        std::vector<Core::Data::ThingSaveData> things;
        std::vector<Core::Data::RopeSaveData> ropes;
        std::vector<Core::Data::NailSaveData> nails;
        std::string mapJson;
        bool mapWhole = true;
        bool mapFromSave = false;
    };

    // The thing a component belongs to (the direct child of a container above it), or null.
    static engine::GameObject* ThingOf(const engine::Component* part);
    // The number of a thing (given on first sight).
    uint32_t IdOf(engine::GameObject* thing);
    // The live thing of a number, or null (gone, or on its way out).
    engine::GameObject* Find(uint32_t thing) const;
    // Forgets every number.
    void Forget();
    // Forgets the numbers of things that are gone (a record made anew gets its number back when it is
    // made), so that long play does not pile them up.
    void ForgetGone();
    size_t Count() const { return things.size(); }

    std::optional<Core::Data::ThingSaveData> Capture(engine::GameObject* thing);
    // Makes the thing anew, at rest in its recorded poses, under its number. Null when its template
    // is missing or there is no loader or spawner.
    engine::GameObject* Recreate(const Core::Data::ThingSaveData& record);
    // Takes the thing out of the world at once (destroyed at the next flush). False when it is gone.
    bool Remove(uint32_t thing);

    static std::vector<Core::Data::BodyPose> Poses(const engine::GameObject* thing);
    // Puts each body back in its pose, at rest.
    static void ApplyPoses(engine::GameObject* thing, const std::vector<Core::Data::BodyPose>& poses);

    std::optional<Core::Data::RopeSaveData> CaptureRope(const Gameplay::Ropes::Rope* rope);
    std::optional<Core::Data::NailSaveData> CaptureNail(const Gameplay::Ropes::Nail* nail);
    // The ropes tied (at both ends) and the nails through any body of the thing.
    std::vector<Core::Data::RopeSaveData> RopesOn(const engine::GameObject* thing);
    std::vector<Core::Data::NailSaveData> NailsOn(const engine::GameObject* thing);
    // Ties a rope or drives a nail as recorded; false when a thing it holds is gone.
    bool Tie(const Core::Data::RopeSaveData& rope);
    bool Pin(const Core::Data::NailSaveData& nail);
    // Breaks the rope or nail that holds as recorded; false when there is none.
    bool Untie(const Core::Data::RopeSaveData& rope);
    bool Unpin(const Core::Data::NailSaveData& nail);

    Snapshot CaptureWorld();
    // Clears the world as a map switch does and makes the snapshot's world anew.
    void RestoreWorld(const Snapshot& snapshot);

private:
    std::optional<Core::Data::TieSaveData> TieOf(const engine::Rigidbody2D* body, float localX, float localY);
    engine::Rigidbody2D* BodyOf(const Core::Data::TieSaveData& tie) const;
    void Bind(uint32_t thing, engine::GameObject* go);

    std::unordered_map<uint32_t, engine::Ref<engine::GameObject>> things;
    std::unordered_map<uint32_t, uint32_t> byInstance;  // instance id -> number
    uint32_t nextThing = 1;
};

}  // namespace Core::Managers
