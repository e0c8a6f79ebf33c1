// The desktop host playing the Android side: rewarded-video outcomes (scripted, clicked, keyed),
// each answered exactly once; the call journal; exit and the back key; toasts, interstitials and
// the banner on the manual clock; failures reported as a device would.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BridgeFixture.h"

namespace bridge_test {
namespace {

using engine::BridgeValue;
using engine::DesktopHost;
using engine::OverlayButton;
using engine::VideoOutcome;

// Makes the game's calls on the desktop host and compares two records: Sent(), the messages in the
// host's journal, and Received(), what the receivers in the scene wrote down. A message is
// journalled when it is sent, so tests run a frame or advance the clock before they read
// Received(). Players' answers come in as pointer events and keys through the input system, or
// directly through ResolveVideo. Tests that need other settings call StartHost first, before they
// fetch an activity or open an overlay.
class DesktopHostTest : public BridgeFixture {
protected:
    // The assertion is inside a helper, so a failure ends this function but not the test that
    // called it.
    void ShowVideo() { ASSERT_TRUE(host->CallStatic(sdk(), "showVideo").ok()); }
    // Messages the host sent so far, in order.
    std::vector<std::string> Sent() const {
        // The journal also holds the game's own calls under other kinds, such as "static" and
        // "field"; only "message" entries travel from the host to the game.
        std::vector<std::string> out;
        for (const auto& e : host->journal().entries())
            if (e.kind == "message") out.push_back(e.method);
        return out;
    }
    // Works only while the button is on screen, because Layout lists just what is open. Tests that
    // click a second time keep the point from before the panel closed.
    engine::Vector2 ButtonCentre(OverlayButton button) const {
        for (const auto& box : host->overlays().Layout(kWidth, kHeight))
            if (box.button == button) return box.rect.center();
        ADD_FAILURE() << "no such button on screen";
        return {};
    }
    // A click through the input system, as the player makes it.
    void ClickFrame(engine::Vector2 at) {
        // Press and release go into separate frames, so the input system sees a button held and
        // then let go.
        engine::Input::PushPointer({0, engine::PointerPhase::Down, at});
        Frame();
        engine::Input::PushPointer({0, engine::PointerPhase::Up, at});
        Frame();
    }
};

// Ties one outcome to the button and key that choose it and to the message it must produce, so
// tests can loop over all three.
struct OutcomeCase {
    VideoOutcome outcome;
    OverlayButton button;
    engine::Key key;
    const char* message;
};
const OutcomeCase kOutcomes[] = {
    {VideoOutcome::Complete, OverlayButton::VideoComplete, engine::Key::Enter, "onVideoComplete"},
    {VideoOutcome::Fail, OverlayButton::VideoFail, engine::Key::Space, "onVideoFailed"},
    {VideoOutcome::Close, OverlayButton::VideoClose, engine::Key::Escape, "onVideoClose"},
};

TEST_F(DesktopHostTest, AScriptedOutcomeSendsExactlyOneMessageAndLaterAnswersDoNothing) {
    for (const OutcomeCase& c : kOutcomes) {
        SCOPED_TRACE(c.message);
        Received().clear();
        host->journal().Clear();
        host->ScriptVideo(c.outcome);
        // The scripted outcome is applied inside the call itself, so the panel is already closed
        // before a frame has run.
        ShowVideo();
        EXPECT_FALSE(host->overlays().videoOpen());
        // Late and duplicate answers of every kind.
        for (const OutcomeCase& late : kOutcomes) EXPECT_FALSE(host->ResolveVideo(late.outcome));
        EXPECT_FALSE(host->Click({kWidth / 2.0f, kHeight / 2.0f}));
        // Escape is left out on purpose: with nothing open it sends the game the exit message,
        // which would add an entry to Sent().
        Frame({engine::Key::Enter, engine::Key::Space});
        Frame();
        EXPECT_EQ(Sent(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(Received(), (std::vector<std::string>{std::string("ads:") + c.message + "()"}));
    }
}

TEST_F(DesktopHostTest, ClicksAndKeysAnswerTheOpenVideoOnce) {
    for (const OutcomeCase& c : kOutcomes) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.message) + (byKey ? " by key" : " by click"));
            Received().clear();
            host->journal().Clear();
            ShowVideo();
            ASSERT_TRUE(host->overlays().videoOpen());
            // The point has to be taken now, while the panel is open, since the repeated click
            // below needs it after the button has gone.
            engine::Vector2 at = ButtonCentre(c.button);
            Frame();
            EXPECT_TRUE(Received().empty()) << "the video waits for the player";
            if (byKey)
                Frame({c.key});
            else
                ClickFrame(at);
            EXPECT_FALSE(host->overlays().videoOpen());
            // The same button again: the panel is gone, nothing more is sent.
            ClickFrame(at);
            // Enter would complete an open video, so sending nothing here shows that the keys are
            // let go along with the panel.
            Frame({engine::Key::Enter});
            EXPECT_EQ(Sent(), (std::vector<std::string>{c.message}));
            EXPECT_EQ(Received(), (std::vector<std::string>{std::string("ads:") + c.message + "()"}));
        }
    }
}

