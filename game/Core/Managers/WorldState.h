#pragma once
// The dynamic world as data, so that a run can be checked from outside the process and two runs
// compared: a hash of what moves and what fights (positions, angles, velocities, joints, health,
// sides, ropes and nails, in container order), and a JSON dump of every object of the spawner's
// containers. Instance ids are in the dump but not in the hash, so that two runs that made the same
// world hash alike.
#include <cstdint>
#include <string>

namespace Core::Managers {

class WorldState {
public:
    // FNV-1a (64 bits) over the world's values; the same world gives the same hash on every run.
    static uint64_t Hash();
    // The hash as 16 hexadecimal digits.
    static std::string HashText();
    // {"hash": "...", "objects": [{"id", "container", "name", "itemId", "position", "angle", "layer",
    //  "sortingOrder", "bodies": [{"velocity", "angularVelocity"}], "joints": [{"kind", "connected"}],
    //  "side", "health"}], "ropes": [[source id, target id]], "nails": [source id]}
    static std::string DumpJson();
    // "characters=3 blocks=20 props=4 other=1 ropes=0 nails=0": what the world holds.
    static std::string CountText();
};

}  // namespace Core::Managers
