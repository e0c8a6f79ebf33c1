/*
 * Picks a map id's fixed name with a switch; a value matching no case falls through to its digits,
 * so 7 gives "7".
 */
#include "game/Core/Data/MapDataID.h"

namespace Core::Data {

std::string MapDataIDName(MapDataID id) {
    switch (id) {
        case MapDataID::Default:
            return "Default";
        case MapDataID::Map1:
            return "Map1";
        case MapDataID::Map2:
            return "Map2";
    }
    return std::to_string(static_cast<int32_t>(id));
}

}  // namespace Core::Data