TEST_F(DesktopHostTest, AScriptedOutcomeWaitsForItsDelayInRealTime) {
    engine::DesktopHostConfig config;
    config.videoDelay = 0.5f;
    config.videoOutcomes = {VideoOutcome::Complete};
    // The new host must be running before the video is shown, because the delay and the outcome
    // come from its settings.
    StartHost(config);
    rt.time().timeScale = 0;  // a paused game still gets its answer
    ShowVideo();
    rt.Advance(0.4);
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(host->overlays().videoOpen());
    // 0.4 + 0.12 = 0.52 seconds, just past the delay of 0.5, though scaled time has not moved.
    rt.Advance(0.12);
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onVideoComplete()"}));
    // Another second passes to catch a timer that would fire again.
    rt.Advance(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"onVideoComplete"}));
}

TEST_F(DesktopHostTest, OnlyOneVideoAtATimeAndANeverAnsweredVideoSendsNothing) {
    // The script covers one video only. The first call uses it up and closes without a message;
    // the second has no script and waits for an answer.
    host->ScriptVideo(VideoOutcome::Never);
    ShowVideo();
    EXPECT_FALSE(host->overlays().videoOpen());
    ShowVideo();
    ShowVideo();  // while the first is open: refused at once
    EXPECT_TRUE(host->overlays().videoOpen());
    // Three calls have given one message: the third was refused, while the second is still open
    // and the first stays silent.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"onVideoFailed"}));
    // The refusal did not touch the waiting video, which can still be completed, so the game gets
    // the failure first and the completion after it.
    EXPECT_TRUE(host->ResolveVideo(VideoOutcome::Complete));
    Frame();
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onVideoFailed()", "ads:onVideoComplete()"}));
}

TEST_F(DesktopHostTest, AVideoCanAnnounceItselfBeforeItsOutcome) {
    engine::DesktopHostConfig config;
    config.videoSendsShow = true;
    // The list is used in order, one outcome for each video: the first closes and the second
    // fails.
    config.videoOutcomes = {VideoOutcome::Close, VideoOutcome::Fail};
    StartHost(config);
    ShowVideo();
    ShowVideo();
    Frame();
    // A video that fails to load is never shown.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"onVideoShow", "onVideoClose", "onVideoFailed"}));
}

