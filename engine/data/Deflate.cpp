/*
 * Wraps zlib to compress a text in one call, to inflate a stream piece by piece under an output
 * cap, and to compute a CRC-32. Inflate accepts a stream only if it reaches its proper end with no
 * input left over, so success means the whole input was one complete stream.
 */
#include "engine/data/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::vector<uint8_t> Deflate(std::string_view bytes) {
    // size goes in as the buffer's capacity and comes back as the length written, which the final
    // resize trims to.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    int rc = compress2(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                       static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    // Only running out of memory fails with a buffer of compressBound's size.
    if (rc != Z_OK) return {};
    out.resize(size);
    // Never empty on success, since even empty input yields a header and trailer; an empty vector
    // therefore means failure.
    return out;
}

std::optional<std::string> Inflate(std::span<const uint8_t> stream, size_t maxBytes, std::string* error,
                                   bool* overCap) {
    // Cleared first, so that true can only mean the cap was passed, not some other refusal.
    if (overCap) *overCap = false;
    if (stream.size() > std::numeric_limits<uInt>::max()) {
        Fail(error, "the stream is too long");
        return std::nullopt;
    }
    // Zeroed fields make zlib use its default allocator.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        Fail(error, "the inflater could not start");
        return std::nullopt;
    }
    // zlib's field isn't const by default, but inflate only reads the input.
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        size_t made = sizeof chunk - z.avail_out;
        // Tested before appending, so out never exceeds maxBytes. With a cap of 20000, a full
        // first chunk leaves room for 3616 bytes in the second.
        if (out.size() + made > maxBytes) {
            inflateEnd(&z);
            if (overCap) *overCap = true;
            Fail(error, "it inflates to more than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        out.append(chunk, made);
    }
    size_t left = z.avail_in;
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        // Z_BUF_ERROR: every byte was used and the stream wants more.
        Fail(error, rc == Z_BUF_ERROR
                        ? "the stream ends too early"
                        : std::string("the stream is damaged") + (z.msg ? std::string(": ") + z.msg : ""));
        return std::nullopt;
    }
    if (left != 0) {
        Fail(error, std::to_string(left) + " bytes follow the end of the stream");
        return std::nullopt;
    }
    return out;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    // This call returns the starting value, which is also the result for an empty span.
    uLong crc = crc32(0L, Z_NULL, 0);
    // crc32 takes at most uInt bytes at a time.
    size_t done = 0;
    while (done < bytes.size()) {
        size_t n = std::min<size_t>(bytes.size() - done, std::numeric_limits<uInt>::max());
        crc = crc32(crc, bytes.data() + done, static_cast<uInt>(n));
        done += n;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace engine
