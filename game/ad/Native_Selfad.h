#pragma once
// Native_Selfad: one self-rendered native advert. On every enable it measures the root canvas,
// registers itself, hides its picture and, a moment later, sends the SDK the screen rectangles of
// the picture and the click button; the SDK answers with a description (NativeAdDescription) of
// the call-to-action text, the logo and the picture. The picture shows once it has arrived, and
// then every other native advert's picture hides: one native advert shows at a time. A picture
// that cannot be had leaves the advert hidden.
//
// Screen rectangles are "x;y;w;h": the top-left corner's screen x, its distance from the top of
// the screen, and the size scaled from canvas units to screen pixels.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class UIImage;
class Texture;
}  // namespace engine

namespace ad {

class Native_Selfad : public engine::Behaviour {
    TY_TYPE(Native_Selfad)
public:
    engine::Ref<engine::Text> adtext;
    engine::Ref<engine::UIImage> logo;
    engine::Ref<engine::UIImage> bg;
    engine::Ref<engine::GameObject> clickBtn;
    std::string posid = "0";
    int adIndex = 0;
    std::string btnbgname;  // picture in the packaged assets for the click button (without ".png")

    float sw = 0, sh = 0;  // the root canvas's rectangle
    std::string adstr, btnstr;

    // Every native advert enabled so far (destroyed ones read empty and are skipped).
    static inline std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<Native_Selfad>>> allAd;

    void OnEnable() override;

    // Fills the advert now (also the delayed step of OnEnable).
    void iv();
    void flushAd() { iv(); }
    // For the click button.
    void onAdClick();
    // The SDK's description of this advert.
    void OnDescription(const std::string& text);

    // The screen rectangle text of a UI element (see above).
    std::string ScreenRect(const engine::GameObject* element) const;
    // The default text form of a float: the shortest that reads back ("12.5", "300").
    static std::string FloatText(float value);

private:
    void Register();
    void MeasureCanvas();
    void ShowPicture(const std::shared_ptr<engine::Texture>& texture, uint64_t request);
    void HideOthers();

    uint64_t request_ = 0;  // bumped per description, so an older picture arriving late is dropped
};

}  // namespace ad
