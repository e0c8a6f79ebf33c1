#pragma once
// A loot piece an ore block leaves: it shows one of its pictures at random and hops up.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Gameplay::Craft {

class CraftBase : public engine::Behaviour {
    TY_TYPE(CraftBase)
public:
    std::vector<engine::AssetRef<engine::Sprite>> sprites;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Rigidbody2D> rb;
};

}  // namespace Gameplay::Craft
