#pragma once
// Components that answer Android-side messages, for the bridge tests. Each one writes what it got
// into a shared list as "<label>:<method>(<argument>)".
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace bridge_test {

std::vector<std::string>& Received();

// Answers onVideoComplete (no argument) and onRetrurnBtnStr (one string).
class AdReceiver : public engine::Behaviour {
    TY_TYPE(AdReceiver)
public:
    std::string label = "ads";
    void OnVideoComplete();
    void OnVideoFailed();
    void OnVideoClose();
    void OnVideoShow();
    void OnBannerClose();
    void OnDescription(const std::string& text);
    void OnGameCentre();
    void OnExit();
};

// Also answers onVideoComplete, and can destroy another component or queue a message when it does.
class SecondReceiver : public engine::Behaviour {
    TY_TYPE(SecondReceiver)
public:
    engine::Component* destroyOnMessage = nullptr;
    bool queueFollowUp = false;
    void OnVideoComplete();
};

// Registers no messages.
class Deaf : public engine::Behaviour {
    TY_TYPE(Deaf)
};

}  // namespace bridge_test
