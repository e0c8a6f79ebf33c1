#pragma once
// Turns the input overlay's press, drag and release into world actions: a press on a draggable
// thing grabs it, a drag moves the grab or pans the camera, and a release that never moved more than
// 10 pixels is a click, which (by the HUD's modes) deletes a thing, ties a rope, drives a nail,
// toggles a closable thing or asks the spawner for the selected item.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/fx/Tilemap.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Data/InputMode.h"
#include "game/Core/Managers/TouchGrabNew.h"
#include "game/Gameplay/Components/InputOverlay.h"

namespace Core::Managers {

class PlayerInputHandler : public engine::Behaviour {
    TY_TYPE(PlayerInputHandler)
public:
    // Beyond this squared distance in pixels a press is no longer a click.
    static constexpr float DragThresholdSqr = 100;
    static constexpr float kTieRadius = 0.1f;  // rope and nail clicks look this close

    engine::Ref<TouchGrabNew> grabber;
    engine::Ref<Gameplay::Components::InputOverlay> inputOverlay;
    float detectRadius = 0.25f;
    int detectLayer = engine::kAllLayers;
    engine::Ref<engine::Tilemap> boundsTilemap;
    float cameraDragSpeed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnInputModeChanged(Core::Data::InputModeChangeEvent evt);
    void OnRopeModeChanged(Core::Data::RopeModeChangeEvent evt);
    void OnNailModeChanged(Core::Data::NailModeChangeEvent evt);

    void OnOverlayPointerDown(engine::Vector2 screenPos, int pointerId);
    void OnOverlayDrag(engine::Vector2 screenPos, int pointerId);
    void OnOverlayPointerUp(engine::Vector2 screenPos, int pointerId);

    // The touched collider: front things before back-layer blocks, then the nearest. A radius of 0
    // or less means detectRadius.
    engine::Collider2D* FindTargetCollider(engine::Vector2 worldPos, float radius = 0) const;
    void TrySpawnOrCover(engine::Vector2 screenPos);
    void TryDelete(engine::Vector2 screenPos);
    bool IsOnBorder(engine::Vector2 worldPos) const;
    engine::Vector2 ScreenToWorld(engine::Vector2 screenPos) const;

    Core::Data::InputMode CurrentMode() const { return currentMode; }
    bool RopeOn() const { return currentRopeOn; }
    bool NailOn() const { return currentNailOn; }
    bool IsCameraDragging() const { return isCameraDragging; }
    bool IsPotentialClick() const { return isPotentialClick; }

private:
    engine::Camera* ResolveCamera() const;
    TouchGrabNew* Grabber() const;
    void TryGrab(engine::Vector2 worldPos);
    void PanCamera(engine::Vector2 screenPos);
    // Rope or nail mode: ties or nails what is under the point. True when the click is used up.
    bool TryTie(engine::Vector2 worldPos);
    void PublishSpawn(engine::Vector2 screenPos, bool cover);

    Core::Data::InputMode currentMode = Core::Data::InputMode::Normal;
    bool currentRopeOn = false;
    bool currentNailOn = false;
    engine::Ref<engine::Camera> mainCamera;
    bool isCameraDragging = false;
    bool isPotentialClick = false;
    engine::Vector2 startScreenPos;
    engine::Vector2 lastScreenPos;
};

}  // namespace Core::Managers
