#pragma once
// One line of text drawn straight into screen space with the font every UI text falls back to
// (Font::Default: Chinese and Latin in one face), for drawers that stand below the UI toolkit and
// have no font of their own (the desktop host's system toasts).
//
//   engine::DesktopHostDrawer drawer(host.overlays(), engine::ScreenTextPainter());
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;
class RenderContext;
struct TextLayoutResult;

// Draws `text` in `box` (screen pixels, origin bottom-left) at about `pixelSize`, shrunk until the
// line fits the box's width (not below a readable minimum; what is still too long is clipped).
// False when there is nothing to draw or no font is installed.
bool DrawScreenText(RenderContext& ctx, std::string_view text, Rect box, int pixelSize, Color color,
                    TextAnchor alignment = TextAnchor::MiddleCenter);

// Draws a text `layout` of `font`, made at `pixelSize`, in `rect` of the context's current space,
// clipped to the rect. False when the layout has no glyph to draw.
bool DrawTextLayout(RenderContext& ctx, Font& font, const TextLayoutResult& layout, Rect rect,
                    TextAnchor alignment, int pixelSize, Color color);

// DrawScreenText as the desktop host's drawer wants it: centred, at about half the box's height.
std::function<void(RenderContext&, const std::string&, Rect, Color)> ScreenTextPainter();

}  // namespace engine
