/*
 * Wraps SDL_mixer in one process-wide device with a user count and a table of which voice holds
 * which channel. The first Acquire opens SDL's audio and fills the table, TakeChannel and
 * FreeChannel then work on it, and the Release that brings the count to zero halts playback and
 * shuts the device. All of it shares the single State returned by S().
 */
#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

struct State {
    int users = 0;
    bool open = false;
    std::vector<uint64_t> channelOwner;  // 0 = free
};

State& S() {
    static State s;
    return s;
}

// The format every clip is decoded to; SDL converts for the hardware behind the scenes, so chunks
// stay valid whatever device opens next.
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

bool Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // On failure the subsystem started above is shut again, so a failed Open leaves nothing for
    // Close to undo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // decoders load on demand; a missing one only fails its files
    int n = Mix_AllocateChannels(MixerDevice::kInitialChannels);
    S().channelOwner.assign(static_cast<size_t>(n), 0);
    return true;
}

void Close() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    S().channelOwner.clear();
}

}  // namespace

// The user is counted even when opening fails, so each Acquire needs its own Release. While the
// count stays above zero a failed open is not retried; later callers just get false.
bool MixerDevice::Acquire(std::string* error) {
    State& s = S();
    ++s.users;
    if (s.users == 1)
        s.open = Open(error);
    else if (!s.open && error)
        *error = "the audio device did not open";
    return s.open;
}

void MixerDevice::Release() {
    State& s = S();
    if (s.users == 0) return;
    if (--s.users == 0 && s.open) {
        Close();
        s.open = false;
    }
}

bool MixerDevice::IsOpen() {
    return S().open;
}

std::string MixerDevice::DriverName() {
    if (!S().open) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int MixerDevice::TakeChannel(uint64_t owner) {
    State& s = S();
    if (!s.open) return -1;
    for (size_t i = 0; i < s.channelOwner.size(); ++i)
        if (s.channelOwner[i] == 0) {
            s.channelOwner[i] = owner;
            return static_cast<int>(i);
        }
    int have = static_cast<int>(s.channelOwner.size());
    if (have >= kMaxChannels) return -1;
    // Doubles the mixer up to the limit: 64 busy channels become 128 and the caller gets index 64,
    // the first new one.
    int got = Mix_AllocateChannels(std::min(kMaxChannels, std::max(kInitialChannels, have * 2)));
    s.channelOwner.resize(static_cast<size_t>(got), 0);
    if (got <= have) return -1;
    s.channelOwner[static_cast<size_t>(have)] = owner;
    return have;
}

void MixerDevice::FreeChannel(int channel) {
    State& s = S();
    // Also covers -1 from a silent voice and channels kept past Close, when the table is empty.
    if (channel < 0 || static_cast<size_t>(channel) >= s.channelOwner.size()) return;
    Mix_HaltChannel(channel);
    s.channelOwner[static_cast<size_t>(channel)] = 0;
}

int MixerDevice::ChannelCount() {
    return static_cast<int>(S().channelOwner.size());
}

}  // namespace engine
