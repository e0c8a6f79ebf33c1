/*
 * Keeps daily counters and the last exit time in the settings store, and turns the time between
 * two runs into a diamond reward. Awake compares the stored date with today and either zeroes or
 * loads the counters; quitting writes the exit time, which GetDateTime later reads back, converts
 * into diamonds and announces through ShowOfflineReward. CloseAudio and ResetAudio form a pair
 * around an advert and share one named time-scale factor. Without a settings store the counters
 * stay in memory and the offline time counts as zero.
 */
#include "game/ad/DDOL.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"

namespace ad {

namespace {

constexpr const char* kLateDay = "lateDay";
constexpr const char* kUpgradeCount = "upgradeCount";
constexpr const char* kDiamondCount = "diamondCount";
constexpr const char* kInviteComments = "InviteComments";
constexpr const char* kSetTime = "SetTime";
constexpr const char* kToastTemplate = "UI/Award_toastImg";
constexpr float kToastSeconds = 3;
// The advert's factor on the game's time scale (CloseAudio, ResetAudio).
constexpr const char* kAdvertPause = "advert pause";

// The key grows with the date: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305, so two
// different dates cannot share a value.
int Today() {
    engine::LocalDateTime now = engine::WallClock::Now();
    return DDOL::DateKey(now.year, now.month, now.day);
}

}  // namespace

TY_REGISTER(DDOL) {
    type.Base<engine::Behaviour>();
    type.Field("lvShowAdNum", &DDOL::lvShowAdNum);
    type.Field("upgradeCount", &DDOL::upgradeCount);
    type.Field("upgradeMaxCount", &DDOL::upgradeMaxCount);
    type.Field("diamondCount", &DDOL::diamondCount);
    type.Field("diamondMaxCount", &DDOL::diamondMaxCount);
    type.Field("offAwardDiamCount", &DDOL::offAwardDiamCount);
    type.Field("isShowOfflineAward", &DDOL::isShowOfflineAward);
    type.Field("isReturnMapShowDoubleToast", &DDOL::isReturnMapShowDoubleToast);
    type.Field("doubleDiamCount", &DDOL::doubleDiamCount);
}

void DDOL::Awake() {
    // The first live instance keeps the slot; a later one does not replace it, though it also
    // survives scene changes.
    if (!instance_) instance_ = this;
    AwardVideoCountReset();
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::Log::Info("宽：" + std::to_string(engine::Screen::width()) + "    高" +
                      std::to_string(engine::Screen::height()));
}

void DDOL::OnDestroy() {
    // Only the registered instance may clear the slot, or destroying a second one would leave
    // instance() empty while the first is alive.
    if (instance_.Get() == this) instance_.Reset();
}

void DDOL::OnApplicationQuit() {
    if (engine::SettingsStore* store = engine::SettingsStore::Current())
        store->SetString(kSetTime, std::to_string(engine::WallClock::NowUnixSeconds()));
    engine::Log::Info("游戏退出了！！");
}

void DDOL::AwardVideoCountReset() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    const int today = Today();
    // 0 means that no date was ever stored. This branch writes today's date, so the test below
    // then takes its else branch and loads the zeros just saved.
    if (store->GetInt(kLateDay, 0) == 0) {
        store->SetInt(kLateDay, today);
        ResetCounters();
    }
    // Tests for a different date, not a later one, so a clock set back to an earlier day also
    // resets the counters. With 20240131 stored, a run on 20240201 starts again from 0.
    if (store->GetInt(kLateDay, 0) != today) {
        ResetCounters();
        store->SetInt(kLateDay, today);
    } else {
        upgradeCount = store->GetInt(kUpgradeCount, 0);
        diamondCount = store->GetInt(kDiamondCount, 0);
    }
}

// The members are zeroed even without a store, so the running game and the saved values agree
// whenever there is one.
void DDOL::ResetCounters() {
    upgradeCount = 0;
    diamondCount = 0;
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->SetInt(kUpgradeCount, 0);
        store->SetInt(kDiamondCount, 0);
        store->SetInt(kInviteComments, 1);
    }
}

void DDOL::SetSourceEnabled(engine::GameObject* go, bool enabled) {
    if (!go) return;
    if (auto* source = go->GetComponent<engine::AudioSource>()) source->SetEnabled(enabled);
}

