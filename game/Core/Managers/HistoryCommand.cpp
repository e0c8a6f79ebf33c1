/*
 * Implements the undoable actions as small record holders that act on the world through
 * WorldThings, or through the map manager when the whole world is replaced. Each Make function
 * moves its records into one of the private classes and returns it behind the common interface.
 * Undo and Redo look things up by number or recreate them from records at the time of the call.
 * Their result says whether anything was done, so a partly applied command can still report
 * success.
 */
#include "game/Core/Managers/HistoryCommand.h"

#include "game/Core/Managers/MapManager.h"

namespace Core::Managers {

using Core::Data::BodyPose;
using Core::Data::NailSaveData;
using Core::Data::RopeSaveData;
using Core::Data::ThingSaveData;

namespace {

// Swaps a spawned thing with the blocks it covered: undo takes the thing away and brings the
// blocks back, redo does the reverse.
class SpawnCommand : public HistoryCommand {
public:
    SpawnCommand(ThingSaveData thing, std::vector<ThingSaveData> covered)
        : thing(std::move(thing)), covered(std::move(covered)) {}
    const char* Name() const override { return "spawn"; }
    bool Undo(WorldThings& world) override {
        bool done = world.Remove(thing.thing);
        // The call stands before the "or" on purpose: with the operands turned round, the first
        // success would short-circuit and the remaining blocks would not be recreated. If the
        // thing is already gone but one block comes back, the result is true.
        for (const ThingSaveData& c : covered) done = world.Recreate(c) || done;
        return done;
    }
    bool Redo(WorldThings& world) override {
        // The thing comes back first and the covered blocks go after it. A block that is missing
        // by now does not make the redo fail as long as something else was done.
        bool done = world.Recreate(thing) != nullptr;
        for (const ThingSaveData& c : covered) done = world.Remove(c.thing) || done;
        return done;
    }

private:
    ThingSaveData thing;
    std::vector<ThingSaveData> covered;
};

// Keeps the ties beside the thing because removing the thing loses them, and its own record does
// not bring them back.
class DeleteCommand : public HistoryCommand {
public:
    DeleteCommand(ThingSaveData thing, std::vector<RopeSaveData> ropes, std::vector<NailSaveData> nails)
        : thing(std::move(thing)), ropes(std::move(ropes)), nails(std::move(nails)) {}
    const char* Name() const override { return "delete"; }
    bool Undo(WorldThings& world) override {
        // The thing must exist before anything can be tied or pinned to it. Without it the undo
        // stops with false; a single rope or nail that cannot be restored does not change the
        // result.
        if (!world.Recreate(thing)) return false;
        for (const RopeSaveData& r : ropes) world.Tie(r);
        for (const NailSaveData& n : nails) world.Pin(n);
        return true;
    }
    // Its ropes and nails break with it, as on a delete.
    bool Redo(WorldThings& world) override { return world.Remove(thing.thing); }

private:
    ThingSaveData thing;
    std::vector<RopeSaveData> ropes;
    std::vector<NailSaveData> nails;
};

// Undo and redo use the same record, so it has to describe the rope well enough both to find it
// and to tie it again.
class RopeCommand : public HistoryCommand {
public:
    explicit RopeCommand(RopeSaveData rope) : rope(rope) {}
    const char* Name() const override { return "rope"; }
    bool Undo(WorldThings& world) override { return world.Untie(rope); }
    bool Redo(WorldThings& world) override { return world.Tie(rope); }

private:
    RopeSaveData rope;
};

// One class serves both directions. With added true, undo unpins and redo pins; with added false
// the two are exchanged, so undoing a nail delete pins the nail again.
class NailCommand : public HistoryCommand {
public:
    NailCommand(NailSaveData nail, bool added) : nail(nail), added(added) {}
    const char* Name() const override { return added ? "nail" : "nail delete"; }
    bool Undo(WorldThings& world) override { return added ? world.Unpin(nail) : world.Pin(nail); }
    bool Redo(WorldThings& world) override { return added ? world.Pin(nail) : world.Unpin(nail); }

private:
    NailSaveData nail;
    bool added;
};

// Holds two sets of poses for one thing and puts back one or the other, so repeated undo and redo
// do not build up drift.
class DragCommand : public HistoryCommand {
public:
    DragCommand(uint32_t thing, std::vector<BodyPose> before, std::vector<BodyPose> after)
        : thing(thing), before(std::move(before)), after(std::move(after)) {}
    const char* Name() const override { return "drag"; }
    bool Undo(WorldThings& world) override { return Put(world, before); }
    bool Redo(WorldThings& world) override { return Put(world, after); }

private:
    bool Put(WorldThings& world, const std::vector<BodyPose>& poses) const {
        // Looked up on each call, since the object may have been removed and recreated under the
        // same number after the drag.
        engine::GameObject* go = world.Find(thing);
        if (!go) return false;
        WorldThings::ApplyPoses(go, poses);
        return true;
    }

