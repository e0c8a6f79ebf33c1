#pragma once
// The process's one SDL_mixer device, shared by every AudioSystem (tests make runtimes one after
// another): opened by the first user, closed when the last one lets go. Channels are handed out
// here so that a channel whose sound ended early on the device is never taken by another voice
// while its owner still counts it as playing.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class MixerDevice {
public:
    // Opens the device on first use. False with *error when there is no audio (no driver, no
    // sound card): callers run silently.
    static bool Acquire(std::string* error);
    static void Release();
    static bool IsOpen();
    // SDL's audio driver ("dummy", "pulseaudio", ...), empty while closed.
    static std::string DriverName();

    // A free mixer channel for voice `owner`, growing the mixer when all are taken; -1 when closed.
    static int TakeChannel(uint64_t owner);
    static void FreeChannel(int channel);
    static int ChannelCount();

    static constexpr int kInitialChannels = 64;
    static constexpr int kMaxChannels = 4096;
};

}  // namespace engine
