#pragma once
// Text: a string drawn with a font inside the element's rectangle, aligned by `alignment`, wrapped
// to the width (Wrap) or running past it (Overflow); lines that do not fit the height are dropped
// (Truncate) or drawn anyway (Overflow). Its preferred width is the widest line without wrapping
// and its preferred height the wrapped lines' height at the current width, which layout groups and
// ContentSizeFitter use. Layouts and meshes are cached until the text, the font settings or the
// rectangle change; glyphs come from the font's atlas, rasterized at the canvas's scale for sharpness.
#include <memory>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
    TY_TYPE(Text)
public:
    AssetRef<Font> font;  // empty: the default UI font
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    const std::string& GetText() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    // The font in use (null when none could be found; the reason is logged once).
    std::shared_ptr<Font> activeFont() const;
    void SetFont(std::shared_ptr<Font> f) { font.Set(std::move(f)); }

    // The layout at the current rectangle width (cached).
    const TextLayoutResult& layout();
    // The lines drawn: all of them, or those that fit the height when truncating.
    int visibleLineCount();

    void CalculateLayoutInputHorizontal() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;

    void PopulateMesh(UIMesh& mesh) override;
    const Texture* mainTexture() const override;

private:
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        int size = 0;
        bool wrap = false;
        float width = 0;
        float lineSpacing = 1;
        bool operator==(const LayoutKey&) const = default;
    };
    const TextLayoutResult& LayoutFor(bool wrap, float width, LayoutKey& key, TextLayoutResult& cache) const;
    int RasterSize() const;
    void BuildMesh(Font& f, const TextLayoutResult& l, int rasterSize);

    std::string text_;
    mutable LayoutKey drawKey_, preferredKey_;
    mutable TextLayoutResult drawLayout_, preferredLayout_;
    UIMesh mesh_;
    struct MeshKey {
        LayoutKey layout;
        Rect rect;
        int rasterSize = 0;
        uint64_t atlasGeneration = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        bool operator==(const MeshKey&) const = default;
    } meshKey_;
    bool meshValid_ = false;
};

}  // namespace engine
