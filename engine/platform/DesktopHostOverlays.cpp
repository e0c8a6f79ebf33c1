#include "engine/platform/DesktopHostOverlays.h"

#include <algorithm>

namespace engine {

namespace {

// Colours of the stand-in UI: dark panels, and buttons that say what they do by colour and icon.
constexpr Color kShade = Color::Hex(0x000000, 0.6f);
constexpr Color kPanel = Color::Hex(0x202833);
constexpr Color kVideoScreen = Color::Hex(0x3a4b5e);
constexpr Color kComplete = Color::Hex(0x2e9e48);
constexpr Color kFail = Color::Hex(0xd9822b);
constexpr Color kClose = Color::Hex(0x7a7f87);
constexpr Color kAdvert = Color::Hex(0x3d6fb6);
constexpr Color kBanner = Color::Hex(0x1d2530, 0.92f);
constexpr Color kToast = Color::Hex(0x111111, 0.85f);

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
std::string CutUtf8(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte to be dropped. While it is a continuation byte the cut would
    // split a character, so it moves back: the bytes 61 C3 A9 with limit 2 are cut to just 61.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The width of a line of text in ems, without a font: Chinese, Japanese and Korean characters are
// about one em wide, the rest a little over half of one.
float EstimatedEms(const std::string& text) {
    float ems = 0;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The first byte of a character tells its length: 1 to 4 bytes. Three or more count as a
        // full em, so "OK" is 1.1 ems and one Chinese character is 1. The step is never zero, so
        // the loop ends on malformed text too.
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0f : 0.55f;
        i += length;
    }
    return ems;
}

}  // namespace

// Without a scripted outcome the video waits for a click and resolveAt has no effect. Opening
// again while one is open replaces its outcome and time.
void DesktopHostOverlays::OpenVideo(std::optional<VideoOutcome> scripted, double resolveAt) {
    videoOpen_ = true;
    scripted_ = scripted;
    resolveAt_ = resolveAt;
}

bool DesktopHostOverlays::CloseVideo() {
    // The result tells the caller whether there was a video to close, so a second close can be
    // told from the first.
    if (!videoOpen_) return false;
    videoOpen_ = false;
    scripted_.reset();
    return true;
}

void DesktopHostOverlays::OpenInterstitial(double closesAt) {
    interstitialOpen_ = true;
    interstitialClosesAt_ = closesAt;
}

bool DesktopHostOverlays::CloseInterstitial() {
    bool was = interstitialOpen_;
    interstitialOpen_ = false;
    return was;
}

void DesktopHostOverlays::ShowBanner(double hidesAt) {
    bannerShown_ = true;
    bannerHidesAt_ = hidesAt;
}

bool DesktopHostOverlays::HideBanner() {
    bool was = bannerShown_;
    bannerShown_ = false;
    return was;
}

void DesktopHostOverlays::AddToast(const std::string& text, bool longDuration, double now) {
    // The text is cut before it is stored, and the oldest toasts go first when there are too many.
    toasts_.push_back(
        {CutUtf8(text, kMaxToastLength), now + (longDuration ? kLongToastSeconds : kShortToastSeconds)});
    while (toasts_.size() > kMaxToasts) toasts_.pop_front();
}

// Drops what has expired and returns the scripted outcome once it is due. The video is not closed
// here, so the same outcome comes back on each call until CloseVideo is called; Never gets no
// special treatment.
std::optional<VideoOutcome> DesktopHostOverlays::Advance(double now) {
    std::erase_if(toasts_, [now](const HostToast& t) { return t.expiresAt <= now; });
    if (interstitialOpen_ && now >= interstitialClosesAt_) interstitialOpen_ = false;
    // A hide time of 0 or less means the banner stays until HideBanner.
    if (bannerShown_ && bannerHidesAt_ > 0 && now >= bannerHidesAt_) bannerShown_ = false;
    if (videoOpen_ && scripted_ && now >= resolveAt_) return scripted_;
    return std::nullopt;
}

std::vector<OverlayBox> DesktopHostOverlays::Layout(int width, int height) const {
    std::vector<OverlayBox> out;
    // A size of 0, as a minimised window may report, is treated as one pixel.
    float w = static_cast<float>(std::max(width, 1));
    float h = static_cast<float>(std::max(height, 1));
    // The order is the stacking order, back to front: banner, interstitial, video, toasts. HitTest
    // depends on it as much as the drawing does.
    if (bannerShown_) LayoutBanner(out, w, h);
    if (interstitialOpen_) LayoutInterstitial(out, w, h);
    if (videoOpen_) LayoutVideo(out, w, h);
    LayoutToasts(out, w, h);
    return out;
}

OverlayButton DesktopHostOverlays::HitTest(Vector2 pixel, int width, int height) const {
    std::vector<OverlayBox> boxes = Layout(width, height);
    // Searches from the top down, so the uppermost box that takes clicks decides, even when it is
    // not a button. None can therefore mean a hit on a plain panel or no hit at all; Covers tells
    // the two apart.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (it->takesClicks && it->rect.Contains(pixel)) return it->button;
    return OverlayButton::None;
}

bool DesktopHostOverlays::Covers(Vector2 pixel, int width, int height) const {
    for (const OverlayBox& box : Layout(width, height))
        if (box.takesClicks && box.rect.Contains(pixel)) return true;
    return false;
}

void DesktopHostOverlays::LayoutVideo(std::vector<OverlayBox>& out, float w, float h) const {
    out.push_back({{0, 0, w, h}, kShade});
    // On a 1280 by 720 screen the panel reaches its limits of 640 by 420 and sits at (320, 150).
    float pw = std::min(w * 0.8f, 640.0f), ph = std::min(h * 0.7f, 420.0f);
    Rect panel{(w - pw) / 2, (h - ph) / 2, pw, ph};
    out.push_back({panel, kPanel});
    float pad = ph * 0.06f;
    float buttonH = ph * 0.2f;
    // Upwards the panel holds a gap, the buttons, a gap, the screen and a gap, hence three pads.
    // With a height of 420 the pad is 25.2 and the buttons are 84 high, which leaves 260.4 for the
    // screen.
    Rect screen{panel.x + pad, panel.y + 2 * pad + buttonH, pw - 2 * pad, ph - 3 * pad - buttonH};
    out.push_back({screen, kVideoScreen, OverlayIcon::Play});
    // [Complete] [Fail] [Close], left to right.
    float buttonW = (pw - 4 * pad) / 3;
    const std::pair<OverlayButton, std::pair<Color, OverlayIcon>> buttons[] = {
        {OverlayButton::VideoComplete, {kComplete, OverlayIcon::Check}},
        {OverlayButton::VideoFail, {kFail, OverlayIcon::Warning}},
        {OverlayButton::VideoClose, {kClose, OverlayIcon::Cross}},
    };
    for (int i = 0; i < 3; ++i) {
        // Each button starts one button width and one pad after the last. Three widths and four
        // pads fill the panel exactly.
        Rect r{panel.x + pad + i * (buttonW + pad), panel.y + pad, buttonW, buttonH};
        out.push_back({r, buttons[i].second.first, buttons[i].second.second, buttons[i].first});
    }
}

void DesktopHostOverlays::LayoutInterstitial(std::vector<OverlayBox>& out, float w, float h) const {
    out.push_back({{0, 0, w, h}, kShade});
    float pw = std::min(w * 0.7f, 560.0f), ph = std::min(h * 0.7f, 400.0f);
    Rect panel{(w - pw) / 2, (h - ph) / 2, pw, ph};
    out.push_back({panel, kAdvert, OverlayIcon::Advert});
    // A tenth of the panel's height but at least 24 pixels, to stay clickable. It sits 8 pixels in
    // from the top right corner, and is added after the panel so that HitTest finds it first.
    float s = std::max(24.0f, ph * 0.1f);
    out.push_back({{panel.xMax() - s - 8, panel.yMax() - s - 8, s, s},
                   kClose,
                   OverlayIcon::Cross,
                   OverlayButton::InterstitialClose});
}

float DesktopHostOverlays::BannerHeight(int screenHeight) {
    // A tenth of the screen within 40 to 90 pixels: 300 gives 40, 720 gives 72 and 1080 gives 90.
    return std::clamp(static_cast<float>(std::max(screenHeight, 1)) * 0.1f, 40.0f, 90.0f);
}

void DesktopHostOverlays::LayoutBanner(std::vector<OverlayBox>& out, float w, float h) const {
    float bh = BannerHeight(static_cast<int>(h));
    Rect bar{0, 0, w, bh};
    out.push_back({bar, kBanner});
    out.push_back({{bh * 0.15f, bh * 0.15f, bh * 0.7f, bh * 0.7f}, kAdvert, OverlayIcon::Advert});
    // The close button is half the bar high and a quarter of the bar from the right edge: 36 and
    // 18 pixels for a bar of 72.
    float s = bh * 0.5f;
    out.push_back(
        {{w - s - bh * 0.25f, (bh - s) / 2, s, s}, kClose, OverlayIcon::Cross, OverlayButton::BannerClose});
}

void DesktopHostOverlays::LayoutToasts(std::vector<OverlayBox>& out, float w, float h) const {
    // Newest at the bottom, stacked upwards, above where the banner sits.
    float th = std::clamp(h * 0.06f, 28.0f, 56.0f);
    // The banner's height is added even when no banner is shown, so toasts do not jump when it
    // comes or goes. For a height of 720 the first starts at 72 + 21.6 = 93.6.
    float y = BannerHeight(static_cast<int>(h)) + th * 0.5f;
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        // The text is drawn at half the bar's height, with half a bar of room on each side.
        float tw = std::clamp(th * (0.5f * EstimatedEms(it->text) + 1.0f), th * 2, w * 0.9f);
        // The false lets clicks pass through a toast to whatever is below it. The width is at
        // least two bar heights: "OK" on a bar of 43.2 would need about 67 pixels and gets 86.4.
        out.push_back(
            {{(w - tw) / 2, y, tw, th}, kToast, OverlayIcon::Speech, OverlayButton::None, false, it->text});
        y += th * 1.2f;
    }
}

}  // namespace engine
