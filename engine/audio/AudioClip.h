#pragma once
// AudioClip: a sound loaded from a WAV or Ogg file, decoded in full for the mixer. Shipped clips
// load through Assets ("clip" kind): the key is the path under content/audio without extension,
// "sfx/Boom" -> content/audio/sfx/Boom.wav (or .ogg). A clip knows its length even when no audio
// device is open; it is then decoded the first time it plays on an open device.
#include <memory>
#include <string>

#include "engine/audio/AudioFileInfo.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    static constexpr const char* kAssetKind = "clip";

    // Null with *error "<path>: <reason>" when the file is missing or is not a sound file.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);
    // content/audio/<key>.wav, else .ogg (a key that ends in .wav or .ogg is taken as is).
    static std::shared_ptr<AudioClip> LoadContent(const std::string& key, std::string* error = nullptr);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Seconds.
    float length() const { return static_cast<float>(info_.lengthSeconds); }
    double lengthAsDouble() const { return info_.lengthSeconds; }
    int frequency() const { return info_.sampleRate; }
    int channels() const { return info_.channels; }
    AudioFileFormat format() const { return info_.format; }

    // The mixer's copy, decoded on first use while a device is open (null otherwise, or when the
    // mixer cannot decode the file: the clip then plays silently, reported once).
    Mix_Chunk* Chunk();

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;
    AudioFileInfo info_;
    Mix_Chunk* chunk_ = nullptr;
    bool decodeFailed_ = false;
};

}  // namespace engine
