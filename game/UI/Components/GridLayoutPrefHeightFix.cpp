/*
 * Computes a grid's height from its active children and passes it to the layout element. Awake
 * must have found both components before RefreshHeight can act; enabling the object triggers a
 * refresh, and children changed while it is enabled need a call to RefreshHeight.
 */
#include "game/UI/Components/GridLayoutPrefHeightFix.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace UI::Components {

TY_REGISTER(GridLayoutPrefHeightFix) {
    type.Base<engine::Behaviour>();
}

float GridLayoutPrefHeightFix::PreferredHeight(int childCount, int columns, float cellHeight, int paddingTop,
                                               int paddingBottom, float spacingY) {
    const int cols = std::max(columns, 1);
    // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. With cells
    // of 100, padding 10 + 10 and spacing 5 the height is 300 + 20 + 10 = 330. No children leave
    // just the padding.
    const int rows = (std::max(childCount, 0) + cols - 1) / cols;
    return cellHeight * static_cast<float>(rows) + static_cast<float>(paddingTop + paddingBottom) +
           spacingY * static_cast<float>(std::max(rows - 1, 0));
}

void GridLayoutPrefHeightFix::Awake() {
    grid = gameObject()->GetComponent<engine::GridLayoutGroup>();
    layoutElement = gameObject()->GetComponent<engine::LayoutElement>();
}

void GridLayoutPrefHeightFix::OnEnable() {
    engine::Log::Debug("OnEnable");
    RefreshHeight();
}

void GridLayoutPrefHeightFix::RefreshHeight() {
    engine::GridLayoutGroup* g = grid.Get();
    engine::LayoutElement* element = layoutElement.Get();
    if (!g || !element) return;
    int count = 0;
    for (size_t i = 0, n = gameObject()->ChildCount(); i < n; ++i)
        if (gameObject()->ChildObject(i)->activeSelf()) ++count;
    // Only the count is compared, so a change of cell size, columns or padding alone does not
    // recompute. The initial -1 lets the first run through even for an empty grid.
    if (count == lastChildCount) return;
    lastChildCount = count;
    element->SetPreferredHeight(PreferredHeight(count, g->constraintCount, g->cellSize.y, g->padding.top,
                                                g->padding.bottom, g->spacing.y));
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    // The parent is rebuilt because it is the one that places this grid by its new height.
    if (engine::RectTransform* parent = rt ? rt->parentRectTransform() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
}

}  // namespace UI::Components
