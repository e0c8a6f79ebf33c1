/*
 * Turns an advert picture's address or packaged path into a texture in three stages: obtain the
 * bytes, decode them, deliver the result. FetchUrl gets bytes from the installed transport or from
 * MirrorFetch, FetchPackaged from a file, and both then go through Decode and Deliver. The work is
 * done inside the request and only the callback is put off. Each stage reports failure through an
 * error text, which the fetch method logs once before delivering null. The transport and mirror
 * folder are shared settings for the whole process.
 */
#include "game/ad/ImageDownloadHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/data/ContentPaths.h"
#include "engine/render/PictureFormat.h"
#include "engine/render/Texture.h"

namespace ad {

namespace {

struct Settings {
    ImageDownloadHelper::Transport transport;
    // An empty string is a choice of its own, meaning no mirror, which is why unset needs the
    // optional.
    std::optional<std::string> mirror;  // unset: the default folder
};

Settings& S() {
    static Settings settings;
    return settings;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The scheme's length including "://", 0 when the address is not http(s).
size_t WebSchemeLength(const std::string& url) {
    // Eight characters are enough to hold the longer of the two schemes.
    std::string head = Lower(url.substr(0, 8));
    if (head.rfind("https://", 0) == 0) return 8;
    if (head.rfind("http://", 0) == 0) return 7;
    return 0;
}

}  // namespace

bool ImageDownloadHelper::IsWebAddress(const std::string& url) {
    size_t start = WebSchemeLength(url);
    if (start == 0 || url.size() > 4096) return false;
    // The host ends at the first "/", "?" or "#", or at the end of the text. Only this part is
    // searched for "@", so user information before the host is refused while an "@" in the path is
    // accepted.
    size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (host.empty() || host.find('@') != std::string::npos) return false;
    // Refuses spaces, line breaks and other ASCII control characters anywhere in the address;
    // bytes above 0x7f pass.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::string ImageDownloadHelper::PackagedFolder() {
    return engine::ContentPath("StreamingAssets");
}

void ImageDownloadHelper::SetTransport(Transport transport) {
    S().transport = std::move(transport);
}

void ImageDownloadHelper::SetMirrorFolder(std::string folder) {
    S().mirror = std::move(folder);
}

std::string ImageDownloadHelper::MirrorFolder() {
    // A folder that was set wins even when it is empty, and MirrorFetch then reports that there is
    // no network.
    if (S().mirror) return *S().mirror;
#ifdef __ANDROID__
    return {};
#else
    return PackagedFolder() + "/mirror";
#endif
}

std::optional<std::string> ImageDownloadHelper::ReadLimited(const std::string& path, size_t maxBytes,
                                                            std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = path + ": no such file";
        return std::nullopt;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory. A
    // failed size query ends in the same refusal.
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) {
        if (error) *error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that has shrunk since its size was taken fails here, so the result is never padded
    // with zero bytes.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// Maps an address to a file below the mirror folder. Past the scheme, "Cdn:8080/ads/a.png?v=2"
// loses its query, then its port, and becomes "cdn/ads/a.png". The host is lowered but the path
// keeps its case, so mirror folders need lower-case host names. FetchUrl has checked the address
// before, so a scheme is present here.
std::optional<std::string> ImageDownloadHelper::MirrorFetch(const std::string& url, size_t maxBytes,
                                                            std::string* error) {
    std::string folder = MirrorFolder();
    if (folder.empty()) {
        if (error) *error = url + ": no network on this build";
        return std::nullopt;
    }
    // host[:port]/path, without the query and fragment; the port plays no part in the mirror.
    size_t start = WebSchemeLength(url);
    size_t stop = url.find_first_of("?#", start);
    std::string rest = url.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
    size_t slash = rest.find('/');
    std::string host = Lower(rest.substr(0, slash));
    host = host.substr(0, host.find(':'));
    std::string relative = host + "/" + (slash == std::string::npos ? std::string() : rest.substr(slash + 1));
    std::string joinError;
    // The path comes from the address, so it is joined through SafeJoin; a refusal ends the fetch
    // with its reason.
    std::optional<std::string> path = engine::SafeJoin(folder, relative, &joinError);
    if (!path) {
        if (error) *error = url + ": " + joinError;
        return std::nullopt;
    }
    return ReadLimited(*path, maxBytes, error);
}

std::shared_ptr<engine::Texture> ImageDownloadHelper::Decode(const std::string& bytes,
                                                             const std::string& name, std::string* error) {
    // Repeats the byte limit because Decode is public and an installed transport may return more
    // than it was asked for.
    if (bytes.size() > kMaxBytes) {
        if (error) *error = name + ": larger than " + std::to_string(kMaxBytes) + " bytes";
        return nullptr;
    }
    // Adverts come as PNG, JPEG or WebP; the size their header states is checked before decoding.
    const engine::PictureFormat format = engine::SniffPicture(bytes.data(), bytes.size());
    std::optional<engine::Image::Size> size = engine::PictureSize(bytes.data(), bytes.size());
    if (format == engine::PictureFormat::Unknown || !size) {
        if (error) *error = name + ": not a PNG, JPEG or WebP picture";
        return nullptr;
    }
    // Compares the stated size first, so a small file that claims huge dimensions is turned away
    // before its pixels are unpacked. 2048 a side passes and 2049 does not. The same limit goes to
    // the decoder.
    if (size->width <= 0 || size->height <= 0 || size->width > kMaxSide || size->height > kMaxSide) {
        if (error)
            *error = name + ": " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                     " pixels is more than " + std::to_string(kMaxSide) + " a side";
        return nullptr;
    }
    std::string decodeError;
    std::optional<engine::Image> image =
        engine::DecodePicture(bytes.data(), bytes.size(), &decodeError, kMaxSide);
    if (!image) {
        if (error) *error = name + ": " + decodeError;
        return nullptr;
    }
    return engine::Texture::FromImage(std::move(*image), name);
}

void ImageDownloadHelper::Deliver(engine::Object* owner, Done done,
                                  std::shared_ptr<engine::Texture> texture) {
    // Without a callback nothing is scheduled and the texture is released.
    if (!done) return;
    // A zero delay still goes through the timers, so callers can finish their own setup before the
    // result arrives. The realtime clock keeps a paused game from holding it back.
    engine::Invoke(owner, 0, engine::TimeClock::Realtime,
                   [done = std::move(done), texture = std::move(texture)] { done(texture); });
}

void ImageDownloadHelper::FetchUrl(const std::string& url, engine::Object* owner, Done done) {
    std::string error;
    std::shared_ptr<engine::Texture> texture;
    if (!IsWebAddress(url)) {
        error = "'" + url + "' is not an http(s) address";
    } else {
        const Transport& transport = S().transport;
        // The transport runs synchronously, so a slow one blocks the caller until it returns.
        std::optional<std::string> bytes =
            transport ? transport(url, kMaxBytes, &error) : MirrorFetch(url, kMaxBytes, &error);
        if (bytes) texture = Decode(*bytes, url, &error);
    }
    if (!texture) engine::Log::Warning("ImageDownloadHelper: " + error);
    Deliver(owner, std::move(done), std::move(texture));
}

void ImageDownloadHelper::FetchPackaged(const std::string& relativePath, engine::Object* owner, Done done) {
    std::string error;
    std::shared_ptr<engine::Texture> texture;
    // An error from the join, the read or the decoder lands in the same string, since each later
    // step runs only if the one before succeeded.
    std::optional<std::string> path = engine::SafeJoin(PackagedFolder(), relativePath, &error);
    if (path) {
        if (std::optional<std::string> bytes = ReadLimited(*path, kMaxBytes, &error))
            texture = Decode(*bytes, relativePath, &error);
    }
    if (!texture) engine::Log::Warning("ImageDownloadHelper: " + error);
    Deliver(owner, std::move(done), std::move(texture));
}

}  // namespace ad
