#pragma once
// On every block: new blocks snap to the centre of a unit cell, sit on the front layer (solid,
// opaque) or the back layer (a half-transparent trigger that things pass in front of), and a newly
// placed block removes the blocks it covers, then settles with a small squash.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Core/Data/LayerType.h"
#include "game/Core/Interfaces/IPlaceable.h"

namespace Gameplay::Components {

class PlaceableItem : public engine::Behaviour, public Core::Interfaces::IPlaceable {
    TY_TYPE(PlaceableItem)
public:
    bool checkOverlap = true;
    float overlapRadius = 0.4f;
    int checkLayer = engine::kAllLayers;
    bool canCover = true;
    Core::Data::LayerType layerType = Core::Data::LayerType::Front;

    static constexpr float kSettleScale = 1.1f;
    static constexpr float kSettleStepSeconds = 0.1f;
    static constexpr float kBackAlpha = 0.5f;

    // The centre of the unit cell holding the point: (floor(x) + 0.5, floor(y) + 0.5, z).
    engine::Vector3 GetPlacePosition(engine::Vector3 inputPosition) override;
    bool CheckPlacementValid(engine::Vector3 position) override;
    // Removes the placeable things within overlapRadius (never itself) and plays the settle.
    void OnPlaced() override;
    bool CanCover() override { return canCover; }
    // A back-layer block counts as not there for covering.
    bool IsDisabled() override { return layerType == Core::Data::LayerType::Back; }

    void SetLayerType(Core::Data::LayerType type);
    Core::Data::LayerType GetLayerType() const { return layerType; }

    void Start() override;

private:
    void RemoveCovered();
    void PlaySettle();
};

}  // namespace Gameplay::Components