TEST_F(DesktopHostTest, TheJournalHasEveryCallAndMessageInOrder) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "ty_desktop_host_journal.jsonl";
    // Clears a file left by an earlier run, whose lines would otherwise be able to mix with the
    // ones compared below.
    std::filesystem::remove(file);
    engine::DesktopHostConfig config;
    config.journalPath = file.string();
    config.advertType = 2;
    StartHost(config);
    // These refer to strings inside the running host's settings, so they are taken after StartHost
    // and not used once the host is reset.
    const std::string& player = host->config().playerClass;
    const std::string& agent = host->config().analyticsClass;

    // Moves the clock to 0.5, and the second tick moves it to 1.0, so the times in the journal
    // show which calls came between them.
    rt.Tick(0.5);
    auto activity = host->GetStaticObject(player, "currentActivity");
    ASSERT_TRUE(activity.ok());
    EXPECT_EQ(host->CallObjectInt(activity.object, "getGGtype").value, 2);
    // One argument each of string, integer and boolean, to check that the journal writes them as
    // "app-7", 2 and true.
    host->CallStatic(sdk(), "initSDK", {"app-7", 2, true});
    host->CallStatic(sdk(), "engterGame");
    rt.Tick(0.5);
    host->CallStatic(agent, "startLevel", {"map_1"});
    host->ScriptVideo(VideoOutcome::Complete);
    host->CallStatic(sdk(), "showVideo");
    // No such method exists, and the failed call must still be journalled, with an error object in
    // place of its result.
    EXPECT_FALSE(host->CallStatic(sdk(), "showVido").ok());

    const std::string P = "\"" + player + "\"", S = "\"" + sdk() + "\"";
    // An object's calls are listed under the class and field it came from, not under its handle.
    // The video's message follows the showVideo entry that caused it, with the same time and an
    // empty string as its argument.
    const std::vector<std::string> expected = {
        R"({"time":0.5,"kind":"field","class":)" + P +
            R"(,"method":"currentActivity","args":[],"result":"object#1"})",
        R"({"time":0.5,"kind":"object","class":)" + std::string("\"") + player +
            R"(.currentActivity","method":"getGGtype","args":[],"result":2})",
        R"({"time":0.5,"kind":"static","class":)" + S +
            R"(,"method":"initSDK","args":["app-7",2,true],"result":null})",
        R"({"time":0.5,"kind":"static","class":)" + S + R"(,"method":"engterGame","args":[],"result":null})",
        R"({"time":1.0,"kind":"static","class":"com.umeng.analytics.game.UMGameAgent","method":"startLevel","args":["map_1"],"result":null})",
        R"({"time":1.0,"kind":"static","class":)" + S + R"(,"method":"showVideo","args":[],"result":null})",
        R"({"time":1.0,"kind":"message","object":"ADManager","method":"onVideoComplete","args":[""]})",
        R"({"time":1.0,"kind":"static","class":)" + S +
            R"(,"method":"showVido","args":[],"result":{"error":"java.lang.NoSuchMethodError: )" + sdk() +
            R"(.showVido()V"}})",
    };
    EXPECT_EQ(host->journal().Lines(), expected);

    // The file is read while the host is still alive, so each line must reach the disk without
    // waiting for the host to close it.
    std::ifstream in(file);
    std::vector<std::string> written;
    for (std::string line; std::getline(in, line);) written.push_back(line);
    EXPECT_EQ(written, expected);
    // The host goes first so that it no longer holds the journal open when the file is removed;
    // some systems refuse to delete an open file.
    host.reset();
    std::filesystem::remove(file);
}

TEST_F(DesktopHostTest, ExitGameAsksTheRuntimeToQuit) {
    // The game can leave in two ways, through a method on the activity object or a static one on
    // the SDK class, and both must have the same effect.
    for (bool fromActivity : {true, false}) {
        // This flag belongs to the runtime and outlives the host, so the first round's true would
        // otherwise hide a failure in the second.
        rt.quitRequested = false;
        StartHost({});
        if (fromActivity) {
            auto activity = host->GetStaticObject(host->config().playerClass, "currentActivity");
            EXPECT_TRUE(host->CallObject(activity.object, "exitGame").ok());
        } else {
            EXPECT_TRUE(host->CallStatic(sdk(), "exitGame").ok());
        }
        EXPECT_TRUE(host->exitRequested());
        EXPECT_TRUE(rt.quitRequested);
    }
}

TEST_F(DesktopHostTest, TheBackKeyClosesWhatIsOpenElseReachesTheGameAsTheExitMessage) {
    Frame({engine::Key::Escape});
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:lumoExitGame()"}));

    Received().clear();
    host->CallStatic(sdk(), "showInsert");
    ASSERT_TRUE(host->overlays().interstitialOpen());
    // Back and Escape act alike. This press is used up by the interstitial, so no exit message may
    // appear in the list checked below.
    Frame({engine::Key::Back});
    EXPECT_FALSE(host->overlays().interstitialOpen());
    ShowVideo();
    Frame({engine::Key::Escape});
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onVideoClose()"}));
    EXPECT_FALSE(rt.quitRequested) << "the back key only tells the game; the game decides to exit";
}

TEST_F(DesktopHostTest, ToastsExpireOnTheManualClock) {
    auto activity = host->GetStaticObject(host->config().playerClass, "currentActivity");
    // The last argument picks the length, 0 for short and 1 for long; androidToast takes no length
    // and lasts as long as a short one.
    host->CallObject(activity.object, "toastShow", {"短", 0});
    host->CallObject(activity.object, "toastShow", {"long", 1});
    host->CallStatic(sdk(), "androidToast", {"Reward for success"});
    EXPECT_TRUE(log.Contains("[toast] 短"));
    auto texts = [this] {
        std::vector<std::string> out;
        for (const auto& t : host->overlays().toasts()) out.push_back(t.text);
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"短", "long", "Reward for success"}));
    // The steps add up to 1.98, 2.02, 3.48 and 3.52 seconds, one on each side of both limits:
    // short toasts go at about 2 seconds and the long one at about 3.5.
    rt.Advance(1.98);
    EXPECT_EQ(texts().size(), 3u);
    rt.Advance(0.04);
    EXPECT_EQ(texts(), (std::vector<std::string>{"long"}));
    rt.Advance(1.46);
    EXPECT_EQ(texts(), (std::vector<std::string>{"long"}));
    rt.Advance(0.04);
    EXPECT_TRUE(texts().empty());
}

