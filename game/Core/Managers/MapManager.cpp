/*
 * Loading runs in two steps: PrepareMap picks and parses a text without touching the world, then
 * ApplyMap puts the result in the world and records its text, source and id together. Reset and
 * pasted text keep the same order of parse, record in the undo history, clear, load, so a text
 * that does not read costs the player nothing. The recorded text is what ResetMap parses again,
 * and the whole and from-save flags beside it decide in SaveRefusal whether a save may overwrite
 * the stored one. Awake must have settled the single instance and the loader before Start loads
 * the first map.
 */
#include "game/Core/Managers/MapManager.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Managers/ActionHistory.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Core/Managers/ScreenshotManager.h"
#include "game/Core/Managers/SpawnHooks.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "game/Utils/GameLogger.h"
#include "game/Utils/PlayerNotice.h"

namespace Core::Managers {

using Core::Data::MapDataIDName;
using Core::Data::WordSaveData;
using Utils::GameLogger;
using Utils::PlayerNotice;

TY_REGISTER(MapManager) {
    type.Base<engine::Behaviour>();
    type.Field("mapData", &MapManager::mapData);
    type.Field("mapLoader", &MapManager::mapLoader);
    // The first map load creates weapons, which read the weapon table DataManager parses first.
    type.Order(-90);
}

namespace {

// May be null, so callers test it on each use and treat a missing store like one that holds no
// value.
engine::SettingsStore* Store() {
    return engine::SettingsStore::Current();
}

// Writes out the keys set or deleted before the call. A missing store and a failed write both end
// as one logged line, opened by `what`, and false.
bool Flush(const char* what) {
    engine::SettingsStore* store = Store();
    std::string error;
    if (store && store->Save(&error)) return true;
    GameLogger::Error(std::string("[MapManager] ") + what + ": " + (store ? error : "SettingStore不可用"));
    return false;
}

}  // namespace

void MapManager::Awake() {
    if (instance && instance.Get() != this) {
        // The world scene came again: the surviving manager puts the current map into it once
        // the new scene's spawner and data are up.
        MapManager* survivor = instance.Get();
        // The lambda captures the survivor, not `this`, because this object is destroyed right
        // below. The map id is read when the lambda runs, not now.
        engine::Invoke(survivor, 0, engine::TimeClock::Game,
                       [survivor] { survivor->LoadMap(survivor->currentMapId); });
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    // Only whole roots survive a scene change: a manager placed inside the scene's map node
    // becomes a root of its own first.
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // A loader set in the scene wins; the lookup on the same object only fills an empty reference.
    if (!mapLoader) mapLoader = GetComponent<MapLoader>();
    if (!mapLoader) GameLogger::Error("[MapManager] MapLoader not found");
    InstallHooks();
}

void MapManager::InstallHooks() {
    // The hook captures nothing and looks the manager up at call time, so a call made while there
    // is no instance gives false instead of reaching a destroyed object.
    SpawnHooks::Get().resetCurrentMap = [] {
        MapManager* manager = Instance();
        return manager && manager->ResetMap();
    };
}

void MapManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; without this test it would take away
    // the survivor's instance and reset hook.
    if (instance.Get() != this) return;
    instance.Reset();
    SpawnHooks::Get().resetCurrentMap = nullptr;
}

void MapManager::Start() {
    TellOfSetAsideStore();
    int stored = Store() ? Store()->GetInt(LAST_SELECTED_MAP_KEY, 0) : 0;
    // The cast accepts any stored integer; the table lookup below is what proves that the id names
    // a map.
    currentMapId = static_cast<MapDataID>(stored);
    // A remembered id that names no map (a newer build's map, a damaged store) starts the
    // player's own map rather than an empty world.
    std::shared_ptr<Core::Data::MapData> maps = mapData.Get();
    // Without a map table the id cannot be checked, so it is kept and LoadMap logs the missing
    // table. The fallback id is not written back: only SwitchMap stores the selection.
    if (maps && !maps->GetMapDataItem(currentMapId)) {
        GameLogger::Warning("[MapManager] 上次选择的地图不存在: " + MapDataIDName(currentMapId));
        currentMapId = MapDataID::Default;
    }
    LoadMap(currentMapId);
}

void MapManager::TellOfSetAsideStore() {
    engine::SettingsStore* store = Store();
    std::string aside = store ? store->TakeSetAsideFile() : std::string();
    if (aside.empty()) return;
    // A non-empty name can only have come from the store, so `store` is not null here. The log
    // gets the full name, the player just the file name.
    GameLogger::Error("[MapManager] 存档文件损坏，已移到 " + aside + ": " + store->SetAsideReason());
    PlayerNotice::Show("存档文件损坏，已备份为 " + std::filesystem::path(aside).filename().string() +
                       "，游戏以默认设置开始");
}

std::optional<MapManager::ReadyMap> MapManager::PrepareMap(MapDataID id) {
    std::shared_ptr<Core::Data::MapData> maps = mapData.Get();
    if (!maps) {
        GameLogger::Error("[MapManager] MapData is null");
        return std::nullopt;
    }
    const Core::Data::MapData::MapDataItem* item = maps->GetMapDataItem(id);
    if (!item) {
        GameLogger::Error("[MapManager] MapDataItem not found: " + MapDataIDName(id));
        return std::nullopt;
    }
    if (!mapLoader) {
        GameLogger::Error("[MapManager] MapLoader not found");
        return std::nullopt;
    }
    std::string error;
    // No store, no such key and an empty value all give an empty string, which means the map has
    // no save.
    std::string saved = Store() ? Store()->GetString(SaveKey(id)) : std::string();
    if (!saved.empty()) {
        GameLogger::Info("[MapManager] 加载地图存档: " + MapDataIDName(id));
        if (std::optional<WordSaveData> data = WordSaveData::FromJson(saved, SaveKey(id), &error))
            return ReadyMap{std::move(*data), std::move(saved), true};
        // The save stays in the store untouched; only a new save of this map replaces it.
        GameLogger::Error("[MapManager] 地图存档损坏，改为加载内置地图: " + MapDataIDName(id) + ": " + error);
        PlayerNotice::Show("地图存档无法读取，已加载内置地图");
    }
    std::string builtIn = item->Text();
    if (builtIn.empty()) {
        GameLogger::Error("[MapManager] MapDataItem json is null: " + MapDataIDName(id));
        return std::nullopt;
    }
    GameLogger::Info("[MapManager] 加载内置地图: " + MapDataIDName(id));
    std::optional<WordSaveData> data = WordSaveData::FromJson(builtIn, item->json.key, &error);
    if (!data) {
        GameLogger::Error("[MapManager] 内置地图数据损坏: " + MapDataIDName(id) + ": " + error);
        return std::nullopt;
    }
    // Marked as not from the save even when an unreadable save was passed over, so SaveRefusal's
    // partial-load rule does not stop the player from replacing that save.
    return ReadyMap{std::move(*data), std::move(builtIn), false};
}

// Needs the non-null loader that PrepareMap has checked. Load returns how many things it left out,
// so a map with two missing templates gives 2 and counts as not whole. ClearWorld is not called
// here; SwitchMap and DeleteSaveAndReload call it before they get this far.
void MapManager::ApplyMap(MapDataID id, ReadyMap map) {
    // Another map (or the same one afresh): what was done on the old one cannot be undone here.
    if (ActionHistory* history = ActionHistory::Instance()) history->Clear();
    currentMapJson = std::move(map.json);
    currentMapWhole = mapLoader->Load(map.data) == 0;
    currentMapFromSave = map.fromSave;
    currentMapId = id;
}

bool MapManager::LoadMap(MapDataID id) {
    std::optional<ReadyMap> map = PrepareMap(id);
    if (!map) return false;
    ApplyMap(id, std::move(*map));
    return true;
}

void MapManager::SwitchMap(MapDataID id) {
    // Read first: a map that cannot be loaded leaves the world and the remembered choice alone.
    std::optional<ReadyMap> map = PrepareMap(id);
    if (!map) {
        PlayerNotice::Show("地图无法读取，当前世界保持不变");
        return;
    }
    ClearWorld();
    ApplyMap(id, std::move(*map));
    // Stored only after the map is in the world, so a failed PrepareMap never changes what the
    // next start opens.
    if (engine::SettingsStore* store = Store()) store->SetInt(LAST_SELECTED_MAP_KEY, static_cast<int>(id));
    Flush("LastSelectedMap写入失败");
}

bool MapManager::ResetMap() {
    if (!mapLoader) {
        GameLogger::Error("[MapManager] MapLoader not found");
        return false;
    }
    if (currentMapJson.empty()) {
        GameLogger::Warning("[MapManager] 当前地图JSON为空，无法重置");
        return false;
    }
    std::string error;
    // Parses the remembered text, not the store, so deleting or changing a save does not alter
    // what a reset returns to. The from-save flag stays as it is because the text is the same.
    std::optional<WordSaveData> data = WordSaveData::FromJson(currentMapJson, SaveKey(currentMapId), &error);
    if (!data) {
        GameLogger::Error("[MapManager] 重置失败，地图数据无法读取: " + error);
        return false;
    }
    // Recorded after the parse, so a failed reset leaves no history entry, and before the clear,
    // while the old world still stands. ApplyMap, in contrast, empties the history.
    if (ActionHistory* history = ActionHistory::Instance()) history->RecordWorldChange({});
    ClearWorld();
    GameLogger::Info("[MapManager] 重置地图到初始状态: " + MapDataIDName(currentMapId));
    currentMapWhole = mapLoader->Load(*data) == 0;
    return true;
}

bool MapManager::LoadMapText(const std::string& json, const std::string& sourceName, std::string* error) {
    if (!mapLoader) {
        GameLogger::Error("[MapManager] MapLoader not found");
        if (error) *error = "MapLoader not found";
        return false;
    }
    std::optional<WordSaveData> data = WordSaveData::FromJson(json, sourceName, error);
    if (!data) return false;
    // Must come before the fields below are overwritten: until then CurrentMapText still gives the
    // old text and flags, which RestoreMapText can put back.
    if (ActionHistory* history = ActionHistory::Instance()) history->RecordWorldChange(json);
    ClearWorld();
    GameLogger::Info("[MapManager] 载入地图文本: " + sourceName + " -> " + MapDataIDName(currentMapId));
    currentMapWhole = mapLoader->Load(*data) == 0;
    currentMapJson = json;
    // The map id does not change, so a later save goes under the current map's key. With this flag
    // false, the partial-load refusal does not apply to pasted text.
    currentMapFromSave = false;
    return true;
}

// Sets the text and both flags together, since SaveRefusal would misjudge a text paired with
// another text's flags. The world itself is not touched.
void MapManager::RestoreMapText(MapTextState state) {
    currentMapJson = std::move(state.json);
    currentMapWhole = state.whole;
    currentMapFromSave = state.fromSave;
}

bool MapManager::SaveCurrentMap() {
    if (!mapLoader) {
        GameLogger::Error("[MapManager] MapLoader not found");
        return false;
    }
    WordSaveData data = mapLoader->CollectMapData();
    // Checked before anything is written, so a refused save leaves the stored save and its picture
    // as they were.
    if (std::string refusal = SaveRefusal(data); !refusal.empty()) {
        GameLogger::Error("[MapManager] 保存地图存档失败: " + MapDataIDName(currentMapId) + ": " + refusal);
        PlayerNotice::Show("地图未保存：" + refusal);
        return false;
    }
    std::string text = data.ToJson();
    engine::SettingsStore* store = Store();
    if (!store) {
        GameLogger::Error("[MapManager] 保存地图存档失败: SettingStore不可用");
        return false;
    }
    // HasSave and PrepareMap read an empty value as no save, so an empty text is not stored as
    // one.
    if (text.empty()) {
        GameLogger::Error("[MapManager] 保存地图存档失败: 数据为空");
        DeleteSave(currentMapId);
        return false;
    }
    store->SetString(SaveKey(currentMapId), text);
    // The old picture shows the old save: it goes in the same write, so no moment pairs the new
    // save with it (a kill before the picture is stored leaves a save without one).
    store->DeleteKey(ScreenshotKey(currentMapId));
    // A failed write returns before the fields below change, so a reset still goes back to the
    // earlier text.
    if (!Flush("保存地图存档失败")) return false;
    // The save is now the world as it stands.
    currentMapJson = std::move(text);
    currentMapFromSave = true;
    // The text was collected from the world itself, so nothing in it can be missing from the
    // world.
    currentMapWhole = true;
    // A failed screenshot is only logged; the map still counts as saved.
    SaveScreenshot();
    GameLogger::Info("[MapManager] 保存地图存档成功: " + MapDataIDName(currentMapId) + ", 方块: " +
                     std::to_string(data.blocks.size()) + ", 道具: " + std::to_string(data.props.size()));
    return true;
}

std::string MapManager::SaveRefusal(const WordSaveData& data) const {
    // The cap itself is allowed: with a cap of 3000, 3000 things pass and 3001 are refused.
    if (data.ThingCount() > WordSaveData::kMaxThings)
        return "物体超过" + std::to_string(WordSaveData::kMaxThings) + "个";
    // All three conditions are needed. Once the save has been deleted there is nothing left to
    // protect, so a partly loaded world may be saved again.
    if (currentMapFromSave && !currentMapWhole && HasSave(currentMapId))
        return "地图未完整加载，原存档保持不变";
    return {};
}

void MapManager::SaveScreenshot() {
    ScreenshotManager* screenshots = ScreenshotManager::Instance();
    if (!screenshots) {
        GameLogger::Warning("[MapManager] ScreenshotManager未找到，跳过截图保存");
        return;
    }
    std::optional<ScreenshotManager::Bytes> png = screenshots->CaptureFullSceneScreenshot();
    if (!png) {
        GameLogger::Warning("[MapManager] 截图失败，跳过截图保存");
        return;
    }
    if (!screenshots->SaveScreenshotToSettingStore(*png, ScreenshotKey(currentMapId)))
        GameLogger::Warning("[MapManager] 截图保存失败，截图尺寸可能过大，超过SettingStore限制(2MB)");
}

// Leaves the world and the remembered text alone, so after this call by itself a reset still
// returns to the text loaded earlier.
void MapManager::DeleteSave(MapDataID id) {
    if (engine::SettingsStore* store = Store()) {
        store->DeleteKey(SaveKey(id));
        store->DeleteKey(ScreenshotKey(id));
    }
    Flush("删除地图存档失败");
    GameLogger::Info("[MapManager] 删除地图存档: " + MapDataIDName(id));
}

void MapManager::DeleteSaveAndReload(MapDataID id) {
    // Deleting comes first so that PrepareMap finds no save and takes the built-in text.
    DeleteSave(id);
    ClearWorld();
    LoadMap(id);
}

bool MapManager::HasSave(MapDataID id) const {
    // Tells only that a text is stored, not that it reads: a damaged save counts too.
    return Store() && !Store()->GetString(SaveKey(id)).empty();
}

int32_t MapManager::GetIdFromPrefab(const engine::GameObject* prefab) const {
    return mapLoader ? mapLoader->GetIdFromPrefab(prefab) : 0;
}

engine::GameObject* MapManager::GetPrefabById(int32_t id) const {
    return mapLoader ? mapLoader->GetPrefabById(id) : nullptr;
}

// Static, and touches only the world: the map id, text and flags stay, which lets ResetMap load
// from them afterwards. Apart from the role registry, each manager is skipped when it has no
// instance.
void MapManager::ClearWorld() {
    if (auto* ropes = Gameplay::Ropes::RopeManager::Instance()) ropes->ClearAllRopes();
    if (auto* nails = Gameplay::Ropes::NailManager::Instance()) nails->ClearAllNails();
    Gameplay::Roles::RoleManager::Instance().ClearAll();
    if (auto* pools = PoolManager::Instance()) pools->ResetGame();
    if (auto* spawner = ObjectSpawner::Instance()) spawner->ClearDynamicObjects();
}

}  // namespace Core::Managers
