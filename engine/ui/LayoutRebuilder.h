#pragma once
// LayoutRebuilder: runs the layout pass over a tree (see LayoutInterfaces.h). Every canvas is laid
// out each frame before drawing; code that reads sizes or positions right after changing the
// contents (adding list items, setting a text) rebuilds the part it needs first.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Lays out `root` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }
    // Asks for a layout before the next draw (every canvas is laid out each frame anyway).
    static void MarkLayoutForRebuild(RectTransform* /*rect*/) {}
    static void RebuildTree(RectTransform* root);
};

}  // namespace engine
