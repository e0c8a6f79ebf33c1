#pragma once
// Graphic: the base of every visible UI element (images, raw images, text). It fills a mesh in its
// rectangle's local space; the canvas draws it in hierarchy order. `color` is the element's own
// colour; controls fade a separate tint over it (CrossFadeColor) so that code setting `color`
// and a button's hover tint never fight. A graphic with raycastTarget is what pointers hit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Behaviour {
    TY_TYPE(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this element; null outside a canvas.
    Canvas* canvas() const;

    // Fills `mesh` in local space with the element's colour (tint and group alpha come later).
    virtual void PopulateMesh(UIMesh& mesh) = 0;
    // The texture the mesh samples (null: plain colour).
    virtual const Texture* mainTexture() const { return nullptr; }
    // Whether a screen point hits this graphic (inside its rectangle by default).
    virtual bool Raycast(Vector2 screenPoint) const;

    // The tint controls fade towards; reaches `target` after `duration` seconds of real time (or
    // game time when !ignoreTimeScale). A zero duration sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color currentTint() const;

    void Awake() override;

private:
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeRealtime_ = true;
};

}  // namespace engine
