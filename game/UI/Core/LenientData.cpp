/*
 * Loads the two item data assets strictly first and falls back to a tolerant reading when that
 * fails. The fallback parses the file as JSON, lets a function specific to the asset remove the
 * references to templates that do not exist, and then fills the record from the altered JSON. The
 * names removed are gathered in one string along the way, so a single warning can report them all.
 */
#include "game/UI/Core/LenientData.h"

#include <functional>

#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/Utils/GameLogger.h"

namespace UI::Core {

namespace {

// True only when the entry names a template that cannot be found; the name is then appended to
// `missing`, which after two hits reads like "A, B". An entry with no prefab, a prefab that is not
// a string or an empty name refers to nothing and so does not count as missing.
bool TemplateMissing(const nlohmann::json& entry, std::string& missing) {
    if (!entry.is_object() || !entry.contains("prefab") || !entry["prefab"].is_string()) return false;
    const std::string name = entry["prefab"].get<std::string>();
    if (name.empty() || engine::Templates::Find(name)) return false;
    missing += (missing.empty() ? "" : ", ") + name;
    return true;
}

// Catalogue entries keep their place without a template.
void ClearMissing(nlohmann::json& entries, std::string& missing) {
    if (!entries.is_array()) return;
    for (nlohmann::json& entry : entries)
        if (TemplateMissing(entry, missing)) entry["prefab"] = nullptr;
}

// Reads `key` as JSON, lets `adjust` clear what names missing templates, and fills a T from it.
template <class T>
std::shared_ptr<T> ReadLeniently(const std::string& key,
                                 const std::function<void(nlohmann::json&, std::string&)>& adjust) {
    std::string error;
    auto text = engine::ReadTextFile(engine::ContentPath(key), &error);
    auto json = text ? engine::ParseJson(*text, key, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        Utils::GameLogger::Error("[UI] " + key + " cannot be read: " + error);
        return nullptr;
    }
    std::string missing;
    // This has to come before FillRecord, which works on the adjusted JSON: a missing template
    // still named there could make the whole record fail.
    adjust(*json, missing);
    auto record = std::make_shared<T>();
    if (!engine::content::FillRecord(engine::TypeRegistry::Get<T>(), record.get(), engine::DumpCompact(*json),
                                     key, &error)) {
        Utils::GameLogger::Error("[UI] " + key + " cannot be read: " + error);
        return nullptr;
    }
    if (!missing.empty())
        Utils::GameLogger::Warning("[UI] " + key + " read without the templates not written yet: " + missing);
    // The record is returned even when templates were missing; only unreadable or unfillable data
    // gives null.
    return record;
}

}  // namespace

std::shared_ptr<Data::WorldItems> LenientData::Catalogue(const std::string& key) {
    using Data::WorldItems;
    if (auto strict = engine::Assets::Load<WorldItems>(key)) return strict;
    return ReadLeniently<WorldItems>(key, [](nlohmann::json& json, std::string& missing) {
        for (const char* flat : {"Roles", "Weapons", "Explosives"})
            if (json.contains(flat)) ClearMissing(json[flat], missing);
        // These lists hold groups, with the entries one level down in "items". A group of another
        // shape is passed over here and left for FillRecord to judge.
        for (const char* grouped : {"Props", "Blocks", "Clothings"}) {
            if (!json.contains(grouped) || !json[grouped].is_array()) continue;
            for (nlohmann::json& group : json[grouped])
                if (group.is_object() && group.contains("items")) ClearMissing(group["items"], missing);
        }
    });
}

std::shared_ptr<Data::ItemIdMapping> LenientData::IdTable(const std::string& key) {
    using Data::ItemIdMapping;
    if (auto strict = engine::Assets::Load<ItemIdMapping>(key)) return strict;
    return ReadLeniently<ItemIdMapping>(key, [](nlohmann::json& json, std::string& missing) {
        if (!json.contains("mappings") || !json["mappings"].is_array()) return;
        // The list is rebuilt rather than edited, which keeps the order of the remaining pairs: if
        // the second of three names a missing template, the first and third are kept.
        nlohmann::json kept = nlohmann::json::array();
        for (nlohmann::json& pair : json["mappings"])
            if (!TemplateMissing(pair, missing)) kept.push_back(pair);
        json["mappings"] = std::move(kept);
    });
}

}  // namespace UI::Core
