#pragma once
// What the desktop host shows over the game in place of the phone's advert and system UI: the
// rewarded-video panel with its three buttons, an interstitial, the bottom banner and system toasts.
// Pure state on an explicit clock (seconds of real time), so every rule is testable without drawing;
// Layout() turns it into boxes in screen pixels (origin bottom-left, y up), and the same boxes are
// used to hit-test clicks and to draw (DesktopHostDrawer).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/DesktopHostConfig.h"

namespace engine {

enum class OverlayButton { None, VideoComplete, VideoFail, VideoClose, InterstitialClose, BannerClose };
enum class OverlayIcon { None, Play, Check, Cross, Warning, Advert, Speech };

struct OverlayBox {
    Rect rect;
    Color color;
    OverlayIcon icon = OverlayIcon::None;
    OverlayButton button = OverlayButton::None;
    bool takesClicks = true;  // false for toasts, which clicks pass through as on a phone
    std::string text = {};    // what a toast says (drawn by the drawer's text painter)
};

struct HostToast {
    std::string text;
    double expiresAt = 0;
};

class DesktopHostOverlays {
public:
    static constexpr size_t kMaxToasts = 6;
    static constexpr size_t kMaxToastLength = 512;
    static constexpr double kShortToastSeconds = 2.0;
    static constexpr double kLongToastSeconds = 3.5;

    // Rewarded video: open until resolved; a scripted outcome resolves it at `resolveAt`.
    bool videoOpen() const { return videoOpen_; }
    void OpenVideo(std::optional<VideoOutcome> scripted, double resolveAt);
    // Closes the panel. False when no video was open (a late or second answer).
    bool CloseVideo();

    // Interstitial: open until `closesAt` or closed.
    bool interstitialOpen() const { return interstitialOpen_; }
    void OpenInterstitial(double closesAt);
    bool CloseInterstitial();

    // Banner: shown until hidden or closed (or `hidesAt` when positive).
    bool bannerShown() const { return bannerShown_; }
    // The banner's height on a screen `screenHeight` pixels tall (whether or not it shows).
    static float BannerHeight(int screenHeight);
    void ShowBanner(double hidesAt);
    bool HideBanner();

    // System toasts, newest last; the oldest goes when there are too many. Text is cut to the limit.
    void AddToast(const std::string& text, bool longDuration, double now);
    const std::deque<HostToast>& toasts() const { return toasts_; }

    // Expires toasts, the interstitial and a timed banner. Returns a scripted video outcome that is
    // due (the video stays open until CloseVideo).
    std::optional<VideoOutcome> Advance(double now);

    // Boxes to draw, back to front, for a screen of this size.
    std::vector<OverlayBox> Layout(int width, int height) const;
    // The button of the front-most box under `pixel` (origin bottom-left); None when that box is
    // not a button (a panel or shade covers what is behind it).
    OverlayButton HitTest(Vector2 pixel, int width, int height) const;
    // True when a modal panel (video or interstitial) covers the game.
    bool modalOpen() const { return videoOpen_ || interstitialOpen_; }
    // True when a box that takes clicks lies under `pixel`: a panel, its shade or the banner's bar,
    // which on a phone are views of their own over the game (toasts let clicks through).
    bool Covers(Vector2 pixel, int width, int height) const;

private:
    void LayoutVideo(std::vector<OverlayBox>& out, float w, float h) const;
    void LayoutInterstitial(std::vector<OverlayBox>& out, float w, float h) const;
    void LayoutBanner(std::vector<OverlayBox>& out, float w, float h) const;
    void LayoutToasts(std::vector<OverlayBox>& out, float w, float h) const;

    bool videoOpen_ = false;
    std::optional<VideoOutcome> scripted_;
    double resolveAt_ = 0;
    bool interstitialOpen_ = false;
    double interstitialClosesAt_ = 0;
    bool bannerShown_ = false;
    double bannerHidesAt_ = 0;
    std::deque<HostToast> toasts_;
};

}  // namespace engine
