/*
 * Queues the widgets asked for during a frame and draws them later, when the render system calls
 * its screen drawers. Box, Label and Button convert their rectangle to bottom-left pixels and add
 * a command to one shared subsystem. The first widget call of a frame clears the old commands and
 * reads that frame's pointer events, which Button then tests at once to give its answer. Drawing
 * happens after that answer, so a command carries all it needs, including the pressed look.
 */
#include "engine/ui/DebugGUI.h"

#include <map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenDrawer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

enum class Widget { Box, Label, Button };

struct Command {
    Widget kind;
    Rect pixels;  // origin bottom-left, like the render context
    std::string text;
    bool pressed = false;
};

// Collects the frame's widgets and the frame's pointer presses, and draws over the UI.
class DebugGUISystem : public Subsystem, public ScreenDrawer {
public:
    DebugGUISystem() { RenderSystem::Get().AddScreenDrawer(this); }
    // Only ever destroyed with the runtime, when nothing draws any more: the render system's list
    // is not touched (it may be gone already).

    int ScreenDrawOrder() const override { return 1000; }

    void Add(Command c) {
        BeginFrameIfNeeded();
        commands_.push_back(std::move(c));
    }

    // One finished press, with both ends kept so that Button can require each of them to be
    // inside.
    struct Release {
        Vector2 down, up;
    };
    // Presses and releases of this frame.
    void BeginFrameIfNeeded() {
        uint64_t frame = Time::frameCount();
        // The started_ flag covers frame number 0, which would otherwise match the initial frame_
        // and look already begun.
        if (frame == frame_ && started_) return;
        frame_ = frame;
        started_ = true;
        commands_.clear();
        releases_.clear();
        downsThisFrame_.clear();
        // Events are taken in order, so a pointer that goes down and up within one frame still
        // produces a release.
        for (const PointerEvent& e : Input::FrameEvents()) {
            if (e.phase == PointerPhase::Down) {
                held_[e.id] = e.position;
                downsThisFrame_.emplace_back(e.id, e.position);
            } else if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
                auto it = held_.find(e.id);
                // A release whose press was not recorded has no starting point and cannot count as
                // a click.
                if (it == held_.end()) continue;
                // A cancelled pointer is forgotten without a release, so it clicks nothing.
                if (e.phase == PointerPhase::Up) releases_.push_back({it->second, e.position});
                held_.erase(it);
            }
        }
    }

    const std::vector<Release>& releases() const { return releases_; }
    const std::vector<std::pair<int, Vector2>>& downsThisFrame() const { return downsThisFrame_; }
    bool HeldInside(const Rect& r) const {
        for (int i = 0, n = Input::touchCount(); i < n; ++i) {
            Touch t = Input::GetTouch(i);
            auto it = held_.find(t.fingerId);
            // Both the starting point and the current one must be inside: sliding off a button
            // drops its pressed look, and sliding back restores it.
            if (it != held_.end() && r.Contains(it->second) && r.Contains(t.position)) return true;
        }
        return false;
    }

    void DrawScreen(RenderContext& ctx) override {
        // Commands stay in the vector until the next widget call clears them. Without this check,
        // the last overlay would keep showing after its caller stopped asking for it.
        if (Time::frameCount() != frame_) return;  // nothing was asked for this frame
        for (const Command& c : commands_) Draw(ctx, c);
    }

    int fontSize = 20;
    Color textColor = Color::White();

private:
    void Draw(RenderContext& ctx, const Command& c) {
        switch (c.kind) {
            case Widget::Box:
                ctx.FillRect(c.pixels, Color(0.08f, 0.08f, 0.1f, 0.7f));
                ctx.DrawRect(c.pixels, Color(1, 1, 1, 0.35f));
                DrawText(ctx, c.pixels, c.text, TextAnchor::UpperCenter);
                break;
            case Widget::Label:
                DrawText(ctx, c.pixels, c.text, TextAnchor::UpperLeft);
                break;
            case Widget::Button:
                ctx.FillRect(c.pixels,
                             c.pressed ? Color(0.45f, 0.45f, 0.5f, 0.9f) : Color(0.22f, 0.22f, 0.26f, 0.9f));
                ctx.DrawRect(c.pixels, Color(1, 1, 1, 0.6f));
                DrawText(ctx, c.pixels, c.text, TextAnchor::MiddleCenter);
                break;
        }
    }

    void DrawText(RenderContext& ctx, Rect r, const std::string& text, TextAnchor anchor) {
        if (text.empty()) return;
        auto font = Font::Default();
        if (!font) return;
        // Size and colour are read at draw time rather than stored in the command, so the values
        // last set before drawing apply to all the widgets queued for the frame.
        TextLayoutResult layout = TextLayout::Layout(*font, fontSize, text, true, r.width);
        DrawTextLayout(ctx, *font, layout, r, anchor, fontSize, textColor);
    }

    std::vector<Command> commands_;
    std::map<int, Vector2> held_;  // where each held pointer went down
    std::vector<Release> releases_;
    std::vector<std::pair<int, Vector2>> downsThisFrame_;
    uint64_t frame_ = 0;
    bool started_ = false;
};

DebugGUISystem& System() {
    return Runtime::Current().GetOrCreateSubsystem<DebugGUISystem>();
}

// Top-left rectangles to the render context's bottom-left pixels.
Rect ToPixels(Rect r) {
    // On a screen 1080 high, a rectangle with y 10 and height 60 gets y = 1080 - 10 - 60 = 1010,
    // its bottom edge.
    return Rect{r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}

}  // namespace

void DebugGUI::Box(Rect rect, const std::string& text) {
    System().Add({Widget::Box, ToPixels(rect), text});
}

void DebugGUI::Label(Rect rect, const std::string& text) {
    System().Add({Widget::Label, ToPixels(rect), text});
}

bool DebugGUI::Button(Rect rect, const std::string& text) {
    DebugGUISystem& sys = System();
    // Must come before the presses and releases are read, or the first button of a frame would see
    // the previous frame's lists. Add repeats the call, which then does nothing.
    sys.BeginFrameIfNeeded();
    Rect px = ToPixels(rect);
    for (auto& [id, pos] : sys.downsThisFrame())
        if (px.Contains(pos)) Input::ConsumePointer(id);
    bool clicked = false;
    // A press that began elsewhere and ends here is no click, nor is one that began here and ends
    // outside.
    for (const auto& r : sys.releases())
        if (px.Contains(r.down) && px.Contains(r.up)) clicked = true;
    sys.Add({Widget::Button, px, text, sys.HeldInside(px)});
    return clicked;
}

int DebugGUI::fontSize() {
    return System().fontSize;
}
void DebugGUI::SetFontSize(int pixels) {
    // Sizes below 6 are raised to 6, so zero or a negative value cannot reach the text layout.
    System().fontSize = std::max(6, pixels);
}
void DebugGUI::SetTextColor(Color c) {
    System().textColor = c;
}

}  // namespace engine
