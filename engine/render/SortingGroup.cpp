/*
 * Registers the group's two fields with the type system and looks its layer name up afresh on each
 * call.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayers.h"

namespace engine {

TY_REGISTER(SortingGroup) {
    type.Base<Behaviour>();
    type.Field("sortingLayerName", &SortingGroup::sortingLayerName);
    type.Field("sortingOrder", &SortingGroup::sortingOrder);
}

int SortingGroup::sortingLayerIndex() const {
    return SortingLayers::IndexOf(sortingLayerName);
}

}  // namespace engine
