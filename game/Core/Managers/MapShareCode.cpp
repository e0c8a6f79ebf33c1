/*
 * Copying collects the live world through the map manager's loader, encodes its text and puts the
 * code on the clipboard; pasting decodes the clipboard and hands the text to
 * MapManager::LoadMapText, which does the parsing, undo record and clearing. Both stop at the
 * first step that fails, log technical detail where there is some, and show the player a short
 * message. No map state is kept here.
 */
#include "game/Core/Managers/MapShareCode.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "game/Core/Data/ShareCode.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Localization/LanguageManager.h"
#include "game/Utils/GameLogger.h"
#include "game/Utils/PlayerNotice.h"

namespace Core::Managers {

using Core::Data::ShareCode;
using engine::Input;
using engine::Key;
using Utils::GameLogger;

TY_REGISTER(MapShareCode) {
    type.Base<engine::Behaviour>();
}

namespace {

constexpr const char* kCopied = "地图分享码已复制";
constexpr const char* kLoaded = "已载入分享的地图";
constexpr const char* kNoClipboard = "无法使用剪贴板";
constexpr const char* kBadMap = "分享码中的地图数据有误";
constexpr const char* kTooManyThings = "地图未复制：物体超过3000个";
constexpr const char* kNoMap = "当前没有可分享的地图";

// Messages are written in Chinese and pass through ShownText, so pass the Chinese text, not one
// already translated.
void Tell(const std::string& chinese) {
    Utils::PlayerNotice::Show(Localization::LanguageManager::ShownText(chinese));
}

}  // namespace

void MapShareCode::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MapShareCode::OnDestroy() {
    // A duplicate destroyed in Awake must not clear the reference to the live instance.
    if (instance.Get() == this) instance.Reset();
}

void MapShareCode::Update() {
    // Ctrl has to be held with Shift up, so Ctrl+Shift+C does nothing. The letters are tested on
    // the press, so holding one does not repeat the action.
    if (!Input::GetKey(Key::Control) || Input::GetKey(Key::Shift)) return;
    if (Input::GetKeyDown(Key::C)) CopyCode();
    if (Input::GetKeyDown(Key::V)) PasteCode();
}

std::string MapShareCode::CurrentCode(std::string* why) {
    MapManager* maps = MapManager::Instance();
    if (!maps || !maps->mapLoader) {
        if (why) *why = kNoMap;
        return {};
    }
    // Collected from the world as it stands, so unsaved changes are part of the code.
    Core::Data::WordSaveData data = maps->mapLoader->CollectMapData();
    // Changing the cap stops the build here until kTooManyThings names the new number. Exactly
    // 3000 things can be shared; 3001 cannot.
    static_assert(Core::Data::WordSaveData::kMaxThings == 3000, "the refusal's text names the cap");
    if (data.ThingCount() > Core::Data::WordSaveData::kMaxThings) {
        if (why) *why = kTooManyThings;
        return {};
    }
    return ShareCode::Encode(data.ToJson());
}

bool MapShareCode::CopyCode() {
    std::string why;
    std::string code = CurrentCode(&why);
    // An empty code is the failure signal; `why` then holds the message to show.
    if (code.empty()) {
        Tell(why);
        return false;
    }
    std::string error;
    if (!engine::Clipboard::SetText(code, &error)) {
        GameLogger::Warning("[MapShareCode] 剪贴板写入失败: " + error);
        Tell(kNoClipboard);
        return false;
    }
    GameLogger::Info("[MapShareCode] 分享码已复制: " + std::to_string(code.size()) + " 字符");
    Tell(kCopied);
    return true;
}

bool MapShareCode::PasteCode() {
    MapManager* maps = MapManager::Instance();
    if (!maps) {
        Tell(kNoMap);
        return false;
    }
    std::string error;
    std::optional<std::string> text = engine::Clipboard::GetText(&error);
    if (!text) {
        GameLogger::Warning("[MapShareCode] 剪贴板读取失败: " + error);
        Tell(kNoClipboard);
        return false;
    }
    // Decoding checks the code only; whether the text inside is a readable map is found out by
    // LoadMapText below.
    ShareCode::Reading reading = ShareCode::Decode(*text);
    if (reading.problem != ShareCode::Problem::None) {
        GameLogger::Warning("[MapShareCode] 分享码无效: " + reading.detail);
        Tell(ShareCode::Message(reading.problem));
        return false;
    }
    // The text is parsed before the world is cleared, so on false the current map is still there.
    if (!maps->LoadMapText(reading.text, "share code", &error)) {
        GameLogger::Warning("[MapShareCode] 分享码中的地图无法读取: " + error);
        Tell(kBadMap);
        return false;
    }
    Tell(kLoaded);
    return true;
}

}  // namespace Core::Managers
