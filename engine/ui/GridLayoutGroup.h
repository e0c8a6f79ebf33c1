#pragma once
// GridLayoutGroup: places its children in cells of one size, row by row (or column by column) from
// a start corner. The column count comes from the width (Flexible) or is fixed (FixedColumnCount);
// or the row count is fixed (FixedRowCount). Its preferred height is what its rows need, so a
// ContentSizeFitter on a scroll list's content grows it with the items.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
    TY_TYPE(GridLayoutGroup)
public:
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Columns and rows for the current width / height and child count.
    void CellCounts(int& columns, int& rows);

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
