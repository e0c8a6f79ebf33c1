#include "game/Core/Data/MapData.h"

#include "engine/content/Content.h"
#include "engine/data/ContentPaths.h"

namespace Core::Data {

TY_REGISTER(MapData::MapDataItem) {
    type.Field("id", &MapData::MapDataItem::id);
    type.EnumNames<MapDataID>(
        "id", {{"Default", MapDataID::Default}, {"Map1", MapDataID::Map1}, {"Map2", MapDataID::Map2}});
    type.Field("name", &MapData::MapDataItem::name);
    type.Field("json", &MapData::MapDataItem::json);
    type.Field("cover", &MapData::MapDataItem::cover);
    type.Field("isAdReward", &MapData::MapDataItem::isAdReward);
}

TY_REGISTER(MapData) {
    type.Field("mapDataItems", &MapData::mapDataItems);
}

std::string MapData::MapDataItem::Text() const {
    std::shared_ptr<TextAsset> asset = json.Get();
    return asset ? asset->text : std::string();
}

const MapData::MapDataItem* MapData::GetMapDataItem(MapDataID id) const {
    for (const MapDataItem& item : mapDataItems)
        if (item.id == id) return &item;
    return nullptr;
}

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::content::RegisterDataAsset<MapData>();
    engine::Assets::RegisterLoader(
        TextAsset::kAssetKind, [](const std::string& key, std::string* error) -> std::shared_ptr<void> {
            std::optional<std::string> path = engine::ResolveContentPath(key, error);
            if (!path) return nullptr;
            std::optional<std::string> text = engine::ReadTextFile(*path, error);
            if (!text) return nullptr;
            return std::make_shared<TextAsset>(TextAsset{std::move(*text)});
        });
    return true;
}();

}  // namespace
}  // namespace Core::Data
