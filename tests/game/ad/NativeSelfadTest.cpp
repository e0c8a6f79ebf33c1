// A native advert end to end against the desktop host: the rectangles sent, the description read,
// pictures from the offline mirror and the packaged assets, one advert at a time, nothing shown when
// a picture cannot be had.
#include "game/ad/Native_Selfad.h"

#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace ad_test {
namespace {

using ad::Native_Selfad;

// The same address serves three tests as img or icon. It stands in the offline mirror, so a
// picture 320 wide loads from it with no network.
constexpr const char* kPicture = "https://ads.tumbleyard.test/native_picture.png";

// Places a child by its size and its offset from the parent, in canvas units with y pointing up,
// so {0, -300} lies below the centre. Returning the rect lets callers chain straight to
// gameObject() and add the widget.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Holds an 800 x 600 pixel canvas that is worked in 1600 x 1200 units. Each test starts a host,
// builds an inactive advert with MakeAdvert, activates it and lets Run give the request and the
// picture time to finish.
class NativeSelfadTest : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // A constant scale keeps the unit-to-pixel ratio at 0.5, which the expected pixel
        // rectangles depend on.
        scaler->uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        scaler->scaleFactor = 0.5f;  // canvas units are half pixels: the canvas is 1600 x 1200
        canvas->AddComponent<engine::Canvas>();
    }
    // The description travels in the host's config, so it has to be set before StartHost; the ad
    // objects are made once the host is there.
    void StartWith(const std::string& description) {
        engine::DesktopHostConfig config;
        config.nativeDescription = description;
        StartHost(config);
        MakeAds();
    }
    // A native advert: picture 320 x 180 at the centre, button 160 x 56 below it, logo and text.
    Native_Selfad* MakeAdvert(const std::string& name) {
        engine::RectTransform* root = Element(name, canvas->transform(), {0, 0}, {800, 800});
        // Inactive while it is being wired: activation starts the advert, and by then bg, logo,
        // adtext, clickBtn and btnbgname must be set. The caller activates it.
        root->gameObject()->SetActive(false);
        auto* ad = root->gameObject()->AddComponent<Native_Selfad>();
        ad->bg = Element("bg", root->transform(), {0, 0}, {320, 180})
                     ->gameObject()
                     ->AddComponent<engine::UIImage>();
        ad->logo = Element("logo", root->transform(), {-200, 0}, {48, 48})
                       ->gameObject()
                       ->AddComponent<engine::UIImage>();
        ad->adtext = Element("text", root->transform(), {0, 200}, {300, 60})
                         ->gameObject()
                         ->AddComponent<engine::Text>();
        engine::RectTransform* btn = Element("btn", root->transform(), {0, -300}, {160, 56});
        btn->gameObject()->AddComponent<engine::UIImage>();
        ad->clickBtn = btn->gameObject();
        // Goes out as the fifth field of the button's rectangle string, and the packaged
        // background is loaded for it.
        ad->btnbgname = "native_btn";
        return ad;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(NativeSelfadTest, TheAdvertSendsItsRectanglesAndShowsTheDescribedAdvert) {
    // The parser strips .short.webp, so the address asked for is exactly kPicture. The logo entry
    // has a key but no value, which leaves the logo without a sprite.
    StartWith(std::string("clickBnText,Go;logo,;img,") + kPicture + ".short.webp");
    Native_Selfad* ad = MakeAdvert("Native");
    ad->gameObject()->SetActive(true);
    // Activation alone must not show the picture; it appears only after the request and the load,
    // during Run.
    EXPECT_FALSE(ad->bg->gameObject()->activeSelf());
    EXPECT_EQ(ad->sw, 1600);
    EXPECT_EQ(ad->sh, 1200);
    Run(0.2);

    // Picture: 160 x 90 pixels about the screen centre; button 80 x 28 pixels, 150 px lower.
    ASSERT_EQ(SdkCalls("showNativeImage_selfId").size(), 1u);
    // The size check above makes sure this loop compares one entry and does not pass on none.
    // Rectangles are left;top;width;height in pixels from the top left: the button's centre is at
    // 300 + 300 * 0.5 = 450, less half of 28 gives 436, and its left edge is 400 - 40 = 360.
    for (const engine::JournalEntry& e : host->journal().entries()) {
        if (e.method != "showNativeImage_selfId") continue;
        EXPECT_EQ(e.args, (engine::BridgeArgs{"0", "320;255;160;90", "360;436;80;28;native_btn", 0}));
    }
    EXPECT_EQ(ad->adtext->GetText(), "Go");
    ASSERT_TRUE(ad->bg->gameObject()->activeSelf());
    ASSERT_TRUE(ad->bg->sprite.Get());
    EXPECT_EQ(ad->bg->sprite->texture()->width(), 320);  // the shipped picture, from the mirror
    EXPECT_FALSE(ad->logo->sprite.Get());                // no logo given
    auto* button = ad->clickBtn->GetComponent<engine::UIImage>();
    ASSERT_TRUE(button->sprite.Get());
    EXPECT_EQ(button->sprite->texture()->width(), 160);  // the packaged button background
    EXPECT_EQ(button->sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));

    // Called directly in place of a press on the button. One click both hides the picture and
    // reports once to the SDK side.
    ad->onAdClick();
    EXPECT_FALSE(ad->bg->gameObject()->activeSelf());
    EXPECT_EQ(SdkCalls("nativeImageBtnClicked_self").size(), 1u);
}

