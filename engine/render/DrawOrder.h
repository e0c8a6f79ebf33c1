#pragma once
// Draw order: drawables sort by sorting layer, then order in layer, then hierarchy order (scene
// order, then depth-first child order, then component order on an object). A SortingGroup on an
// object makes its whole subtree one unit, placed by the group's layer and order (and its own
// hierarchy position); members sort inside the unit by their own keys; nested groups nest.
#include <functional>
#include <vector>

namespace engine {

class Drawable;

// Every active-and-enabled drawable of the activated scenes that passes `filter` (all when empty),
// first drawn first.
std::vector<Drawable*> CollectInDrawOrder(const std::function<bool(const Drawable&)>& filter = {});

}  // namespace engine
