#pragma once
// A scene-surviving helper: the daily reset of the rewarded-video counters, the time of the last
// exit and the offline reward computed from it, pausing the audio, and the award toast. Nothing in
// the game calls these operations; scenes may bind them to controls.
//
// Two stored values differ from a plain day-of-month and local time text, so that they keep their
// meaning: "lateDay" holds the whole local date as YYYYMMDD (a run on the same day number a month
// later is a new day), and "SetTime" holds Unix seconds (it reads back in any locale).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ad {

class DDOL : public engine::Behaviour {
    TY_TYPE(DDOL)
public:
    static DDOL* instance() { return instance_.Get(); }

    int lvShowAdNum = 0;
    int upgradeCount = 0;
    int upgradeMaxCount = 3;
    int diamondCount = 0;
    int diamondMaxCount = 4;
    int offAwardDiamCount = 0;
    bool isShowOfflineAward = true;
    bool isReturnMapShowDoubleToast = false;
    int doubleDiamCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Resets the counters on the first run of a new local date, else loads them.
    void AwardVideoCountReset();
    // Disables the audio sources of "uiAudio" and of the own child "MusicManager" and stops game time.
    void CloseAudio();
    void ResetAudio();
    // Shows the "UI/Award_toastImg" template under `parent` with `msg` in its child "Text", for 3 s.
    void ShowAwardToast(const std::string& msg, engine::Transform* parent);
    // Adds the offline reward for the time since the last exit and shows its panel.
    void GetDateTime();
    // Activates "ui_map/OfflineReward_Panel" when it exists.
    void ShowOfflineReward();

    // The local date as YYYYMMDD.
    static int DateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }
    // Unix seconds from a stored "SetTime": decimal seconds, or the fixed "YYYY-MM-DD HH:MM:SS" local
    // text of older runs; -1 when it is neither.
    static int64_t ParseSetTime(const std::string& text);

private:
    void ResetCounters();
    static void SetSourceEnabled(engine::GameObject* go, bool enabled);

    static inline engine::Ref<DDOL> instance_;
};

}  // namespace ad
