/*
 * Builds WAV files as byte strings and puts them in a folder that lives as long as its object.
 * WavBytes works out the samples first, as the header needs their size; the length in seconds is
 * frames / rate. Tests pass the bytes, whole or damaged on purpose, to the reader directly or
 * through TempAudioFolder::Write, which returns the path to load.
 */
#pragma once
// Sound files written by the tests: PCM WAV of a given length in a temporary folder, removed
// with the folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace engine::test {

// Little-endian bytes of a RIFF/WAVE file: `frames` frames of a quiet square wave.
inline std::string WavBytes(int rate, int channels, int frames, int bitsPerSample = 16, int formatTag = 1) {
    auto u16 = [](std::string& s, uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::string& s, uint32_t v) {
        u16(s, v & 0xFFFF);
        u16(s, v >> 16);
    };
    const uint32_t block = static_cast<uint32_t>(channels * bitsPerSample / 8);
    std::string data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // The wave flips every 50 frames, low half first. Widths other than 16 write 4 bytes a
            // sample, so bitsPerSample must be 16 or 32.
            if (bitsPerSample == 16)
                u16(data, (i / 50) % 2 ? 0x0800 : 0xF800);
            else
                u32(data, (i / 50) % 2 ? 0x3E000000 : 0xBE000000);  // +-0.125 as floats
        }
    std::string s = "RIFF";
    // 36 is "WAVE" (4), the format chunk (24) and the data chunk's head (8); 100 mono 16-bit
    // frames give 236.
    u32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, static_cast<uint32_t>(formatTag));
    u16(s, static_cast<uint32_t>(channels));
    u32(s, static_cast<uint32_t>(rate));
    u32(s, static_cast<uint32_t>(rate) * block);
    u16(s, block);
    u16(s, static_cast<uint32_t>(bitsPerSample));
    s += "data";
    u32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

class TempAudioFolder {
public:
    TempAudioFolder() {
        static int counter = 0;
        // The process id keeps parallel test runs apart, the counter the folders within one run.
        path_ = std::filesystem::temp_directory_path() /
                ("ty_audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempAudioFolder() {
        // With an error code passed in, a failed removal is not thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the file is written out
        // before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
