#pragma once
// ImageDownloadHelper: fetches advert pictures into textures, refusing what is not safe to take.
//
// Two sources only: addresses the advert SDK hands over, which must be http:// or https://, and
// files of the packaged-assets folder (content/StreamingAssets), named by a relative path that may
// not leave it. Whatever the source, at most kMaxBytes are read, the bytes must be a PNG, JPEG or
// WebP picture whose
// header states at most kMaxSide pixels a side (checked before anything is decoded), and a failure
// of any kind delivers no texture: the caller shows nothing.
//
// Web addresses go through the transport. The desktop build has no network stack; its default
// transport serves https://host/path from the offline mirror folder <mirror>/host/path, so the
// desktop host's native advert descriptions can name pictures that ship with the content. A
// platform with a real network installs its own transport.
//
// Results arrive on a later timer pass of the frame loop (real time), never inside the request, and
// not at all once `owner` is destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Object;
class Texture;
}  // namespace engine

namespace ad {

class ImageDownloadHelper {
public:
    static constexpr size_t kMaxBytes = 2u << 20;  // 2 MiB: an advert picture, not a photo album
    static constexpr int kMaxSide = 2048;

    // Receives the texture, or null when the picture could not be had.
    using Done = std::function<void(std::shared_ptr<engine::Texture>)>;
    // The bytes at a web address (at most maxBytes), or nullopt with *error.
    using Transport = std::function<std::optional<std::string>(const std::string& url, size_t maxBytes,
                                                               std::string* error)>;

    // An http(s) address from the SDK. Any other scheme is refused.
    static void FetchUrl(const std::string& url, engine::Object* owner, Done done);
    // A file of the packaged-assets folder, by a path relative to it.
    static void FetchPackaged(const std::string& relativePath, engine::Object* owner, Done done);

    // "http://..." or "https://..." (scheme in any case) with a host.
    static bool IsWebAddress(const std::string& url);
    // content/StreamingAssets.
    static std::string PackagedFolder();
    // The decoded PNG, or null with *error (too large, not a PNG, broken).
    static std::shared_ptr<engine::Texture> Decode(const std::string& bytes, const std::string& name,
                                                   std::string* error);

    // Replaces the web transport (empty: the offline mirror again).
    static void SetTransport(Transport transport);
    // The offline mirror's folder; default PackagedFolder()/mirror. Empty: web fetches fail.
    static void SetMirrorFolder(std::string folder);
    static std::string MirrorFolder();
    // Reads a regular file of at most maxBytes.
    static std::optional<std::string> ReadLimited(const std::string& path, size_t maxBytes,
                                                  std::string* error);

private:
    static std::optional<std::string> MirrorFetch(const std::string& url, size_t maxBytes,
                                                  std::string* error);
    static void Deliver(engine::Object* owner, Done done, std::shared_ptr<engine::Texture> texture);
};

}  // namespace ad
