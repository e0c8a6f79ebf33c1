#pragma once
// VivoScript: the daily vivo game-centre reward. Its button shows on a date when the reward has
// not been taken; entering the game centre through it takes the reward and hides the buttons until
// the next date. "vivo_gamecenter_day" keeps the whole local date (YYYYMMDD), so the same day
// number a month later is a new day.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ad {

class VivoScript : public engine::Behaviour {
    TY_TYPE(VivoScript)
public:
    static constexpr const char* kDayKey = "vivo_gamecenter_day";
    static constexpr const char* kRewardToast = "恭喜获得奖励";

    engine::Ref<engine::GameObject> gamecenterLayer;
    engine::Ref<engine::GameObject> btn1;
    engine::Ref<engine::GameObject> btn2;

    void Start() override;
    // For btn1: opens the game-centre layer.
    void clickbtn();
    // For the layer's button: enters the game centre.
    void open();

    // Today's local date as YYYYMMDD.
    static int Today();

private:
    void OnEntered();
};

}  // namespace ad
