/*
 * Reads the catalogue in two stages: the ordinary asset load first, and only if that fails the raw
 * JSON, with unresolvable template names nulled before the record is filled. The JSON is edited in
 * memory only, and the names dropped on the way end up in one warning.
 */
#include "game/UI/Panels/CatalogueLoader.h"

#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "game/Utils/GameLogger.h"

namespace UI::Panels {

namespace {

// Clears the "prefab" of every entry whose template cannot be found; appends their names.
void DropMissingTemplates(nlohmann::json& entries, std::string& missing) {
    if (!entries.is_array()) return;
    for (nlohmann::json& entry : entries) {
        // Entries without a string prefab pass through unchanged; FillRecord decides about them
        // later.
        if (!entry.is_object() || !entry.contains("prefab") || !entry["prefab"].is_string()) continue;
        const std::string name = entry["prefab"].get<std::string>();
        if (name.empty() || engine::Templates::Find(name)) continue;
        // Missing A and B give "A, B"; a name used by two entries is listed twice.
        missing += (missing.empty() ? "" : ", ") + name;
        entry["prefab"] = nullptr;
    }
}

}  // namespace

std::shared_ptr<::Core::Data::WorldItems> CatalogueLoader::Load(const std::string& key) {
    using ::Core::Data::WorldItems;
    std::string error;
    if (auto strict = engine::Assets::Load<WorldItems>(key, &error)) return strict;
    auto text = engine::ReadTextFile(engine::ContentPath(key), &error);
    auto json = text ? engine::ParseJson(*text, key, &error) : std::nullopt;
    // An unreadable file also leaves json empty, so this one test covers read errors, parse errors
    // and a root that is not an object.
    if (!json || !json->is_object()) {
        Utils::GameLogger::Error("[GameHUDPanel] catalogue " + key + " cannot be read: " + error);
        return nullptr;
    }
    std::string missing;
    for (const char* flat : {"Roles", "Weapons", "Explosives"})
        if (json->contains(flat)) DropMissingTemplates((*json)[flat], missing);
    // These sections hold groups with their own "items" arrays, so the walk goes one level deeper
    // than for the flat lists.
    for (const char* grouped : {"Props", "Blocks", "Clothings"}) {
        if (!json->contains(grouped) || !(*json)[grouped].is_array()) continue;
        for (nlohmann::json& group : (*json)[grouped])
            if (group.is_object() && group.contains("items")) DropMissingTemplates(group["items"], missing);
    }
    auto lenient = std::make_shared<WorldItems>();
    std::string fillError;
    if (!engine::content::FillRecord(engine::TypeRegistry::Get<WorldItems>(), lenient.get(),
                                     engine::DumpCompact(*json), key, &fillError)) {
        Utils::GameLogger::Error("[GameHUDPanel] catalogue " + key + " cannot be read: " + fillError);
        return nullptr;
    }
    if (!missing.empty())
        Utils::GameLogger::Warning(
            "[GameHUDPanel] catalogue entries shown without their templates (not written yet): " + missing);
    return lenient;
}

}  // namespace UI::Panels