    uint32_t thing;
    std::vector<BodyPose> before;
    std::vector<BodyPose> after;
};

// Undo and redo work differently here: undo restores the snapshot taken before the change, while
// redo runs the reset or the paste again. An empty pastedMap is what marks a reset, in the name as
// well as in the redo.
class WorldChangeCommand : public HistoryCommand {
public:
    WorldChangeCommand(WorldThings::Snapshot before, std::string pastedMap)
        : before(std::move(before)), pastedMap(std::move(pastedMap)) {}
    const char* Name() const override { return pastedMap.empty() ? "reset" : "paste"; }
    bool Undo(WorldThings& world) override {
        // The snapshot is restored only while a map manager exists; otherwise the world is left as
        // it is and the undo reports false.
        if (!MapManager::Instance()) return false;
        world.RestoreWorld(before);
        return true;
    }
    bool Redo(WorldThings&) override {
        MapManager* maps = MapManager::Instance();
        if (!maps) return false;
        // The result is that of the map manager, so a reset or load that fails makes the redo fail
        // too.
        if (pastedMap.empty()) return maps->ResetMap();
        return maps->LoadMapText(pastedMap, "share code", nullptr);
    }

private:
    WorldThings::Snapshot before;
    std::string pastedMap;
};

}  // namespace

// The command classes are private to this file, so these functions are the only way to create
// them.
std::unique_ptr<HistoryCommand> HistoryCommand::MakeSpawn(ThingSaveData thing,
                                                          std::vector<ThingSaveData> covered) {
    return std::make_unique<SpawnCommand>(std::move(thing), std::move(covered));
}

std::unique_ptr<HistoryCommand> HistoryCommand::MakeDelete(ThingSaveData thing,
                                                           std::vector<RopeSaveData> ropes,
                                                           std::vector<NailSaveData> nails) {
    return std::make_unique<DeleteCommand>(std::move(thing), std::move(ropes), std::move(nails));
}

std::unique_ptr<HistoryCommand> HistoryCommand::MakeRope(RopeSaveData rope) {
    return std::make_unique<RopeCommand>(rope);
}

std::unique_ptr<HistoryCommand> HistoryCommand::MakeNail(NailSaveData nail, bool added) {
    return std::make_unique<NailCommand>(nail, added);
}

std::unique_ptr<HistoryCommand> HistoryCommand::MakeDrag(uint32_t thing, std::vector<BodyPose> before,
                                                         std::vector<BodyPose> after) {
    return std::make_unique<DragCommand>(thing, std::move(before), std::move(after));
}

std::unique_ptr<HistoryCommand> HistoryCommand::MakeWorldChange(WorldThings::Snapshot before,
                                                                std::string pastedMap) {
    return std::make_unique<WorldChangeCommand>(std::move(before), std::move(pastedMap));
}

}  // namespace Core::Managers
