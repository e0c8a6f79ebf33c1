/*
 * Turns pointer events and interactability into one of four states and shows it on a target
 * graphic as a tint or a swapped sprite. The handlers set the pointerInside_ and pointerDown_
 * flags, RefreshState works out the state from them, and DoStateTransition draws it when it has
 * changed. Update repeats the check, while enabling and disabling apply the look without a fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"

namespace engine {

TY_REGISTER(ColorBlock) {
    type.Field("normalColor", &ColorBlock::normalColor);
    type.Field("highlightedColor", &ColorBlock::highlightedColor);
    type.Field("pressedColor", &ColorBlock::pressedColor);
    type.Field("disabledColor", &ColorBlock::disabledColor);
    type.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    type.Field("fadeDuration", &ColorBlock::fadeDuration);
}

TY_REGISTER(SpriteState) {
    type.Field("highlightedSprite", &SpriteState::highlightedSprite);
    type.Field("pressedSprite", &SpriteState::pressedSprite);
    type.Field("disabledSprite", &SpriteState::disabledSprite);
}

TY_REGISTER(Selectable) {
    type.Base<Behaviour>();
    type.Field("interactable", &Selectable::interactable);
    type.Field("transition", &Selectable::transition);
    type.EnumNames<SelectableTransition>("transition", {{"None", SelectableTransition::None},
                                                        {"ColorTint", SelectableTransition::ColorTint},
                                                        {"SpriteSwap", SelectableTransition::SpriteSwap}});
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("colors", &Selectable::colors);
    type.Field("spriteState", &Selectable::spriteState);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(this);
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Forgets the press, so turning interaction back on does not show Pressed. The inside flag
    // stays, so a pointer still over the element brings back Highlighted.
    if (!value) pointerDown_ = false;
    RefreshState(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Forces a transition even when the state equals the stored one.
    stateShown_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    // Called directly because RefreshState could pick Disabled, and the graphic should be left
    // with its Normal look.
    DoStateTransition(SelectionState::Normal, true);
    state_ = SelectionState::Normal;
}

// Catches what no event reports: a canvas group above turning interaction off or on.
void Selectable::Update() {
    RefreshState(false);
}

SelectionState Selectable::EvaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Leaving the element keeps pointerDown_, so a held press shows Normal outside and Pressed
    // again on return.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    SelectionState s = EvaluateState();
    // Without this test Update would ask for the same transition every frame.
    if (stateShown_ && s == state_) return;
    state_ = s;
    stateShown_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (transition) {
        case SelectableTransition::ColorTint: {
            Color c = colors.normalColor;
            if (state == SelectionState::Highlighted) c = colors.highlightedColor;
            if (state == SelectionState::Pressed) c = colors.pressedColor;
            if (state == SelectionState::Disabled) c = colors.disabledColor;
            float m = colors.colorMultiplier;
            // Alpha is multiplied too, and each channel stops at 1: 0.8 with a multiplier of 1.5
            // gives 1, not 1.2.
            c = Color{std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m),
                      std::min(1.0f, c.a * m)};
            g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true);
            break;
        }
        case SelectableTransition::SpriteSwap: {
            auto* image = dynamic_cast<UIImage*>(g);
            if (!image) break;
            // Stays null for Normal, so that state passes on no override sprite.
            std::shared_ptr<Sprite> s;
            if (state == SelectionState::Highlighted) s = spriteState.highlightedSprite.Get();
            if (state == SelectionState::Pressed) s = spriteState.pressedSprite.Get();
            if (state == SelectionState::Disabled) s = spriteState.disabledSprite.Get();
            image->SetOverrideSprite(s);
            break;
        }
        case SelectableTransition::None:
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    // Cleared without asking IsInteractable, so a press cannot stick when interaction is turned
    // off before the release.
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    // Recorded even while not interactable, so the highlight appears once interaction returns.
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    RefreshState(false);
}

}  // namespace engine
