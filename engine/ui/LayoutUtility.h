#pragma once
// Reads the layout sizes an element's ILayoutElement components report (see LayoutInterfaces.h).
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
public:
    // axis 0 = width, 1 = height.
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);

    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    // Whether layout groups leave this element out (an enabled ILayoutIgnorer says so).
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
