/*
 * Holds the table that pairs each TextAnchor value with its name, for registering reflected fields
 * such as Text's alignment.
 */
#include "engine/ui/TextAnchor.h"

namespace engine {

const std::vector<std::pair<std::string, TextAnchor>>& TextAnchorNames() {
    // Built on the first call and kept until the program exits, so callers may hold the returned
    // reference.
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    return names;
}

}  // namespace engine
