#pragma once
// CanvasGroup: settings for a whole subtree. Alpha multiplies down the tree (nested groups
// multiply); a group that is not interactable disables the controls under it; one that does not
// block raycasts lets pointers through to whatever is below. ignoreParentGroups starts afresh here.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
    TY_TYPE(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups from `component`'s object upwards allow interaction / raycasts.
    static bool AllowsInteraction(const Component* component);
    static bool AllowsRaycasts(const Component* component);
    // The product of the group alphas from `component`'s object upwards.
    static float AlphaOf(const Component* component);
};

}  // namespace engine
