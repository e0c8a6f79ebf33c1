/*
 * Computes how many screen pixels one canvas unit takes, from the screen size and the chosen mode.
 * The registration block ties the settings and their enum names to the type; ComputeScaleFactor
 * reads them and changes nothing.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

TY_REGISTER(CanvasScaler) {
    type.Base<Behaviour>();
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    type.EnumNames<CanvasScaleMode>("uiScaleMode",
                                    {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                     {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    type.Field("scaleFactor", &CanvasScaler::scaleFactor);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    type.EnumNames<ScreenMatchMode>("screenMatchMode",
                                    {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                     {"Expand", ScreenMatchMode::Expand},
                                     {"Shrink", ScreenMatchMode::Shrink}});
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    // Zero or a negative factor falls back to 1, so the canvas never collapses or flips.
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Both ratios must be positive: they are divided by the reference size and passed to log2
    // below.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    float rw = screenWidth / referenceResolution.x;
    float rh = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending the ratios in log space makes match 0.5 treat doubling the width and halving
            // the height alike.
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // On a 3840x1080 screen with a 1920x1080 reference, rw is 2 and rh is 1. Their logs
            // are 1 and 0, so match 0.5 gives 0.5 and a scale of about 1.41.
            float logScale = std::log2(rw) * (1 - m) + std::log2(rh) * m;
            return std::exp2(logScale);
        }
    }
}

}  // namespace engine
