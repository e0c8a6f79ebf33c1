#pragma once
// Draw order: sorts drawables by sorting layer, then order in layer, then hierarchy order (scene
// order, then depth-first child order, then component order). A SortingGroup on an object or an
// ancestor makes its subtree one unit placed by the group's layer and order; members sort inside
// it by their own keys; nested groups nest.
#include <vector>

namespace engine {

class Drawable;

// Sorts in place into draw order (first = drawn first = bottom-most).
void SortForDrawing(std::vector<Drawable*>& drawables);

}  // namespace engine
