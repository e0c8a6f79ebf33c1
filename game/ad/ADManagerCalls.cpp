// ADManager's pass-through calls to the SDK and the channel features, and the messages that answer
// them.
#include "engine/core/Log.h"
#include "game/ad/ADManager.h"

namespace ad {

namespace {

void Say(const std::string& text) {
    engine::Log::Info(text);
}

// Passes the four named channels on with their own enum number and turns any other value into 0,
// so a channel added to the enum reaches the SDK under its own number only once it has a case
// here.
int ChannelNumber(ADManager::Channel channel) {
    switch (channel) {
        case ADManager::Channel::OPPO:
        case ADManager::Channel::HUAWEI:
        case ADManager::Channel::VIVO:
        case ADManager::Channel::Honor:
            return static_cast<int>(channel);
    }
    return 0;
}

}  // namespace

void ADManager::initSDK(const std::string& appId, Channel curchannel, bool isNewUrl) {
    CallSdk("initSDK", {appId, ChannelNumber(curchannel), isNewUrl});
}

void ADManager::enterGame() {
    CallSdk("engterGame");
}

void ADManager::gameOver() {
    CallSdk("overGame");
}

void ADManager::showNative(int x, int y, int size) {
    CallSdk("showNative", {x, y, size});
}

void ADManager::hideNative() {
    CallSdk("hideNative");
}

// Stores the handler before deciding anything, because both outcomes answer through
// onRetrurnBtnStr. A second request made before the answer replaces the first handler, which then
// gets no answer.
void ADManager::showNativeImage(TextCallback rcb) {
    snircb_ = std::move(rcb);
    // With ggtype 0 the SDK is not asked: the empty text reaches the handler inside this very
    // call, so a caller must be ready for it before the call returns.
    if (ggtype == 0) {
        Say("==ggtype == 0==");
        onRetrurnBtnStr("");
        return;
    }
    CallSdk("showNativeImage_self");
}

// Shares snircb_ with showNativeImage, so one request of either kind can wait for an answer at a
// time.
void ADManager::showNativeImageId(TextCallback rcb, const std::string& id, const std::string& adstr,
                                  const std::string& btnstr, int index) {
    snircb_ = std::move(rcb);
    if (ggtype == 0) {
        Say("==ggtype == 0==");
        onRetrurnBtnStr("");
        return;
    }
    Say("====unit=====showNativeImage");
    CallSdk("showNativeImage_selfId", {id, adstr, btnstr, index});
}

void ADManager::onRetrurnBtnStr(const std::string& str) {
    // One description per request: the handler is used once.
    TextCallback handler = std::move(snircb_);
    // A moved-from std::function is in an unspecified state, so this null makes a repeated message
    // find nothing. It precedes the call so that a handler asking for the next advert keeps the
    // callback it has just stored.
    snircb_ = nullptr;
    if (!handler) return;
    try {
        handler(str);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ADManager: native advert handler failed: ") + e.what());
    }
}

void ADManager::nativeImageBtnClicked() {
    Say("====unit=====nativeImageBtnClicked");
    CallSdk("nativeImageBtnClicked_self");
}

void ADManager::enterVivoGameCenter(Callback succcb) {
    evgcsuccb_ = std::move(succcb);
    CallSdk("enterVivoGameCenter");
}

void ADManager::enterVivoGameCenterSucccess() {
    // One reward per visit: a repeated message finds no callback.
    Callback cb = std::move(evgcsuccb_);
    evgcsuccb_ = nullptr;
    Run(cb, "enterVivoGameCenterSucccess");
}

void ADManager::onEvent(const std::string& str) {
    CallSdk("onEvent", {str});
}

void ADManager::haoping() {
    CallSdk("haoping");
}

void ADManager::sendAdAction(const std::string& adction) {
    CallSdk("sendAdAction", {adction});
}

void ADManager::showslts(int age, const std::string& content) {
    CallSdk("slts", {age, content});
}

void ADManager::more() {
    CallSdk("more");
}

void ADManager::yizc() {
    CallSdk("yszc");
}

void ADManager::exitGame() {
    showInsert();
    CallSdk("exitGame");
}

void ADManager::reigstExitCb(Callback cb) {
    exitcb_ = std::move(cb);
}

void ADManager::lumoExitGame() {
    Say("==lumoExitGame==");
    // exitcb_ is not cleared here, unlike the one-shot callbacks above, so a repeated message runs
    // it again.
    Run(exitcb_, "lumoExitGame");
}

}  // namespace ad
