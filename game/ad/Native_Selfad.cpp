/*
 * Fills a native advert's place on screen with text and pictures supplied by the SDK. Enabling
 * measures the canvas, hides the background and, after a short delay, runs iv, which sends the
 * screen positions of the background and button to ADManager. The answer arrives in OnDescription,
 * which sets the label and starts the downloads; ShowPicture reveals the background once its
 * picture is there. All instances share allAd, through which the advert shown last hides the
 * others. Callbacks hold a Ref and test it, since the component may be gone when they run.
 */
#include "game/ad/Native_Selfad.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ad/ADManager.h"
#include "game/ad/ImageDownloadHelper.h"
#include "game/ad/NativeAdDescription.h"

namespace ad {

namespace {

constexpr float kFillDelay = 0.01f;

void SetActive(const engine::Ref<engine::UIImage>& image, bool active) {
    if (engine::UIImage* i = image.Get()) i->gameObject()->SetActive(active);
}

// Puts the downloaded picture on `image` as a whole-texture sprite with its pivot at the centre.
void PutPicture(engine::UIImage* image, const std::shared_ptr<engine::Texture>& texture) {
    // The texture must not be null; the callers test it first.
    auto sprite = engine::Sprite::FromTexture(texture, texture->name);
    engine::Log::Info("Native_Selfad: " + texture->name + " " + std::to_string(texture->width()) + "x" +
                      std::to_string(texture->height()));
    image->SetSprite(std::move(sprite));
}

}  // namespace

TY_REGISTER(Native_Selfad) {
    type.Base<engine::Behaviour>();
    type.Field("adtext", &Native_Selfad::adtext);
    type.Field("logo", &Native_Selfad::logo);
    type.Field("bg", &Native_Selfad::bg);
    type.Field("clickBtn", &Native_Selfad::clickBtn);
    type.Field("posid", &Native_Selfad::posid);
    type.Field("adIndex", &Native_Selfad::adIndex);
    type.Field("btnbgname", &Native_Selfad::btnbgname);
    type.Method("onAdClick", &Native_Selfad::onAdClick);
    type.Method("flushAd", &Native_Selfad::flushAd);
}

std::string Native_Selfad::FloatText(float value) {
    char buffer[32];
    // std::to_chars ignores the locale, so 12.5 is written with a point everywhere.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

void Native_Selfad::OnEnable() {
    // Must come before iv runs, because ScreenRect scales by sw and sh.
    MeasureCanvas();
    engine::Log::Info(FloatText(sw) + ":" + FloatText(sh));
    engine::Log::Info("Native_Selfad=OnEnable");
    Register();
    // Hidden until ShowPicture has a picture, so an empty frame does not appear meanwhile.
    SetActive(bg, false);
    engine::Ref<Native_Selfad> self = this;
    if (ADManager* ads = ADManager::Instance()) {
        // setTimeOut is given no owner, so the lambda itself checks that the component still
        // exists. The fallback timer below is given this component as its owner.
        ads->setTimeOut(
            [self] {
                if (self) self->iv();
            },
            kFillDelay);
    } else {
        engine::Invoke(this, kFillDelay, engine::TimeClock::Game, [this] { iv(); });
    }
}

void Native_Selfad::MeasureCanvas() {
    // The first canvas under the root of this advert's tree.
    engine::Transform* root = transform()->root();
    if (auto* canvas = root->gameObject()->GetComponentInChildren<engine::Canvas>(true)) {
        engine::Rect r = canvas->rectTransform()->rect();
        sw = r.width;
        sh = r.height;
    }
}

void Native_Selfad::Register() {
    // Drops entries whose component is gone, then adds this one unless it is listed, so repeated
    // enabling leaves a single entry.
    std::erase_if(allAd, [](const auto& e) { return !e.second; });
    for (const auto& e : allAd)
        if (e.second.Get() == this) return;
    allAd.emplace_back(gameObject(), this);
}

// Gives "x;y;width;height" with y counted down from the top edge. On a 1080 x 1920 screen with a
// 540 x 960 canvas both factors are 2, so a 100 x 50 element whose top-left corner is at (40,
// 1800) gives "40;120;200;100". An element without a rectangle gives zeros.
std::string Native_Selfad::ScreenRect(const engine::GameObject* element) const {
    auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return "0;0;0;0";
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    // Without a measured canvas, canvas units are taken as pixels.
    const float kx = sw > 0 ? screenW / sw : 1;
    const float ky = sh > 0 ? screenH / sh : 1;
    engine::Rect r = rect->rect();
    return FloatText(corners[1].x) + ";" + FloatText(screenH - corners[1].y) + ";" + FloatText(kx * r.width) +
           ";" + FloatText(ky * r.height);
}

void Native_Selfad::iv() {
    engine::Ref<Native_Selfad> self = this;
    if (!btnbgname.empty() && clickBtn) {
        ImageDownloadHelper::FetchPackaged(
            btnbgname + ".png", this, [self](std::shared_ptr<engine::Texture> t) {
                if (!self || !t || !self->clickBtn) return;
                if (auto* image = self->clickBtn->GetComponent<engine::UIImage>()) PutPicture(image, t);
            });
    }
    engine::Log::Info(std::to_string(engine::Screen::width()) + "," +
                      std::to_string(engine::Screen::height()));
    adstr = ScreenRect(bg ? bg->gameObject() : nullptr);
    // The button's text carries a fifth field, the name of its background. Without a button,
    // btnstr keeps its previous value.
    if (clickBtn)
        btnstr = ScreenRect(clickBtn.Get()) + ";" + btnbgname;
    else
        engine::Log::Info("btnstr=null");
    engine::Log::Info("adstr=" + adstr);
    engine::Log::Info("btnstr=" + btnstr);
    ADManager* ads = ADManager::Instance();
    if (!ads) return;
    // With ggtype 0 the handler runs inside this call with empty text, so adstr and btnstr are set
    // beforehand.
    ads->showNativeImageId(
        [self](const std::string& text) {
            if (self) self->OnDescription(text);
        },
        posid, adstr, btnstr, adIndex);
}

void Native_Selfad::OnDescription(const std::string& text) {
    // Numbered before the empty test, so even an empty answer invalidates downloads still under
    // way. If answer 2 arrives while a picture of answer 1 is loading, that picture finds 1 != 2
    // and is dropped.
    const uint64_t request = ++request_;
    if (text.empty()) return;
    NativeAdDescription d = NativeAdDescription::Parse(text);
    if (engine::Text* label = adtext.Get()) label->SetText(d.Get("clickBnText"));
    engine::Ref<Native_Selfad> self = this;
    if (std::string logoUrl = d.Get("logo"); !logoUrl.empty() && logo) {
        engine::Log::Info(logoUrl);
        ImageDownloadHelper::FetchUrl(logoUrl, this, [self, request](std::shared_ptr<engine::Texture> t) {
            if (self && t && self->request_ == request && self->logo) PutPicture(self->logo.Get(), t);
        });
    }
    // "img" is preferred and "icon" is the substitute; with neither, the background stays as it
    // is.
    std::string picture = d.Get("img");
    if (!picture.empty()) {
        engine::Log::Info("img：" + picture);
    } else if (picture = d.Get("icon"); !picture.empty()) {
        engine::Log::Info("icon:" + picture);
    } else {
        return;
    }
    ImageDownloadHelper::FetchUrl(picture, this, [self, request](std::shared_ptr<engine::Texture> t) {
        if (self) self->ShowPicture(t, request);
    });
}

void Native_Selfad::ShowPicture(const std::shared_ptr<engine::Texture>& texture, uint64_t request) {
    engine::UIImage* image = bg.Get();
    // A failed download or an outdated request returns before HideOthers, so another advert on
    // screen is not hidden for nothing.
    if (!texture || !image || request != request_) return;
    PutPicture(image, texture);
    image->gameObject()->SetActive(true);
    HideOthers();
}

void Native_Selfad::HideOthers() {
    for (const auto& [go, ad] : allAd) {
        Native_Selfad* other = ad.Get();
        // An entry may outlive its component or object until the next Register, so both are tested
        // here.
        if (!other || other == this || !go) continue;
        if (engine::UIImage* b = other->bg.Get(); b && b->gameObject()->activeSelf())
            b->gameObject()->SetActive(false);
    }
}

void Native_Selfad::onAdClick() {
    if (ADManager* ads = ADManager::Instance()) ads->nativeImageBtnClicked();
    // The background is hidden even when there is no manager to tell about the click.
    SetActive(bg, false);
}

}  // namespace ad
