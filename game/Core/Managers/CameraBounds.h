#pragma once
// Keeps the camera's view inside the map's rectangle after every frame, so panning and zooming
// earlier in the frame can never show what lies beyond the map. A view wider (or taller) than the
// map is pinned to the map's centre on that axis.
//
// The interface may cover parts of the screen (the catalogue on the left, the switches on the
// right, an advert banner at the bottom): it reports them as insets, and then the open part of the
// view (the screen less the insets) is what stays inside the map; what lies behind the panels may
// reach beyond it. Each map starts framed: FrameMap zooms so that the map's width fills the open
// part (as far as the zoom range allows) and puts the open part's centre over the map's centre
// across, at the height the scene gave the camera. Without insets the whole view is kept inside.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Core::Managers {

class CameraBounds : public engine::Behaviour {
    TY_TYPE(CameraBounds)
public:
    // A box by its centre and half sizes (z is 0).
    struct WorldBounds {
        engine::Vector3 center;
        engine::Vector3 extents;
    };

    // Screen pixels covered from each edge.
    struct ScreenInsets {
        float left = 0, right = 0, bottom = 0, top = 0;
        bool operator==(const ScreenInsets&) const = default;
    };

    // The enabled instance of the world scene, or null.
    static CameraBounds* Instance() { return instance.Get(); }

    engine::Vector2 minPosition{-20, -10};  // lower-left corner of the map, world units
    engine::Vector2 maxPosition{20, 10};    // upper-right corner
    // The zoom range a framed map starts in (orthographic sizes; the zoom slider's range).
    float frameMinSize = 4;
    float frameMaxSize = 8;
    // The camera kept inside; the camera on this object, else the main camera, when unset.
    engine::Ref<engine::Camera> cam;
    float camHeight = 0;  // half height of the view
    float camWidth = 0;   // half width of the view
    float mapMinX = 0, mapMaxX = 0, mapMinY = 0, mapMaxY = 0;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

    WorldBounds GetWorldBounds() const;

    void SetScreenInsets(ScreenInsets insets) { insets_ = insets; }
    const ScreenInsets& screenInsets() const { return insets_; }
    // Frames the map at the end of this frame (after the interface has reported what it covers).
    void FrameMap() { frameMap_ = true; }
    // The open part of the view now: its centre and half sizes, world units.
    struct OpenView {
        engine::Vector2 center;
        float halfWidth = 0, halfHeight = 0;
    };
    OpenView CurrentOpenView() const;

    // The camera position that keeps a view of half sizes (halfWidth, halfHeight) inside the
    // rectangle; `position` when it already is.
    static engine::Vector2 Clamp(engine::Vector2 position, float halfWidth, float halfHeight,
                                 engine::Vector2 min, engine::Vector2 max);

private:
    engine::Camera* ResolveCamera();
    // The open part's offset from the camera's position and its half sizes, for a view of these
    // half sizes.
    OpenView OpenPart(float halfWidth, float halfHeight) const;
    // The orthographic size at which the map's width fills the open part, within the range.
    float FramingSize(float aspect) const;

    ScreenInsets insets_;
    bool frameMap_ = false;
    float startY_ = 0;
    bool hasStartY_ = false;

    static inline engine::Ref<CameraBounds> instance;
};

}  // namespace Core::Managers
