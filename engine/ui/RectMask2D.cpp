/*
 * Takes the clip rectangle from the RectTransform's world bounds, or a default Rect without one.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(RectMask2D) {
    type.Base<Behaviour>();
}

Rect RectMask2D::ClipRect() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->WorldRect() : Rect{};
}

}  // namespace engine
