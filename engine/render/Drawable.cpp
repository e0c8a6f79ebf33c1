/*
 * Registers the two sorting fields and looks the layer's index up by name on every call, with
 * nothing cached.
 */
#include "engine/render/Drawable.h"

#include "engine/render/SortingLayers.h"

namespace engine {

TY_REGISTER(Drawable) {
    type.Base<Behaviour>();
    type.Field("sortingLayerName", &Drawable::sortingLayerName);
    type.Field("sortingOrder", &Drawable::sortingOrder);
}

int Drawable::sortingLayerIndex() const {
    return SortingLayers::IndexOf(sortingLayerName);
}

}  // namespace engine
