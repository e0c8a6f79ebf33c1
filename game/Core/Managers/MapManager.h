#pragma once
// Which map is in the world. At start it loads the map chosen last; it switches maps, saves the
// world into the settings store with a screenshot, resets the world to the current map's text and
// deletes saves. Survives scene changes; one instance. The map panel is its main user.
//
// Store keys ({0} is the id's name: Default, Map1, Map2): "LastSelectedMap" (int), "MapSave_{0}"
// (map text), "MapScreenshot_{0}" (Base64 PNG). Every write is flushed at once.
//
// A save that does not read never bricks the game: the failure is logged and the player told, the
// map's built-in text is loaded instead and becomes what a reset returns to, and the bad save stays
// in the store as it is until the player saves that map again. A world that did not load whole
// from the map's save (things whose templates are missing) is never saved over that save, and a world of more
// things than a map may hold is not saved at all: either would lose what the player had.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Data/MapData.h"
#include "game/Core/Data/MapDataID.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapLoader.h"

namespace Core::Managers {

class MapManager : public engine::Behaviour {
    TY_TYPE(MapManager)
public:
    using MapDataID = Core::Data::MapDataID;

    static constexpr const char* LAST_SELECTED_MAP_KEY = "LastSelectedMap";

    static MapManager* Instance() { return instance.Get(); }

    engine::AssetRef<Core::Data::MapData> mapData;
    engine::Ref<MapLoader> mapLoader;  // on the same object

    MapDataID CurrentMapId() const { return currentMapId; }
    // The text the world was last loaded from or saved as; what a reset returns to.
    const std::string& CurrentMapJson() const { return currentMapJson; }
    // False while the world is short of things its map text holds (their templates did not load).
    bool CurrentMapLoadedWhole() const { return currentMapWhole; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The map's save when it has a readable one, else its built-in text. False (logged, world
    // unchanged) when neither can be loaded.
    bool LoadMap(MapDataID id);
    // Collects the world and stores it as the current map's save, with a screenshot. False (logged,
    // and the player told) when nothing was saved, so that callers never report a failed save as a
    // success.
    bool SaveCurrentMap();
    // Clears the world and loads the map, remembering it for the next start. Nothing changes when
    // the map cannot be loaded.
    void SwitchMap(MapDataID id);
    // Clears the world and loads the current map's text again. False when there is none.
    bool ResetMap();
    void DeleteSave(MapDataID id);
    // Deletes the save and brings the built-in map back.
    void DeleteSaveAndReload(MapDataID id);
    bool HasSave(MapDataID id) const;

    // What a reset returns to, and where it came from. The undo history keeps it around a pasted map.
    struct MapTextState {
        std::string json;
        bool whole = true;
        bool fromSave = false;
    };
    MapTextState CurrentMapText() const { return {currentMapJson, currentMapWhole, currentMapFromSave}; }
    void RestoreMapText(MapTextState state);
    // Clears the world and loads a map text from outside (a pasted share code) in place of the current
    // map, which a reset then returns to; nothing is stored. The text is read first, by the same reader
    // and caps as a save: a text that does not read changes nothing and gives false with the reason.
    bool LoadMapText(const std::string& json, const std::string& sourceName, std::string* error);
    // Ropes, nails, the role registry, the pools and the spawner's containers, in that order.
    static void ClearWorld();

    int32_t GetIdFromPrefab(const engine::GameObject* prefab) const;
    engine::GameObject* GetPrefabById(int32_t id) const;

    static std::string SaveKey(MapDataID id) { return "MapSave_" + Core::Data::MapDataIDName(id); }
    static std::string ScreenshotKey(MapDataID id) {
        return "MapScreenshot_" + Core::Data::MapDataIDName(id);
    }

private:
    struct ReadyMap {
        Core::Data::WordSaveData data;
        std::string json;
        bool fromSave = false;
    };

    // Chooses and reads the text to load (save, else built-in); logs and gives nothing on failure.
    std::optional<ReadyMap> PrepareMap(MapDataID id);
    void ApplyMap(MapDataID id, ReadyMap map);
    void SaveScreenshot();
    // Why the world may not be saved as the current map's save ("" when it may).
    std::string SaveRefusal(const Core::Data::WordSaveData& data) const;
    void InstallHooks();
    // Tells the player, once, that the settings store was damaged and moved aside at start.
    void TellOfSetAsideStore();

    MapDataID currentMapId = MapDataID::Default;
    std::string currentMapJson;
    bool currentMapWhole = true;
    bool currentMapFromSave = false;  // currentMapJson is the map's save

    static inline engine::Ref<MapManager> instance;
};

}  // namespace Core::Managers
