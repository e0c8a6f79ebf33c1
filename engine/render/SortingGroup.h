#pragma once
// SortingGroup: makes an object and all its descendants sort as one unit. Outside, the unit is
// placed by the group's own sorting layer and order (and its hierarchy position); inside, members
// sort among themselves by their own layer, order and hierarchy. Groups nest: an inner group is one
// unit among the members of the outer one. Used for characters made of several parts.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Behaviour {
    TY_TYPE(SortingGroup)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerIndex() const;
};

}  // namespace engine
