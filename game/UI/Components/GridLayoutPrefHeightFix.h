#pragma once
// Gives a grid its preferred height (through the layout element beside it) from the number of its
// active children, so a vertical list of grids sizes each one to its rows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace UI::Components {

class GridLayoutPrefHeightFix : public engine::Behaviour {
    TY_TYPE(GridLayoutPrefHeightFix)
public:
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::LayoutElement> layoutElement;
    int lastChildCount = -1;

    // cell × rows + top + bottom + spacing × (rows − 1), rows = ceil(count / max(columns, 1)).
    static float PreferredHeight(int childCount, int columns, float cellHeight, int paddingTop,
                                 int paddingBottom, float spacingY);

    // Recomputes the height when the active child count changed since the last time.
    void RefreshHeight();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace UI::Components
