/*
 * Registers the six sprite references with the type registry, each under the name of its member,
 * so they can be reached by field name.
 */
#include "game/Gameplay/Roles/RoleSpriteSettings.h"

namespace Gameplay::Roles {

TY_REGISTER(RoleSpriteSettings) {
    type.Field("head", &RoleSpriteSettings::head);
    type.Field("body", &RoleSpriteSettings::body);
    type.Field("leftHand", &RoleSpriteSettings::leftHand);
    type.Field("rightHand", &RoleSpriteSettings::rightHand);
    type.Field("leftLeg", &RoleSpriteSettings::leftLeg);
    type.Field("rightLeg", &RoleSpriteSettings::rightLeg);
}

}  // namespace Gameplay::Roles
