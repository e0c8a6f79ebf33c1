#pragma once
// The clip table of the audio manager: every AudioName and MusicName with its clip. The shipped
// table is built from the sound table the sound tool writes (content/audio/sounds.json), so that
// names and files are listed in one place: AssetRef<AudioData>{"audio/sounds.json"}. A table that
// misses any of the game's names is refused with an error naming them.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "game/Core/Data/AudioName.h"

namespace engine {
class SoundTable;
}

namespace Core::Data {

struct SoundAsset {
    TY_TYPE(SoundAsset)
public:
    AudioName name = AudioName::Boom;
    engine::AssetRef<engine::AudioClip> clip;
};

struct MusicAsset {
    TY_TYPE(MusicAsset)
public:
    MusicName name = MusicName::UwUFunk;
    engine::AssetRef<engine::AudioClip> clip;
};

class AudioData {
    TY_TYPE(AudioData)
public:
    static constexpr const char* kAssetKind = "AudioData";
    static constexpr const char* kShippedKey = "audio/sounds.json";

    std::vector<MusicAsset> MusicList;
    std::vector<SoundAsset> SfxList;

    // The clip of the first entry with that name; null when there is none (or it cannot load).
    std::shared_ptr<engine::AudioClip> GetMusic(MusicName name) const;
    std::shared_ptr<engine::AudioClip> GetSFX(AudioName name) const;

    // Every effect and track of the game, in value order, with the sound table's clip keys.
    static std::shared_ptr<AudioData> FromSoundTable(const engine::SoundTable& table, std::string* error);
    // Loads a sound table file (content-relative) into an AudioData; the "AudioData" asset loader.
    static std::shared_ptr<AudioData> LoadSoundTable(const std::string& relativePath, std::string* error);
};

}  // namespace Core::Data
