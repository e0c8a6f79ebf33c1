/*
 * Moves pictures between a flat RGBA byte array, SDL surfaces and PNG data. DecodePNG and LoadFile
 * both end in FromSurface, which turns whatever format SDL decoded into tightly packed rows.
 * Encoding runs the other way: the bytes are lent to SDL as a surface and the encoder's output is
 * collected in a string, which SavePNG then writes out. DecodePNG checks the header, the side
 * limit and the chunk chain, in that order, before the decoder sees a byte. Failures come back as
 * an empty optional or false, with the reason in *error when the caller passed one.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/data/ContentPaths.h"

namespace engine {

Color32 Color32::From(Color c) {
    // Clamping comes before the narrowing cast: without it 1.2 would become 306 and wrap to 50
    // instead of giving 255. Rounding is to the nearest step, so 0.5 gives 127.5 and then 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Negative sides become 0, which gives an empty picture. The sides are declared before bytes_, so
// they are already clamped when the buffer is sized, and size_t(width_) keeps the product out of
// int arithmetic.
Image::Image(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), bytes_(size_t(width_) * height_ * 4) {
    Fill(fill);
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Flips y into the stored top-first order: in a picture 10 rows high, y = 0 reads stored row 9
    // and y = 9 reads row 0.
    const uint8_t* p = &bytes_[(size_t(height_ - 1 - y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bytes_[(size_t(height_ - 1 - y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Color32 c) {
    // An empty picture has no bytes, so the loop does not run.
    for (size_t i = 0; i + 3 < bytes_.size(); i += 4) {
        bytes_[i] = c.r;
        bytes_[i + 1] = c.g;
        bytes_[i + 2] = c.b;
        bytes_[i + 3] = c.a;
    }
}

std::vector<uint8_t> Image::ToRGB24() const {
    std::vector<uint8_t> out(size_t(width_) * height_ * 3);
    // i steps over four-byte pixels and j over three-byte ones, so each copy takes R, G, B and
    // leaves the alpha behind. A 2x1 picture goes from 8 bytes to 6.
    for (size_t i = 0, j = 0; i < bytes_.size(); i += 4, j += 3) std::memcpy(&out[j], &bytes_[i], 3);
    return out;
}

// The caller must supply width * height * 3 bytes at rgb; the length cannot be checked here. Only
// three bytes of each pixel are overwritten, so the alpha of 255 from the initial fill stays and
// the result is opaque.
Image Image::FromRGB24(int width, int height, const uint8_t* rgb) {
    Image img(width, height, {0, 0, 0, 255});
    for (size_t i = 0, j = 0; i < img.bytes_.size(); i += 4, j += 3) std::memcpy(&img.bytes_[i], &rgb[j], 3);
    return img;
}

// The ABGR8888 format is R, G, B, A in memory.
std::optional<Image> Image::FromSurface(SDL_Surface* surface, std::string* error) {
    // The conversion makes a new surface, so the caller's is left as it was, and the new one must
    // be freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may include padding after the
    // pixels, while the image's rows are exactly width * 4 bytes apart.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&img.bytes()[size_t(row) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

namespace {

// A surface that borrows the image's bytes (valid while the image is).
SDL_Surface* BorrowSurface(const Image& img) {
    // SDL asks for a non-const pointer, hence the cast; the encoder only reads through it. Freeing
    // this surface does not free the pixels, which still belong to the image.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.bytes().data()), img.width(),
                                              img.height(), 32, img.width() * 4, SDL_PIXELFORMAT_ABGR8888);
}

// An SDL stream that appends everything written to a string (PNG encoding into memory).
struct GrowingStream {
    // The string must outlive the stream, which keeps only a pointer to it. The callbacks are
    // plain C function pointers and cannot capture anything, so the string and the position travel
    // in the stream's two spare data pointers.
    static SDL_RWops* Open(std::string* out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = out;
        rw->hidden.unknown.data2 = nullptr;  // write position
        rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(Buffer(c).size()); };
        rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
            Sint64 base = whence == RW_SEEK_SET   ? 0
                          : whence == RW_SEEK_CUR ? Pos(c)
                                                  : Sint64(Buffer(c).size());
            // Only positions before the start are refused. Going past the end is allowed, and the
            // next write then fills the gap with zeros through resize.
            Sint64 p = base + offset;
            if (p < 0) return SDL_SetError("seek before start");
            SetPos(c, p);
            return p;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* c, const void* ptr, size_t size, size_t num) -> size_t {
            std::string& b = Buffer(c);
            size_t n = size * num;
            size_t p = size_t(Pos(c));
            // Grows the string only when the write reaches past its end, so a write after seeking
            // back overwrites in place. With 10 bytes held and the position at 8, writing 4 bytes
            // gives a size of 12.
            if (b.size() < p + n) b.resize(p + n);
            std::memcpy(b.data() + p, ptr, n);
            SetPos(c, Sint64(p + n));
            return num;
        };
        rw->close = [](SDL_RWops* c) -> int {
            // Frees the stream object alone; the string with the result stays with whoever opened
            // it.
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
    static std::string& Buffer(SDL_RWops* c) { return *static_cast<std::string*>(c->hidden.unknown.data1); }
    // The position is a number kept in a pointer-sized slot and is never dereferenced.
    static Sint64 Pos(SDL_RWops* c) { return Sint64(reinterpret_cast<intptr_t>(c->hidden.unknown.data2)); }
    static void SetPos(SDL_RWops* c, Sint64 p) {
        c->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(p));
    }
};

// An SDL stream over bytes in memory that reads zeros past their end. The PNG reader SDL_image
// hands to libpng ignores short reads, so at the end of the bytes libpng would go on with whatever
// its buffer held before (for a skipped chunk, its own header again, read without end); zeros are
// an invalid chunk there, which libpng refuses.
struct ZeroPaddedReader {
    // The bytes are borrowed and must stay valid while the stream is in use.
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    SDL_RWops* Open() {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        // The stream points back at this reader, so the reader must neither move nor go away
        // before the stream is closed.
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(Self(c).size); };
        rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
            ZeroPaddedReader& r = Self(c);
            Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(r.pos) : Sint64(r.size);
            // A refused seek leaves pos alone. Keeping pos within 0 to size is what stops r.size -
            // r.pos from wrapping around in the read callback.
            if (base + offset < 0 || base + offset > Sint64(r.size))
                return SDL_SetError("seek outside the data");
            r.pos = size_t(base + offset);
            return Sint64(r.pos);
        };
        rw->read = [](SDL_RWops* c, void* ptr, size_t size, size_t num) -> size_t {
            ZeroPaddedReader& r = Self(c);
            // Rules out a division by zero here and in the return value, and a size * num that
            // would overflow.
            if (size == 0 || num > SIZE_MAX / size) return 0;
            size_t n = size * num, have = std::min(n, r.size - r.pos);
            if (have) std::memcpy(ptr, r.data + r.pos, have);
            std::memset(static_cast<uint8_t*>(ptr) + have, 0, n - have);
            r.pos += have;
            // Counts only whole items of real data, not the zero padding. With 3 bytes left, a
            // read of 8 one-byte items copies 3, zeroes 5 and returns 3.
            return have / size;
        };
        rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
    static ZeroPaddedReader& Self(SDL_RWops* c) {
        return *static_cast<ZeroPaddedReader*>(c->hidden.unknown.data1);
    }
};

uint32_t BigEndian32(const uint8_t* p) {
    // Each byte is widened to 32 unsigned bits before the shift; as a promoted int, a first byte
    // of 0x80 or more would be shifted into the sign bit. The bytes 0, 0, 1, 0 give 256.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Walks the chunks after the signature (length, type, data, CRC each) up to IEND: every one must lie
// inside the bytes. Returns what is wrong, or "" for a sound chain. Bytes after IEND are never read.
std::string PngChunkError(const uint8_t* bytes, size_t size) {
    // Skips the 8-byte signature. The caller must have made sure that at least that many bytes
    // exist, as PngSize does by asking for 33.
    size_t at = 8;
    while (true) {
        // The subtraction cannot wrap: a chunk is stepped over only after its data and CRC were
        // found to fit, so at never passes size.
        if (size - at < 8)
            return "PNG image " +
                   std::string(at == size ? "ends without its IEND chunk"
                                          : "ends inside a chunk header at byte " + std::to_string(at));
        const uint8_t* type = bytes + at + 4;
        if (!std::all_of(type, type + 4,
                         [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            return "PNG chunk at byte " + std::to_string(at) + " has an invalid type";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        // Held in 64 bits so that adding the 4 CRC bytes below cannot overflow. What is left is
        // counted from the end of the 8-byte chunk header.
        const uint64_t length = BigEndian32(bytes + at), left = size - at - 8;
        if (length > INT32_MAX || length + 4 > left)
            return "PNG chunk '" + name + "' at byte " + std::to_string(at) + " claims " +
                   std::to_string(length) + " bytes, more than the " + std::to_string(left) + " left";
        if (name == "IEND") return "";
        // The 12 is 4 bytes each for length, type and CRC. An IHDR at byte 8 with 13 bytes of data
        // leads to the next chunk at 33.
        at += 12 + size_t(length);
    }
}

}  // namespace

std::optional<Image::Size> Image::PngSize(const void* data, size_t size) {
    // A PNG starts with its signature and a 13-byte IHDR chunk whose first fields are the width and
    // the height, big-endian. Checking that first keeps junk from reaching the decoder, which can
    // spend a long time on a nonsense chunk length.
    static constexpr unsigned char kHeader[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // 33 bytes are the signature (8) plus a complete IHDR chunk (12 + 13). The size is tested
    // first, so memcmp never reads past a shorter input.
    if (size < 33 || std::memcmp(data, kHeader, sizeof kHeader) != 0) return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto word = [bytes](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
               uint32_t{bytes[at + 3]};
    };
    // The sides follow the signature, the chunk length and the chunk type: 8 + 4 + 4 = 16, then 4
    // more for the height. A zero side passes here and is refused by DecodePNG.
    uint32_t width = word(16), height = word(20);
    // The format allows up to 2^31 - 1; anything past that is not a PNG.
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Image> Image::DecodePNG(const void* data, size_t size, std::string* error, int maxSide) {
    std::optional<Size> header = PngSize(data, size);
    if (!header) {
        if (error) *error = "not a PNG image (bad header)";
        return std::nullopt;
    }
    // A caller can lower the limit but not raise it: 20000 still means 8192.
    int limit = std::min(maxSide, kMaxSide);
    if (header->width <= 0 || header->height <= 0 || header->width > limit || header->height > limit) {
        if (error)
            *error = "PNG image of " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                     " refused: each side must be from 1 to " + std::to_string(limit) + " pixels";
        return std::nullopt;
    }
    if (size > size_t{INT32_MAX}) {
        if (error) *error = "PNG image too large";
        return std::nullopt;
    }
    if (std::string chain = PngChunkError(static_cast<const uint8_t*>(data), size); !chain.empty()) {
        if (error) *error = chain;
        return std::nullopt;
    }
    // Lives on the stack through the whole decode, and the stream pointing at it is closed before
    // this function returns.
    ZeroPaddedReader reader{static_cast<const uint8_t*>(data), size};
    SDL_RWops* rw = reader.Open();
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not decoding worked.
    if (rw) SDL_RWclose(rw);
    if (!s) {
        if (error) *error = std::string("cannot decode image: ") + IMG_GetError();
        return std::nullopt;
    }
    auto img = FromSurface(s, error);
    // FromSurface made its own copy and leaves its argument to the caller, so the decoded surface
    // is freed even when the conversion failed.
    SDL_FreeSurface(s);
    return img;
}

std::optional<std::string> Image::EncodePNG(std::string* error) const {
    if (Empty()) {
        if (error) *error = "cannot encode an empty image";
        return std::nullopt;
    }
    SDL_Surface* s = BorrowSurface(*this);
    std::string out;
    SDL_RWops* rw = s ? GrowingStream::Open(&out) : nullptr;
    // The 1 has the encoder close the stream. A missing surface or stream gives -1, so those
    // failures share the error path below.
    int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
    if (s) SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = std::string("cannot encode PNG: ") + SDL_GetError();
        return std::nullopt;
    }
    return out;
}

std::optional<Image> Image::LoadFile(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) *error = path + ": " + IMG_GetError();
        return std::nullopt;
    }
    // Collected separately so that the message can be given the path in front.
    std::string err;
    auto img = FromSurface(s, &err);
    SDL_FreeSurface(s);
    if (!img && error) *error = path + ": " + err;
    return img;
}

bool Image::SavePNG(const std::string& path, std::string* error) const {
    std::string err;
    // The whole PNG is built in memory first, so a failed encode never touches the file.
    auto png = EncodePNG(&err);
    if (!png) {
        if (error) *error = path + ": " + err;
        return false;
    }
    return WriteFileAtomic(path, *png, error);
}

}  // namespace engine