TEST_F(DesktopHostTest, InterstitialCloseItselfAndTheBannerCloseIsSentOnce) {
    host->CallStatic(sdk(), "showInsert");
    host->CallStatic(sdk(), "showBanner");
    // The interstitial's default is one second, so it is still open at 0.98 and gone at 1.02,
    // while the banner has no such end here.
    rt.Advance(0.98);
    EXPECT_TRUE(host->overlays().interstitialOpen());
    rt.Advance(0.04);
    EXPECT_FALSE(host->overlays().interstitialOpen());

    engine::Vector2 close = ButtonCentre(OverlayButton::BannerClose);
    ClickFrame(close);
    EXPECT_FALSE(host->overlays().bannerShown());
    // The same point again, now with no banner under it, must not send a second close message.
    ClickFrame(close);
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onBannerClose()"}));

    host->CallStatic(sdk(), "showBanner");
    host->CallStatic(sdk(), "hideBanner");
    Frame();
    EXPECT_FALSE(host->overlays().bannerShown());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"onBannerClose"})) << "hiding by the game sends nothing";
}

// The banner's bar is the advert's, as on a phone: a press anywhere on it never reaches the game
// (only its close button does anything); a press beside it, or where it was, is the game's.
TEST_F(DesktopHostTest, PressesOnTheBannerBarAreTheAdvertsAndBesideItTheGames) {
    host->CallStatic(sdk(), "showBanner");
    const float bar = engine::DesktopHostOverlays::BannerHeight(kHeight);
    // The points below are placed by fractions of the bar and by offsets of one or two pixels; a
    // bar of almost no height would let them run together.
    ASSERT_GT(bar, 4);
    struct Case {
        const char* where;
        engine::Vector2 at;
        bool shown;  // the banner shows at that moment
        bool advertsOwn;
    };
    // Heights count up from the bottom of the screen, so the bar runs from 0 to bar. The hidden
    // case must stay last, because no case shows the banner again.
    const Case cases[] = {
        {"the middle of the bar", {kWidth / 2.0f, bar / 2}, true, true},
        {"the bar's advert picture", {bar / 2, bar / 2}, true, true},
        {"the bar's top edge", {kWidth * 0.75f, bar - 1}, true, true},
        {"just above the bar", {kWidth / 2.0f, bar + 2}, true, false},
        {"where the bar was, once hidden", {kWidth / 2.0f, bar / 2}, false, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (!c.shown) host->CallStatic(sdk(), "hideBanner");
        ASSERT_EQ(host->overlays().bannerShown(), c.shown);
        // A new pointer id for each case keeps the consumed state of an earlier press from being
        // read as the answer for this one.
        ++id;
        engine::Input::PushPointer({id, engine::PointerPhase::Down, c.at});
        Frame();
        // Read after a frame has handled the press and before the release is pushed.
        EXPECT_EQ(engine::Input::IsPointerConsumed(id), c.advertsOwn);
        engine::Input::PushPointer({id, engine::PointerPhase::Up, c.at});
        Frame();
    }
    EXPECT_TRUE(Sent().empty()) << "no press on the bar closed the banner";
}

// The game learns how much of the screen's bottom the banner covers, whichever way it goes.
TEST_F(DesktopHostTest, TheBannersHeightIsReportedWhileItShows) {
    // The layout's height is a float and the reported one a whole number of pixels, so the
    // expected value is rounded the same way once here.
    const int shown = static_cast<int>(std::lround(engine::DesktopHostOverlays::BannerHeight(kHeight)));
    ASSERT_GT(shown, 0);
    EXPECT_EQ(host->bannerHeight(), 0);
    // The endings are stored as functions because they must run after the banner is shown; the
    // close button can't be found before that.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"closed by the player", [&] { ClickFrame(ButtonCentre(OverlayButton::BannerClose)); }},
        {"hidden by the game", [&] { host->CallStatic(sdk(), "hideBanner"); }},
    };
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        host->CallStatic(sdk(), "showBanner");
        // The height is right as soon as the call returns, before any frame has run.
        EXPECT_EQ(host->bannerHeight(), shown);
        Frame();
        EXPECT_EQ(host->bannerHeight(), shown);
        end();
        EXPECT_EQ(host->bannerHeight(), 0);
    }
    engine::DesktopHostConfig timed;
    timed.bannerSeconds = 2;
    StartHost(timed);
    host->CallStatic(sdk(), "showBanner");
    // 1.9 seconds is inside the banner's two, and 2.1 is past them.
    rt.Advance(1.9);
    EXPECT_EQ(host->bannerHeight(), shown);
    rt.Advance(0.2);
    EXPECT_EQ(host->bannerHeight(), 0) << "a banner that goes by itself";
}

