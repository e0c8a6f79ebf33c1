#pragma once
// The native side as the ad service sees it: system toasts, leaving the game and the analytics
// agent's level events. BridgeAndroid is the implementation over the engine's Android bridge.
#include <string>

namespace native {

class IBridge {
public:
    virtual ~IBridge() = default;
    // a_IsLongTime non-zero: the long toast duration.
    virtual void toastShow(const std::string& a_Str, int a_IsLongTime) = 0;
    virtual void exitGame() = 0;
    virtual void startLevel(const std::string& a_Level) = 0;
    virtual void finishLevel(const std::string& a_Level) = 0;
    virtual void failLevel(const std::string& a_Level) = 0;
};

}  // namespace native
