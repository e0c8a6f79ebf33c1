/*
 * Builds the game's clip lists from a sound table and finds clips in them by name. A content key
 * reaches LoadSoundTable through the loader registered at start-up; it resolves the path, reads
 * the table and hands it to FromSoundTable. The result is complete or null: a table lacking even
 * one name yields no data.
 */
#include "game/Core/Data/AudioData.h"

#include "engine/audio/SoundTable.h"
#include "engine/data/ContentPaths.h"

namespace Core::Data {

namespace {

// Casts each number from 0 to count - 1 to the enum, so the enum's values must run from zero
// without gaps.
template <class E>
std::vector<std::pair<std::string, E>> AllNames(int count, std::string (*text)(E)) {
    std::vector<std::pair<std::string, E>> names;
    for (int i = 0; i < count; ++i) names.emplace_back(text(static_cast<E>(i)), static_cast<E>(i));
    return names;
}

// Initialising this constant performs the registration; its value is not read. The loader returns
// a pointer to void, but the shared_ptr still destroys the object as an AudioData.
[[maybe_unused]] const bool registered = [] {
    engine::Assets::RegisterLoader(AudioData::kAssetKind, [](const std::string& key, std::string* error) {
        return std::static_pointer_cast<void>(AudioData::LoadSoundTable(key, error));
    });
    return true;
}();

}  // namespace

TY_REGISTER(SoundAsset) {
    type.Field("name", &SoundAsset::name);
    type.EnumNames<AudioName>("name", AllNames<AudioName>(kAudioNameCount, &AudioNameText));
    type.Field("clip", &SoundAsset::clip);
}

TY_REGISTER(MusicAsset) {
    type.Field("name", &MusicAsset::name);
    type.EnumNames<MusicName>("name", AllNames<MusicName>(kMusicNameCount, &MusicNameText));
    type.Field("clip", &MusicAsset::clip);
}

TY_REGISTER(AudioData) {
    type.Field("MusicList", &AudioData::MusicList);
    type.Field("SfxList", &AudioData::SfxList);
}

std::shared_ptr<engine::AudioClip> AudioData::GetMusic(MusicName name) const {
    for (const auto& m : MusicList)
        if (m.name == name) return m.clip.Get();
    return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioData::GetSFX(AudioName name) const {
    for (const auto& s : SfxList)
        if (s.name == name) return s.clip.Get();
    return nullptr;
}

std::shared_ptr<AudioData> AudioData::FromSoundTable(const engine::SoundTable& table, std::string* error) {
    auto data = std::make_shared<AudioData>();
    std::string missing;
    // A missing name does not stop the loops, so one error can list them all, as in "Boom, Click,
    // UwUFunk (music)". Entries with an empty key are still added, but the list holding them is
    // then discarded.
    for (int i = 0; i < kAudioNameCount; ++i) {
        auto name = static_cast<AudioName>(i);
        std::string key = table.KeyOf(engine::AudioGroup::Effects, AudioNameText(name));
        if (key.empty()) missing += (missing.empty() ? "" : ", ") + AudioNameText(name);
        data->SfxList.push_back({name, engine::AssetRef<engine::AudioClip>(key)});
    }
    for (int i = 0; i < kMusicNameCount; ++i) {
        auto name = static_cast<MusicName>(i);
        std::string key = table.KeyOf(engine::AudioGroup::Music, MusicNameText(name));
        if (key.empty()) missing += (missing.empty() ? "" : ", ") + MusicNameText(name) + " (music)";
        data->MusicList.push_back({name, engine::AssetRef<engine::AudioClip>(key)});
    }
    if (missing.empty()) return data;
    if (error) *error = "the sound table has no sound for " + missing;
    return nullptr;
}

std::shared_ptr<AudioData> AudioData::LoadSoundTable(const std::string& relativePath, std::string* error) {
    auto path = engine::ResolveContentPath(relativePath, error);
    if (!path) return nullptr;
    auto table = engine::SoundTable::LoadFile(*path, error);
    if (!table) return nullptr;
    // The reason goes to a local string first so that the file's path can be put before it, and
    // because the caller may pass no error string. Failures of the two earlier steps are reported
    // by the calls themselves.
    std::string why;
    auto data = FromSoundTable(*table, &why);
    if (!data && error) *error = "content/" + relativePath + ": " + why;
    return data;
}

}  // namespace Core::Data
