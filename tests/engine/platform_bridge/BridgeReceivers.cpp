/*
 * Components that turn each message they receive into a line of one shared list, such as
 * "ads:onVideoClose()", so that tests can compare what arrived, and in which order, with plain
 * strings. The registrations at the end link message names to methods, and delivery depends on
 * them. SecondReceiver can also destroy a component or queue another message from inside its
 * handler, to try out changes in the middle of a delivery.
 */
#include "BridgeReceivers.h"

#include "engine/core/Object.h"
#include "engine/platform/AndroidBridge.h"

namespace bridge_test {

std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

void AdReceiver::OnVideoComplete() {
    Received().push_back(label + ":onVideoComplete()");
}
void AdReceiver::OnVideoFailed() {
    Received().push_back(label + ":onVideoFailed()");
}
void AdReceiver::OnVideoClose() {
    Received().push_back(label + ":onVideoClose()");
}
void AdReceiver::OnVideoShow() {
    Received().push_back(label + ":onVideoShow()");
}
void AdReceiver::OnBannerClose() {
    Received().push_back(label + ":onBannerClose()");
}
void AdReceiver::OnDescription(const std::string& text) {
    Received().push_back(label + ":onRetrurnBtnStr(" + text + ")");
}
void AdReceiver::OnGameCentre() {
    Received().push_back(label + ":enterVivoGameCenterSucccess()");
}
void AdReceiver::OnExit() {
    Received().push_back(label + ":lumoExitGame()");
}

void SecondReceiver::OnVideoComplete() {
    Received().push_back("second:onVideoComplete()");
    if (destroyOnMessage) engine::Object::Destroy(destroyOnMessage);
    // Needs a current bridge, so a test that sets queueFollowUp must have one in place.
    if (queueFollowUp) engine::AndroidBridge::Current()->QueueMessage("ADManager", "onVideoClose");
}

}  // namespace bridge_test

using namespace bridge_test;

// The recorded texts repeat these names by hand, so a name changed here must be changed in its
// method too.
TY_REGISTER(AdReceiver) {
    type.Base<engine::Behaviour>();
    type.Method("onVideoComplete", &AdReceiver::OnVideoComplete);
    type.Method("onVideoFailed", &AdReceiver::OnVideoFailed);
    type.Method("onVideoClose", &AdReceiver::OnVideoClose);
    type.Method("onVideoShow", &AdReceiver::OnVideoShow);
    type.Method("onBannerClose", &AdReceiver::OnBannerClose);
    type.Method("onRetrurnBtnStr", &AdReceiver::OnDescription);
    type.Method("enterVivoGameCenterSucccess", &AdReceiver::OnGameCentre);
    type.Method("lumoExitGame", &AdReceiver::OnExit);
}
TY_REGISTER(SecondReceiver) {
    type.Base<engine::Behaviour>();
    type.Method("onVideoComplete", &SecondReceiver::OnVideoComplete);
}
// Registers no message at all, so an object with only this component leaves messages unanswered.
TY_REGISTER(Deaf) {
    type.Base<engine::Behaviour>();
}