TEST_F(DesktopHostTest, NativeAdvertsAndTheGameCentreAreAnswered) {
    engine::DesktopHostConfig config;
    config.nativeDescription = "title,Go;icon,res/logo.png";
    StartHost(config);
    // The description from the settings comes back to the game unchanged as the message's
    // argument, and the two answers arrive in the order of the calls.
    host->CallStatic(sdk(), "showNativeImage_selfId", {"42", "0;0;100;50", "0;60;40;20", 1});
    host->CallStatic(sdk(), "enterVivoGameCenter");
    Frame();
    EXPECT_EQ(Received(), (std::vector<std::string>{"ads:onRetrurnBtnStr(title,Go;icon,res/logo.png)",
                                                    "ads:enterVivoGameCenterSucccess()"}));
}

TEST_F(DesktopHostTest, FailuresAreReportedAsADeviceWouldAndNothingBreaks) {
    engine::DesktopHostConfig config;
    config.advertTypeFails = true;
    StartHost(config);
    const std::string& player = host->config().playerClass;
    auto activity = host->GetStaticObject(player, "currentActivity");
    ASSERT_TRUE(activity.ok());
    struct Case {
        engine::BridgeResult result;
        std::string error;
    };
    const Case cases[] = {
        {host->CallObjectInt(activity.object, "getGGtype"),
         "object#1.getGGtype: java.lang.RuntimeException: the advert type is not available"},
        {host->CallStatic("com.example.Missing", "showVideo"),
         "java.lang.ClassNotFoundException: com.example.Missing"},
        {host->CallStatic(sdk(), "showVideo", {1}),
         "java.lang.NoSuchMethodError: " + sdk() + ".showVideo(I)V"},
        {host->CallStaticInt(sdk(), "showInsert"),
         "java.lang.NoSuchMethodError: " + sdk() + ".showInsert()I"},
        {host->CallObject(activity.object, "toastShow", {"hi", true}),
         "java.lang.NoSuchMethodError: object#1.toastShow(Ljava/lang/String;Z)V"},
        {host->CallObject({9}, "getGGtype"), "object#9.getGGtype: no such object"},
        {host->GetStaticObject(player, "lastActivity"),
         "java.lang.NoSuchFieldError: " + player + ".lastActivity"},
        {host->GetStaticField(player, "count", engine::BridgeType::Int),
         "java.lang.NoSuchFieldError: " + player + ".count"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.error, c.error);
        EXPECT_TRUE(log.Contains("AndroidBridge: " + c.error));
    }
    // A failed call has no value at all, so the game can tell it from a real advert type of 0.
    EXPECT_FALSE(host->CallObjectInt(activity.object, "getGGtype").value.has_value());
    // Entry 0 is the currentActivity lookup, which makes entry 1 the first failed getGGtype.
    EXPECT_TRUE(host->journal().Lines()[1].find(R"("result":{"error":")") != std::string::npos);
}

TEST_F(DesktopHostTest, SettingsAreOfferedToTheGame) {
    engine::DesktopHostConfig config;
    config.market = "EN";
    config.channel = "VIVO";
    StartHost(config);
    EXPECT_EQ(host->Setting("market"), "EN");
    EXPECT_EQ(host->Setting("channel"), "VIVO");
    EXPECT_EQ(host->Setting("advertType"), "1");
    // An unknown name gives no value instead of an empty string, so the caller can tell it from a
    // setting that is there.
    EXPECT_EQ(host->Setting("nonsense"), std::nullopt);
    auto activity = host->GetStaticObject(host->config().playerClass, "currentActivity");
    EXPECT_EQ(host->CallObjectInt(activity.object, "getLanguageType").value, 1);
}

}  // namespace
}  // namespace bridge_test
