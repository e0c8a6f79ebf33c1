#pragma once
// SoundTable: the names of the shipped sounds, from content/audio/sounds.json:
//   {"sfx": [{"name": "Boom", "file": "sfx/Boom.wav"}, ...], "music": [{"name": ..., "file": ...}]}
// Files are relative to content/audio. The game plays effects and music by these names.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"

namespace engine {

class AudioClip;

class SoundTable {
public:
    // Null with *error naming the file and every bad entry (no partial table).
    static std::optional<SoundTable> LoadFile(const std::string& path, std::string* error = nullptr);
    // content/audio/sounds.json, read once per content folder.
    static const SoundTable* Shipped(std::string* error = nullptr);

    // The asset key of a sound ("sfx/Boom"), empty when the name is unknown.
    std::string KeyOf(AudioGroup group, const std::string& name) const;
    // The clip through Assets (cached), null when unknown or unloadable.
    std::shared_ptr<AudioClip> Clip(AudioGroup group, const std::string& name,
                                    std::string* error = nullptr) const;
    std::vector<std::string> Names(AudioGroup group) const;

private:
    std::map<std::string, std::string> keys_[kAudioGroupCount];
};

}  // namespace engine
