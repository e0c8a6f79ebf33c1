#pragma once
// Selectable: the base of controls (buttons, sliders). It tracks the pointer (hover, press) and
// shows its state on a target graphic, by fading a tint (ColorTint) or swapping the image's sprite
// (SpriteSwap). A control is interactable when its own flag and every canvas group above allow it;
// a control that is not interactable still blocks pointers but does nothing.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint, SpriteSwap };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    TY_TYPE(ColorBlock)
public:
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time
};

struct SpriteState {
    TY_TYPE(SpriteState)
public:
    AssetRef<Sprite> highlightedSprite;
    AssetRef<Sprite> pressedSprite;
    AssetRef<Sprite> disabledSprite;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    TY_TYPE(Selectable)
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;

    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState currentState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    SelectionState EvaluateState() const;
    // Shows `state` on the target graphic, at once or with the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void RefreshState(bool instant);

private:
    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool stateShown_ = false;
};

}  // namespace engine
