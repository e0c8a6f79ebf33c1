#pragma once
// One sprite per body part: what a character looks like on one side.
#include "engine/core/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace Gameplay::Roles {

struct RoleSpriteSettings {
    TY_TYPE(RoleSpriteSettings)
public:
    engine::AssetRef<engine::Sprite> head;
    engine::AssetRef<engine::Sprite> body;
    engine::AssetRef<engine::Sprite> leftHand;
    engine::AssetRef<engine::Sprite> rightHand;
    engine::AssetRef<engine::Sprite> leftLeg;
    engine::AssetRef<engine::Sprite> rightLeg;
};

}  // namespace Gameplay::Roles
