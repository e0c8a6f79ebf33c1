/*
 * Turns a sound file into a clip with a known length and, when a mixer device is open, decoded
 * samples. LoadContent maps an asset key to candidate files and hands the first existing one to
 * LoadFile, which reads the headers before it tries to decode. A clip loaded without a device is
 * decoded later by Chunk(). Once chunk_ or decodeFailed_ is set, no further decoding is tried.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/MixerDevice.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPaths.h"

namespace engine {

namespace {

// The length test comes first because the subtraction would wrap for a string shorter than the
// tail.
bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Registers the "clip" asset kind when the library loads.
const bool kLoaderRegistered = [] {
    Assets::RegisterLoader(AudioClip::kAssetKind, [](const std::string& key, std::string* error) {
        return std::static_pointer_cast<void>(AudioClip::LoadContent(key, error));
    });
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error) {
    std::string err;
    std::optional<std::string> bytes = ReadTextFile(path, &err);
    if (!bytes) {
        if (error) *error = err;
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    if (!ProbeAudioFile(*bytes, clip->info_, &err)) {
        if (error) *error = path + ": " + err;
        return nullptr;
    }
    clip->path_ = path;
    clip->name_ = std::filesystem::path(path).stem().string();
    if (MixerDevice::IsOpen()) {
        // Decode from the bytes already read rather than opening the file again.
        clip->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        // A failed decode still returns the clip: its length came from the headers, so playback
        // can be timed in silence.
        if (!clip->chunk_) {
            clip->decodeFailed_ = true;
            Log::Warning("Audio: cannot decode " + path + " (" + Mix_GetError() + "); it plays silently");
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadContent(const std::string& key, std::string* error) {
    std::string err;
    std::vector<std::string> candidates;
    if (EndsWith(key, ".wav") || EndsWith(key, ".ogg"))
        candidates = {key};
    else
        candidates = {key + ".wav", key + ".ogg"};
    std::string first;
    for (const std::string& c : candidates) {
        std::optional<std::string> path = ResolveContentPath("audio/" + c, &err);
        if (!path) {
            if (error) *error = "audio clip '" + key + "': " + err;
            return nullptr;
        }
        // Kept for the error text, which names the .wav path and adds "(nor .ogg)" when both were
        // tried.
        if (first.empty()) first = *path;
        std::error_code ec;
        // Only a missing file moves on to the next candidate. One that exists but fails to load
        // ends the search with its own error.
        if (!std::filesystem::exists(*path, ec)) continue;
        auto clip = LoadFile(*path, &err);
        if (!clip) {
            if (error) *error = "audio clip '" + key + "': " + err;
            return nullptr;
        }
        // Replaces the bare stem set by LoadFile: "sfx/Boom" instead of "Boom".
        clip->name_ = key;
        return clip;
    }
    if (error)
        *error = "audio clip '" + key + "': no file " + first + (candidates.size() > 1 ? " (nor .ogg)" : "");
    return nullptr;
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

Mix_Chunk* AudioClip::Chunk() {
    // After a failure this returns null without another attempt, which keeps the warning to one
    // per clip.
    if (chunk_ || decodeFailed_ || !MixerDevice::IsOpen()) return chunk_;
    chunk_ = Mix_LoadWAV(path_.c_str());
    if (!chunk_) {
        decodeFailed_ = true;
        Log::Warning("Audio: cannot decode " + path_ + " (" + Mix_GetError() + "); it plays silently");
    }
    return chunk_;
}

}  // namespace engine
