/*
 * Arranges children in a grid of equal cells, filled by rows or by columns from a chosen corner.
 * The two Calculate methods report the size the grid wants, and the two SetLayout methods apply
 * cell sizes and then positions. Horizontal has to run before vertical: a flexible grid's height
 * depends on the width already set, and cells are positioned only in the vertical pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(GridLayoutGroup) {
    type.Base<LayoutGroup>();
    type.Field("startCorner", &GridLayoutGroup::startCorner);
    type.EnumNames<GridCorner>("startCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                               {"UpperRight", GridCorner::UpperRight},
                                               {"LowerLeft", GridCorner::LowerLeft},
                                               {"LowerRight", GridCorner::LowerRight}});
    type.Field("startAxis", &GridLayoutGroup::startAxis);
    type.EnumNames<GridAxis>("startAxis",
                             {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    type.Field("cellSize", &GridLayoutGroup::cellSize);
    type.Field("spacing", &GridLayoutGroup::spacing);
    type.Field("constraint", &GridLayoutGroup::constraint);
    type.EnumNames<GridConstraint>("constraint", {{"Flexible", GridConstraint::Flexible},
                                                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                  {"FixedRowCount", GridConstraint::FixedRowCount}});
    type.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up: 7 cells in lines of 3 give 9 / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
// How many cells of `cell` with `gap` between them fit in `space`.
int CellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    // A run of n cells has n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from turning an exact fit
    // into 2, and too small a space still gets one cell.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int n = static_cast<int>(CollectChildren().size());
    int count = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, count);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding.horizontal());
    // Each column brings one gap and the last is taken off: padding 20 and 3 columns of 100 with
    // gaps of 10 make 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(CollectChildren().size());
    int count = std::max(1, constraintCount);
    int rows = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(n, count);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
    } else {
        // Uses the width the element has now: 340 less padding of 20 holds 3 such columns, so 7
        // children need 3 rows.
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0;
        rows =
            CeilDiv(n, CellsThatFit(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x));
    }
    float h = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) {
    int n = static_cast<int>(CollectChildren().size());
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0, height = rt ? rt->rect().height : 0;
    int count = std::max(1, constraintCount);
    columns = 1;
    rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        if (n > columns) rows = CeilDiv(n, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        if (n > rows) columns = CeilDiv(n, rows);
    } else {
        columns = CellsThatFit(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        rows = CellsThatFit(height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = CollectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; the positions need the heights too and are set in the vertical pass.
        for (RectTransform* child : children) {
            // With both anchors at one point, the size delta is the cell's actual size.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    // Leaves before the clamps below, whose upper bound would be 0 under a lower bound of 1.
    if (n == 0) return;
    int columns, rows;
    CellCounts(columns, rows);
    bool byRows = startAxis == GridAxis::Horizontal;
    int perLine = std::max(1, byRows ? columns : rows);
    // Counts are cut to what the children can fill, so alignment sees the real block: 2 children
    // in 5 columns make a block 2 wide.
    int actualColumns = byRows ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
    int actualRows = byRows ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);
    Vector2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                     actualRows * cellSize.y + (actualRows - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    int corner = static_cast<int>(startCorner);
    // Relies on the GridCorner values running 0 to 3 as upper left, upper right, lower left, lower
    // right: odd means right, 2 and 3 mean bottom.
    bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
    for (int i = 0; i < n; ++i) {
        // With 3 per line, child 5 goes to column 2 of row 1 when filling by rows, or to row 2 of
        // column 1 when filling by columns.
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        if (fromRight) x = actualColumns - 1 - x;
        if (fromBottom) y = actualRows - 1 - y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
