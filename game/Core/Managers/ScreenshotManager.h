#pragma once
// Pictures of the whole scene for map saves: a dedicated camera (kept disabled except while it
// captures) renders into an offscreen target, the pixels become a PNG, and PNGs are kept in the
// settings store as Base64 text of at most kMaxStoredChars characters. Survives scene changes; one
// instance.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Core::Managers {

class ScreenshotManager : public engine::Behaviour {
    TY_TYPE(ScreenshotManager)
public:
    using Bytes = std::vector<uint8_t>;

    // The store keeps values far larger; this bounds what one picture may take of it.
    static constexpr size_t kMaxStoredChars = 2000000;

    static ScreenshotManager* Instance() { return instance.Get(); }

    engine::Ref<engine::Camera> fullSceneCamera;
    int screenshotWidth = 1920;
    int screenshotHeight = 1080;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // PNG bytes (24-bit RGB) of what fullSceneCamera sees, or nullopt (logged).
    std::optional<Bytes> CaptureFullSceneScreenshot();
    // Stores the picture as Base64 under `key` and flushes; false (logged) for no bytes or a text
    // over the limit, which leaves whatever the key held.
    bool SaveScreenshotToSettingStore(const Bytes& bytes, const std::string& key);
    // The bytes stored under `key`; nullopt when there are none or they do not decode (logged).
    std::optional<Bytes> LoadScreenshotFromSettingStore(const std::string& key);
    // Writes the bytes to `filename` in the persistent data folder; the file's path, or nullopt.
    std::optional<std::string> SaveScreenshotToFile(const Bytes& bytes, const std::string& filename);

    // The widest or tallest stored picture the game reads back: twice the side of the pictures
    // it takes, so a tampered picture claiming a huge size is refused before it is decoded.
    int LargestPictureSide() const { return 2 * std::max(screenshotWidth, screenshotHeight); }

    // The folder player files go in: the settings store's folder, else the default one.
    static std::string PersistentDataPath();

private:
    std::optional<Bytes> Render(engine::Camera& camera, std::string* error);

    static inline engine::Ref<ScreenshotManager> instance;
};

}  // namespace Core::Managers
