/*
 * Registers the test components with the engine's type system, each as a Behaviour; TestWearable
 * also exposes its reduction as a field.
 */
#include "tests/game/Gameplay/Roles/RoleTestParts.h"

namespace game_test {

TY_REGISTER(TestWearable) {
    type.Base<engine::Behaviour>();
    type.Field("reduction", &TestWearable::reduction);
}

TY_REGISTER(TargetRecorder) {
    type.Base<engine::Behaviour>();
}

TY_REGISTER(TestBalloon) {
    type.Base<engine::Behaviour>();
}

TY_REGISTER(TestSelfDestructBox) {
    type.Base<engine::Behaviour>();
}

}  // namespace game_test
