#pragma once
// Reads what the engine needs from a sound file's headers without decoding it: the format, the
// sample rate, the channel count and the length. Works with no audio device, so a silent run
// still knows how long every clip lasts.
#include <string>
#include <string_view>

namespace engine {

enum class AudioFileFormat { Unknown, Wav, OggVorbis, OggOpus };

struct AudioFileInfo {
    AudioFileFormat format = AudioFileFormat::Unknown;
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0;
};

// False with *error (a reason, without the file name) when the bytes are not a WAV (PCM or
// float) or an Ogg Vorbis/Opus stream, or their headers are broken.
bool ProbeAudioFile(std::string_view bytes, AudioFileInfo& out, std::string* error = nullptr);

}  // namespace engine
