#pragma once
// One player action the undo history can take back and do again. Commands keep records (the map
// save's records of things, with the history's numbers for them), never objects, so that they work
// on things that were made anew since. The Make functions build the kinds the history records.
#include <memory>
#include <string>
#include <vector>

#include "game/Core/Data/ThingSaveData.h"
#include "game/Core/Data/TieSaveData.h"
#include "game/Core/Managers/WorldThings.h"

namespace Core::Managers {

class HistoryCommand {
public:
    virtual ~HistoryCommand() = default;
    // "spawn", "delete", ... for the log.
    virtual const char* Name() const = 0;
    // False when nothing of it could be done (what it acts on is gone from the world).
    virtual bool Undo(WorldThings& world) = 0;
    virtual bool Redo(WorldThings& world) = 0;

    // A tapped-in thing, with the blocks it covered (and so removed).
    static std::unique_ptr<HistoryCommand> MakeSpawn(Core::Data::ThingSaveData thing,
                                                     std::vector<Core::Data::ThingSaveData> covered);
    // A deleted thing with the ropes and nails that held it.
    static std::unique_ptr<HistoryCommand> MakeDelete(Core::Data::ThingSaveData thing,
                                                      std::vector<Core::Data::RopeSaveData> ropes,
                                                      std::vector<Core::Data::NailSaveData> nails);
    static std::unique_ptr<HistoryCommand> MakeRope(Core::Data::RopeSaveData rope);
    // A nail driven (added) or deleted.
    static std::unique_ptr<HistoryCommand> MakeNail(Core::Data::NailSaveData nail, bool added);
    // A thing let go after a drag: its poses when it was grabbed and when it was let go.
    static std::unique_ptr<HistoryCommand> MakeDrag(uint32_t thing, std::vector<Core::Data::BodyPose> before,
                                                    std::vector<Core::Data::BodyPose> after);
    // The whole world replaced: by a reset of the map (empty `pastedMap`), or by a pasted map text.
    static std::unique_ptr<HistoryCommand> MakeWorldChange(WorldThings::Snapshot before,
                                                           std::string pastedMap);
};

}  // namespace Core::Managers
