#pragma once
// The ordered list of sorting layer names: drawables on a later layer draw on top of earlier ones
// whatever their order in layer. The list starts as "Default", "Ragdoll"; a game can set its own.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // Replaces the list (it always keeps "Default": it is added first when missing).
    static void Set(std::vector<std::string> names);
    // Appends a layer (on top of the others) unless it exists; returns its index.
    static int Add(const std::string& name);
    // Index of a layer; unknown names give Default's index and log a warning once per name.
    static int IndexOf(const std::string& name);
    static bool Contains(const std::string& name);
};

}  // namespace engine
