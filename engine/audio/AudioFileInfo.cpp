/*
 * Works out format, rate, channels and length from the raw bytes of a sound file. ProbeAudioFile
 * picks a parser by the first four bytes. The WAV parser walks the chunks and divides the data
 * size by the frame size, while the Ogg parser combines the codec header near the start with the
 * sample position in the last page. The little-endian readers do no bounds checks, so each parser
 * tests the size before it calls them.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// The casts stop bytes above 127 from being sign-extended. Bytes 44 AC (hex) give 0xAC44, which is
// 44100.
uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}
uint64_t U64(std::string_view b, size_t at) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return U32(b, at) | (static_cast<uint64_t>(U32(b, at + 4)) << 32);
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

bool ProbeWav(std::string_view b, AudioFileInfo& out, std::string* error) {
    if (b.size() < 12 || b.substr(8, 4) != "WAVE") return Fail(error, "a RIFF file that is not WAVE audio");
    uint32_t format = 0, blockAlign = 0;
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        // Held in 64 bits so that adding a maximum 32-bit size to the offset below does not wrap
        // in 32 bits.
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return Fail(error, "WAV format chunk is cut short");
            format = U16(b, body);
            out.channels = static_cast<int>(U16(b, body + 2));
            out.sampleRate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) return Fail(error, "WAV data comes before its format chunk");
            if (format != 1 && format != 3 && format != 0xFFFE)
                return Fail(error, "WAV sample encoding is not PCM or float");
            if (out.sampleRate <= 0 || out.channels <= 0 || blockAlign == 0)
                return Fail(error, "WAV format chunk has no rate, channels or frame size");
            // Streamed files leave the size at its maximum: count what is there.
            uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
            out.format = AudioFileFormat::Wav;
            // The integer division drops an incomplete last frame. 176,400 bytes at 4 per frame
            // are 44,100 frames, or 1 second at 44,100 Hz.
            out.lengthSeconds = static_cast<double>(bytes / blockAlign) / out.sampleRate;
            return true;
        }
        // RIFF chunks are padded to an even length: a body at 20 with size 5 puts the next chunk
        // at 26.
        at = body + size + (size & 1);
    }
    return Fail(error, haveFmt ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

// The granule position of the last Ogg page: the sample count at the end of the stream.
bool LastGranule(std::string_view b, uint64_t& granule) {
    for (size_t at = b.rfind("OggS"); at != std::string_view::npos;
         at = at ? b.rfind("OggS", at - 1) : at - 1) {
        // The granule fills bytes 6 to 13 of a page header, so 14 bytes are needed. A last page
        // cut shorter than that is passed over for the one before.
        if (at + 14 <= b.size()) {
            granule = U64(b, at + 6);
            return true;
        }
        if (at == 0) break;
    }
    return false;
}

bool ProbeOgg(std::string_view b, AudioFileInfo& out, std::string* error) {
    // The first page carries the codec's identification header.
    size_t vorbis = b.find("\x01vorbis");
    size_t opus = b.find("OpusHead");
    uint64_t granule = 0;
    if (!LastGranule(b, granule)) return Fail(error, "Ogg stream has no pages");
    // The marker must lie in the first 128 bytes, so the same text further on is not taken for a
    // header. Seven marker bytes and a four-byte version put the channel count at offset 11.
    if (vorbis != std::string_view::npos && vorbis < 128 && vorbis + 16 <= b.size()) {
        out.channels = static_cast<uint8_t>(b[vorbis + 11]);
        out.sampleRate = static_cast<int>(U32(b, vorbis + 12));
        if (out.sampleRate <= 0 || out.channels <= 0)
            return Fail(error, "Ogg Vorbis header has no rate or channels");
        out.format = AudioFileFormat::OggVorbis;
        out.lengthSeconds = static_cast<double>(granule) / out.sampleRate;
        return true;
    }
    if (opus != std::string_view::npos && opus < 128 && opus + 19 <= b.size()) {
        out.channels = static_cast<uint8_t>(b[opus + 9]);
        uint32_t preSkip = U16(b, opus + 10);
        out.sampleRate = 48000;  // Opus granules always count 48 kHz samples
        out.format = AudioFileFormat::OggOpus;
        // Pre-skip samples are not heard, so they are taken off: granule 48,312 with pre-skip 312
        // is 1 second. The comparison keeps the unsigned subtraction from wrapping.
        out.lengthSeconds = granule > preSkip ? static_cast<double>(granule - preSkip) / 48000.0 : 0.0;
        return true;
    }
    return Fail(error, "Ogg stream is neither Vorbis nor Opus");
}

}  // namespace

bool ProbeAudioFile(std::string_view bytes, AudioFileInfo& out, std::string* error) {
    // Clears old values first. A parser may fill some fields before it fails, so the result counts
    // only when true is returned.
    out = {};
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return ProbeWav(bytes, out, error);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ProbeOgg(bytes, out, error);
    return Fail(error, bytes.empty() ? "the file is empty" : "not a WAV or Ogg sound file");
}

}  // namespace engine
