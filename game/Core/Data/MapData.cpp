/*
 * Loads the built-in map list and its map texts as assets. The loaders register during static
 * initialisation and run when an asset of their kind is requested. The map list has its own loader
 * because cover pictures must be turned into sprites before the record that refers to them is
 * filled. Each step passes its failure on through the error string and a null result.
 */
#include "game/Core/Data/MapData.h"

#include "engine/content/Content.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/render/Texture.h"

namespace Core::Data {

TY_REGISTER(MapData::MapDataItem) {
    type.Field("id", &MapData::MapDataItem::id);
    // Lets the text name a map, such as "Map1".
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
    // The shared pointer keeps the asset alive while its text is copied out.
    std::shared_ptr<TextAsset> asset = json.Get();
    return asset ? asset->text : std::string();
}

const MapData::MapDataItem* MapData::GetMapDataItem(MapDataID id) const {
    for (const MapDataItem& item : mapDataItems)
        if (item.id == id) return &item;
    return nullptr;
}

namespace {

// A cover given as a PNG file of the content folder (a picture rendered from the map) is made a
// sprite under that key before the record is read; any other key names a sprite of the manifest.
bool LoadPictureCovers(const std::string& text, const std::string& source, std::string* error) {
    std::optional<nlohmann::json> root = engine::ParseJson(text, source, error);
    if (!root) return false;
    // A text of another shape has no covers to load, so this step succeeds and leaves the record
    // to FillRecord.
    if (!root->is_object() || !root->contains("mapDataItems") || !(*root)["mapDataItems"].is_array())
        return true;
    for (const nlohmann::json& item : (*root)["mapDataItems"]) {
        if (!item.is_object() || !item.contains("cover") || !item["cover"].is_string()) continue;
        std::string key = item["cover"].get<std::string>();
        // The length test comes first because size() - 4 would wrap round for a shorter key. The
        // match is case-sensitive: "a.png" is a picture file, "a.PNG" is taken as a sprite name.
        if (key.size() < 4 || key.compare(key.size() - 4, 4, ".png") != 0) continue;
        std::optional<std::string> path = engine::ResolveContentPath(key, error);
        std::shared_ptr<engine::Texture> texture = path ? engine::Texture::LoadFile(*path, error) : nullptr;
        // One picture that cannot be loaded fails the whole map list.
        if (!texture) return false;
        engine::Assets::Put(engine::Sprite::kAssetKind, key,
                            engine::Sprite::FromTexture(std::move(texture), key));
    }
    return true;
}

std::shared_ptr<void> LoadMapData(const std::string& key, std::string* error) {
    std::optional<std::string> path = engine::ResolveContentPath(key, error);
    // Reading is tried only with a resolved path, so the error message of a failed resolve is not
    // replaced.
    std::optional<std::string> text = path ? engine::ReadTextFile(*path, error) : std::nullopt;
    // Covers go first: their sprites must be stored under their keys before FillRecord reads the
    // cover references.
    if (!text || !LoadPictureCovers(*text, key, error)) return nullptr;
    auto maps = std::make_shared<MapData>();
    // A record that fails part way is dropped with maps, so no half-filled list is returned.
    if (!engine::content::FillRecord(engine::TypeRegistry::Get<MapData>(), maps.get(), *text, key, error))
        return nullptr;
    return maps;
}

std::shared_ptr<void> LoadTextAsset(const std::string& key, std::string* error) {
    std::optional<std::string> path = engine::ResolveContentPath(key, error);
    std::optional<std::string> text = path ? engine::ReadTextFile(*path, error) : std::nullopt;
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{std::move(*text)});
}

// The constant exists for its initialiser, which registers both loaders.
[[maybe_unused]] const bool registered = [] {
    engine::Assets::RegisterLoader(MapData::kAssetKind, LoadMapData);
    engine::Assets::RegisterLoader(TextAsset::kAssetKind, LoadTextAsset);
    return true;
}();

}  // namespace
}  // namespace Core::Data
