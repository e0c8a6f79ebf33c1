// The advert banner along the bottom of the screen is the advert's, as on a phone, where it is a
// view of its own over the game: a press on it never reaches the play field, so nothing is spawned,
// dragged or panned under it. Just above it the play field hears presses as before.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/DesktopHostOverlays.h"
#include "game/Gameplay/Components/InputOverlay.h"
#include "tests/game/UI/LaunchedGameTest.h"

namespace ui_game_test {
namespace {

using Gameplay::Components::InputOverlay;

class BannerTapTest : public LaunchedGameTest {};

TEST_F(BannerTapTest, ThePlayFieldNeverHearsAPressOnTheBanner) {
    LaunchOptions options;
    options.readInput = true;
    Launch(options, [&] {
        Seconds(3);  // the first interstitial and the start-up logo go
        ASSERT_FALSE(host->overlays().modalOpen());
        ASSERT_TRUE(host->overlays().bannerShown()) << "the game asked for its banner";
        auto overlays = engine::Runtime::Current().FindObjectsOfType<InputOverlay>();
        ASSERT_EQ(overlays.size(), 1u);
        std::vector<engine::Vector2> heard;
        engine::GameObject* listener = engine::GameObject::Create("Listener");
        overlays.front()->OnPointerDownEvent.AddListener(
            listener, [&](engine::Vector2 at, int) { heard.push_back(at); });

        const float bar = engine::DesktopHostOverlays::BannerHeight(engine::Screen::height());
        const float middle = engine::Screen::width() / 2.0f;
        struct Case {
            const char* where;
            engine::Vector2 at;
            bool heard;
        };
        const Case cases[] = {
            {"the middle of the banner", {middle, bar / 2}, false},
            {"the banner's top edge", {middle + 300, bar - 2}, false},
            {"just above the banner", {middle, bar + 20}, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.where);
            heard.clear();
            Tick({{1, engine::PointerPhase::Down, c.at}});
            Tick({{1, engine::PointerPhase::Move, {c.at.x, c.at.y + 200}}});
            Tick({{1, engine::PointerPhase::Up, {c.at.x, c.at.y + 200}}});
            Seconds(0.2);
            EXPECT_EQ(heard.size(), c.heard ? 1u : 0u);
        }
        EXPECT_TRUE(host->overlays().bannerShown()) << "only the banner's close button closes it";
    });
}

}  // namespace
}  // namespace ui_game_test
