#pragma once
// Camera: an orthographic view of the world. The main camera draws to the screen every frame;
// any camera can render into a RenderTexture of any size (screenshots, captures), which draws the
// world only (never the screen-space UI). Screen points are pixels with the origin at the
// bottom-left, y up, z ignored (WorldToScreenPoint returns z = 0).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTexture;

class Camera : public Behaviour {
    TY_TYPE(Camera)
public:
    // Half the view's height in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0xCFE8F7);
    bool clearBackground = true;
    // Cameras drawing to the screen draw in ascending depth.
    float depth = 0;
    // GameObject layers this camera draws (bit n = layer n).
    int cullingMask = -1;

    // Added to the camera's pose when drawing, not stored in its transform: x, y in world units,
    // z = roll in degrees. Shake tweens animate it; reset it to zero when done.
    Vector3 shakeOffset;
    // When set, this camera draws into the texture each frame instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera" (else the first enabled camera by depth), or null.
    static Camera* main();
    // Every active-and-enabled camera, in ascending depth.
    static std::vector<Camera*> allCameras();

    // Size of what the camera draws to on screen (the Screen, or its targetTexture).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    CameraView View() const { return ViewFor(pixelWidth(), pixelHeight()); }
    // The view onto a target of this size (the shake offset included).
    CameraView ViewFor(int width, int height) const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport points: (0, 0) bottom-left to (1, 1) top-right.
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // Draws the world as this camera sees it into `target`. False when there is no graphics device.
    bool Render(RenderTexture& target) const;
    // Renders into a temporary target of this size and reads it back (empty image on failure).
    Image RenderToImage(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
