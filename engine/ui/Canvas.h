#pragma once
// Canvas: the root of a screen-space UI tree, drawn over the world. Its RectTransform covers the
// screen: its size is the screen size divided by the scale factor (set by a CanvasScaler when the
// object has one), and its Transform scales canvas units to screen pixels, so the world positions
// of everything under it are screen pixels (origin bottom-left). Elements draw in hierarchy order
// (later siblings on top); canvases draw in ascending sortingOrder, ties in the order they were
// enabled. A Canvas below another canvas is part of that canvas.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
    TY_TYPE(Canvas)
public:
    int sortingOrder = 0;
    // Canvas units per world unit of sprites (sprites of 100 pixels per unit show at their pixel size).
    float referencePixelsPerUnit = 100;

    RectTransform* rectTransform() const;
    // Canvas-to-screen scale (1 without a scaler).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);

    // True for a canvas that is not under another canvas.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;

    // Fits a root canvas to the screen now (scale factor, size, position).
    void UpdateRect();
    // Fits every canvas to the screen and lays out their elements now.
    static void ForceUpdateCanvases();
    // The enabled root canvases in draw order (back to front).
    static std::vector<Canvas*> ActiveCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enable order, the tie-break between equal sorting orders.
    uint64_t enableSequence() const { return enableSequence_; }

private:
    float scaleFactor_ = 1;
    uint64_t enableSequence_ = 0;
};

}  // namespace engine
