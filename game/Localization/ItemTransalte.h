#pragma once
// ItemTransalte: a fixed translation of one object, used when the display language differs from
// the one the scene is authored in: a label gets `transstr` (and the language's font), an image or
// raw image gets `trancsprite`.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Localization {

class ItemTransalte : public engine::Behaviour {
    TY_TYPE(ItemTransalte)
public:
    std::string transstr;
    engine::AssetRef<engine::Sprite> trancsprite;

    void Start() override;
};

}  // namespace Localization
