#pragma once
// Drawable: a behaviour that draws itself in the world. Each frame the renderer collects the
// active-and-enabled drawables that the camera sees, sorts them (sorting layer, then order in
// layer, then hierarchy order; sorting groups sort their members as one unit) and calls Draw with
// the context in world space. Sprites, particles, lines and tile maps derive from it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderContext;

class Drawable : public Behaviour {
    TY_TYPE(Drawable)
public:
    // A name from SortingLayers ("Default", "Ragdoll", ...). Unknown names sort as "Default".
    std::string sortingLayerName = "Default";
    // Higher draws later (on top) within the layer.
    int sortingOrder = 0;

    // The layer's position in SortingLayers (0 = first drawn).
    int sortingLayerIndex() const;

    // Draws into ctx (in RenderSpace::World when called by the renderer).
    virtual void Draw(RenderContext& ctx) = 0;
    // The world-space area this draws into, for culling; false means "unknown, always draw".
    virtual bool GetWorldBounds(Rect& /*bounds*/) const { return false; }
};

}  // namespace engine
