/*
 * Registers DanceEventCounter with the engine's type system as a Behaviour.
 */
#include "tests/game/Gameplay/Props/PropsWorld.h"

namespace game_test {

TY_REGISTER(DanceEventCounter) {
    type.Base<engine::Behaviour>();
}

}  // namespace game_test
