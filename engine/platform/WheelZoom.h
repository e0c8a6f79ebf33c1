#pragma once
// WheelZoom: on a camera's object, the mouse wheel zooms the orthographic view in and out about
// the point under the cursor (the desktop's stand-in for a pinch). A wheel the UI took (it
// scrolled a list under the cursor) zooms nothing.
#include "engine/core/Component.h"

namespace engine {

class WheelZoom : public Behaviour {
    TY_TYPE(WheelZoom)
public:
    float minSize = 2;
    float maxSize = 20;
    float stepPerNotch = 0.1f;  // fraction of the size one wheel notch takes away
    bool aboutCursor = true;

    void LateUpdate() override;
};

}  // namespace engine