TEST_F(NativeSelfadTest, APictureThatCannotBeHadLeavesTheAdvertHidden) {
    // Covers schemes that are not fetched, an address the mirror lacks, a description with only a
    // logo, an empty one and one that does not parse. All must end alike, with the picture hidden.
    const char* descriptions[] = {
        "clickBnText,Go;img,file:///etc/hostname",
        "clickBnText,Go;img,https://ads.tumbleyard.test/missing.png",
        "clickBnText,Go;img,javascript:alert(1)",
        "clickBnText,Go;logo,https://ads.tumbleyard.test/native_logo.png",  // neither img nor icon
        "",
        "garbage without commas",
    };
    for (const char* d : descriptions) {
        SCOPED_TRACE(d);
        StartWith(d);
        Native_Selfad* ad = MakeAdvert("Native");
        ad->gameObject()->SetActive(true);
        Run(0.2);
        EXPECT_FALSE(ad->bg->gameObject()->activeSelf());
        // Each pass starts its own host and ad objects, so the advert and the ADManager instance
        // go first; otherwise the next description would meet state left by this one.
        engine::Object::DestroyImmediate(ad->gameObject());
        engine::Object::DestroyImmediate(ad::ADManager::Instance()->gameObject());
    }
}

TEST_F(NativeSelfadTest, TheIconStandsInForAMissingPictureAndOneAdvertShowsAtATime) {
    // An img key with an empty value counts as missing, so the icon's address is used for the
    // picture.
    StartWith(std::string("clickBnText,Open;img,;icon,") + kPicture);
    Native_Selfad* first = MakeAdvert("First");
    first->gameObject()->SetActive(true);
    Run(0.2);
    // Checked before the second advert exists; without it, finding the first hidden later would
    // prove nothing.
    ASSERT_TRUE(first->bg->gameObject()->activeSelf());
    Native_Selfad* second = MakeAdvert("Second");
    second->gameObject()->SetActive(true);
    Run(0.2);
    EXPECT_TRUE(second->bg->gameObject()->activeSelf());
    EXPECT_FALSE(first->bg->gameObject()->activeSelf());
    // Being hidden does not unregister an advert: allAd still holds both.
    EXPECT_EQ(Native_Selfad::allAd.size(), 2u);
    // Re-enabling registers once and asks again.
    second->gameObject()->SetActive(false);
    second->gameObject()->SetActive(true);
    Run(0.2);
    EXPECT_EQ(Native_Selfad::allAd.size(), 2u);
    // One request for the first advert and two for the second, which was enabled twice.
    EXPECT_EQ(SdkCalls("showNativeImage_selfId").size(), 3u);
}

TEST_F(NativeSelfadTest, WithoutAdvertsNothingIsAskedOrShown) {
    StartHost(0);
    MakeAds();
    Native_Selfad* ad = MakeAdvert("Native");
    ad->gameObject()->SetActive(true);
    Run(0.2);
    EXPECT_TRUE(SdkCalls("showNativeImage_selfId").empty());
    EXPECT_FALSE(ad->bg->gameObject()->activeSelf());
    // Shows that the code got as far as finding ggtype 0, so the empty call list is not merely an
    // advert that never ran.
    EXPECT_TRUE(log.Contains("==ggtype == 0=="));
}

}  // namespace
}  // namespace ad_test