void DDOL::CloseAudio() {
    SetSourceEnabled(engine::GameObject::Find("uiAudio"), false);
    if (engine::Transform* music = transform()->Find("MusicManager"))
        SetSourceEnabled(music->gameObject(), false);
    // The factor is set under the advert's own name, so ResetAudio can lift it without touching
    // other factors on game time.
    engine::Time::SetScaleFactor(kAdvertPause, 0);
}

void DDOL::ResetAudio() {
    SetSourceEnabled(engine::GameObject::Find("uiAudio"), true);
    if (engine::Transform* music = transform()->Find("MusicManager"))
        SetSourceEnabled(music->gameObject(), true);
    // Lifts only the advert's own pause: a pause or slow motion the player chose stays.
    engine::Time::SetScaleFactor(kAdvertPause, 1);
}

void DDOL::ShowAwardToast(const std::string& msg, engine::Transform* parent) {
    std::string error;
    // A missing template costs only the toast: the reason is logged and nothing is created.
    engine::GameObject* proto = engine::Templates::Find(kToastTemplate, &error);
    if (!proto) {
        engine::Log::Warning("DDOL: no award toast: " + error);
        return;
    }
    engine::GameObject* toast = engine::Instantiate(proto, parent);
    if (engine::Transform* child = toast->transform()->Find("Text"))
        if (auto* text = child->gameObject()->GetComponent<engine::Text>()) text->SetText(msg);
    engine::Object::Destroy(toast, kToastSeconds);
}

int64_t DDOL::ParseSetTime(const std::string& text) {
    int64_t seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be digits, with an optional minus. For "2024-03-05 10:00:00" from_chars
    // reads 2024 and stops at the "-", so the end test rejects it and the text goes on to the date
    // parser instead of passing as 2024 seconds.
    if (ec == std::errc() && end == text.data() + text.size()) return seconds;
    if (auto local = engine::WallClock::Parse(text)) return engine::WallClock::FromLocal(*local);
    return -1;
}

void DDOL::GetDateTime() {
    if (!isShowOfflineAward) return;
    engine::SettingsStore* store = engine::SettingsStore::Current();
    const int64_t now = engine::WallClock::NowUnixSeconds();
    int64_t last = store ? ParseSetTime(store->GetString(kSetTime)) : -1;
    // Negative covers a missing store as well as text that ParseSetTime cannot read; elapsed then
    // comes out as 0.
    if (last < 0) {  // nothing usable stored: the offline time starts now
        if (store) store->SetString(kSetTime, std::to_string(now));
        last = now;
    }
    const int64_t elapsed = std::max<int64_t>(0, now - last);  // a clock set back gives no reward
    const int64_t days = elapsed / 86400;
    // A full day or more earns a flat 60, whatever the number of days.
    if (days >= 1) {
        offAwardDiamCount += 60;
        engine::Log::Info("Days: " + std::to_string(days));
    } else {
        // Each full hour earns 6 and each full ten minutes of the remainder 1. After 12300 s,
        // hours is 3 and minutes is 1500 / 60 = 25, which gives 18 + 2 = 20.
        const int64_t hours = elapsed / 3600;
        const int64_t minutes = elapsed % 3600 / 60;
        offAwardDiamCount += static_cast<int>(6 * hours);
        if (hours >= 1) engine::Log::Info("Hours: " + std::to_string(hours));
        if (minutes > 9) {
            offAwardDiamCount += static_cast<int>(minutes / 10);
            engine::Log::Info("Minutes: " + std::to_string(minutes));
        }
    }
    // An absence under ten minutes adds nothing. If no earlier reward is waiting either, the flag
    // is cleared and later calls return at once.
    if (offAwardDiamCount <= 0) {
        isShowOfflineAward = false;
        return;
    }
    ShowOfflineReward();
}

void DDOL::ShowOfflineReward() {
    engine::GameObject* map = engine::GameObject::Find("ui_map");
    if (!map) return;
    if (engine::Transform* panel = map->transform()->Find("OfflineReward_Panel"))
        panel->gameObject()->SetActive(true);
    isShowOfflineAward = false;
}

}  // namespace ad
