#pragma once
// One row of a required material in a formula slot's unlocked view: the material's icon, its name
// and how many are needed (shown only when more than one).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Fusion {

class NeedMaterialItem : public engine::Behaviour {
    TY_TYPE(NeedMaterialItem)
public:
    engine::Ref<engine::UIImage> targetItemSprite;
    engine::Ref<engine::Text> targetItemName;
    engine::Ref<engine::Text> countText;

    void Init(std::shared_ptr<engine::Sprite> icon, const std::string& name, int count);
};

}  // namespace Fusion
