/*
 * Holds the one set of spawn hooks, built on the first call.
 */
#include "game/Core/Managers/SpawnHooks.h"

namespace Core::Managers {

SpawnHooks& SpawnHooks::Get() {
    static SpawnHooks hooks;
    return hooks;
}

}  // namespace Core::Managers
