/*
 * Reads the sound list into one name-to-key map per audio group and serves lookups from it.
 * LoadFile checks the whole document before it hands out a table, Shipped keeps one loaded table
 * for the current content folder, and Clip goes through KeyOf to turn a name into an asset key for
 * Assets::Load.
 */
#include "engine/audio/SoundTable.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRef.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"

namespace engine {

namespace {

// Indexed by AudioGroup value, so the order must match that enum; the same strings are the JSON
// member names and appear in Clip's error.
const char* kGroupKeys[kAudioGroupCount] = {"sfx", "music"};

std::string StripExtension(const std::string& file) {
    size_t dot = file.rfind('.');
    size_t slash = file.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/Boom" stays whole, while
    // "sfx/Boom.wav" becomes "sfx/Boom".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

}  // namespace

std::optional<SoundTable> SoundTable::LoadFile(const std::string& path, std::string* error) {
    std::string err;
    std::optional<std::string> text = ReadTextFile(path, &err);
    if (!text) {
        if (error) *error = err;
        return std::nullopt;
    }
    std::optional<nlohmann::json> doc = ParseJson(*text, path, &err);
    if (!doc) {
        if (error) *error = err;
        return std::nullopt;
    }
    JsonReader root(*doc, path);
    root.ExpectObject();
    root.AllowOnlyMembers({"sfx", "music"});
    SoundTable table;
    for (int g = 0; g < kAudioGroupCount; ++g) {
        JsonReader list = root.Array(kGroupKeys[g]);
        // Bad entries are skipped rather than ending the loop, so one run gathers the errors of
        // all; root.Ok() below then refuses the table.
        for (size_t i = 0; list.Exists() && i < list.Size(); ++i) {
            JsonReader entry = list.Element(i);
            if (!entry.ExpectObject()) continue;
            entry.RequireMembers({"name", "file"});
            std::string name, file;
            if (!entry.ReadString("name", name) || !entry.ReadString("file", file)) continue;
            // Only the check matters here: the resolved path is dropped and the key stays relative
            // to the audio folder.
            if (!ResolveContentPath("audio/" + file, &err)) {
                entry.MemberError("file", err);
                continue;
            }
            if (!table.keys_[g].emplace(name, StripExtension(file)).second)
                entry.MemberError("name", "sound '" + name + "' is listed twice");
        }
    }
    if (!root.Ok()) {
        if (error) *error = root.ErrorText();
        return std::nullopt;
    }
    return table;
}

const SoundTable* SoundTable::Shipped(std::string* error) {
    static std::string loadedFrom;
    static std::optional<SoundTable> table;
    static std::string loadError;
    std::string path = ContentPath("audio/sounds.json");
    if (path != loadedFrom) {
        // Set before loading, so a failure is remembered too and the file is not read again until
        // the content path changes. That change replaces the table in place, so callers should not
        // hold the returned pointer across it.
        loadedFrom = path;
        loadError.clear();
        table = LoadFile(path, &loadError);
    }
    if (!table && error) *error = loadError;
    return table ? &*table : nullptr;
}

std::string SoundTable::KeyOf(AudioGroup group, const std::string& name) const {
    const auto& keys = keys_[static_cast<int>(group)];
    auto it = keys.find(name);
    return it == keys.end() ? std::string() : it->second;
}

std::shared_ptr<AudioClip> SoundTable::Clip(AudioGroup group, const std::string& name,
                                            std::string* error) const {
    std::string key = KeyOf(group, name);
    if (key.empty()) {
        if (error)
            *error = std::string("no ") + kGroupKeys[static_cast<int>(group)] + " sound named '" + name + "'";
        return nullptr;
    }
    return Assets::Load<AudioClip>(key, error);
}

std::vector<std::string> SoundTable::Names(AudioGroup group) const {
    std::vector<std::string> out;
    for (const auto& [name, key] : keys_[static_cast<int>(group)]) out.push_back(name);
    return out;
}

}  // namespace engine
