#pragma once
// Props that pick one of several pictures when they are made (the cola bottle, the candle).
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Gameplay::Props {

class RandomLook : public engine::Behaviour {
    TY_TYPE(RandomLook)
public:
    std::vector<engine::AssetRef<engine::Sprite>> sprites;

    void Awake() override;

protected:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

// A cola bottle in one of its labels.
class Cola : public RandomLook {
    TY_TYPE(Cola)
};

// A candle (lazhu) in one of its colours.
class Lazhu : public RandomLook {
    TY_TYPE(Lazhu)
};

}  // namespace Gameplay::Props
