#pragma once
// Where content sits in a rectangle: text alignment and layout-group child alignment.
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The names templates may give a TextAnchor field ("UpperLeft" ... "LowerRight").
const std::vector<std::pair<std::string, TextAnchor>>& TextAnchorNames();

// 0 = left, 0.5 = centre, 1 = right.
inline float HorizontalAlignment(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// 0 = top, 0.5 = middle, 1 = bottom (measured downwards, as layouts and text lines run).
inline float VerticalAlignment(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace engine
