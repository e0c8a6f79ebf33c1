#pragma once
// CanvasScaler: sets its canvas's scale factor from the screen size. ScaleWithScreenSize scales a
// layout made for `referenceResolution` to the screen: MatchWidthOrHeight blends (in log space) the
// width ratio (match 0) and the height ratio (match 1); Expand takes the smaller ratio (the whole
// reference area stays visible), Shrink the larger. ConstantPixelSize uses `scaleFactor` as given.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
    TY_TYPE(CanvasScaler)
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // The canvas scale for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
