/*
 * Renders a dedicated camera into an off-screen texture, encodes the picture as PNG, and stores
 * such bytes either as Base64 text in the settings store or as a file. CaptureFullSceneScreenshot
 * wraps Render and puts the camera back afterwards. The saving and loading methods work on any
 * bytes passed in and need no capture first. Failures come back as an empty optional or false,
 * with the reason logged in most cases.
 */
#include "game/Core/Managers/ScreenshotManager.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Base64.h"
#include "engine/data/ContentPaths.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/SettingsStore.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

using Utils::GameLogger;

TY_REGISTER(ScreenshotManager) {
    type.Base<engine::Behaviour>();
    type.Field("fullSceneCamera", &ScreenshotManager::fullSceneCamera);
    type.Field("screenshotWidth", &ScreenshotManager::screenshotWidth);
    type.Field("screenshotHeight", &ScreenshotManager::screenshotHeight);
}

void ScreenshotManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    // Only whole roots survive a scene change: a manager placed inside the scene's map node
    // becomes a root of its own first.
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ScreenshotManager::Start() {
    // The camera stays off between captures, so it does not draw along with the normal frame;
    // Render switches it on for its one picture.
    if (engine::Camera* camera = fullSceneCamera.Get()) camera->SetEnabled(false);
}

void ScreenshotManager::OnDestroy() {
    // A rejected duplicate is destroyed as well and must leave the handle of the surviving manager
    // alone.
    if (instance.Get() == this) instance.Reset();
}

std::optional<ScreenshotManager::Bytes> ScreenshotManager::CaptureFullSceneScreenshot() {
    engine::Camera* camera = fullSceneCamera.Get();
    if (!camera) {
        GameLogger::Warning("[ScreenshotManager] 专用截图相机未设置，使用普通截图");
        return std::nullopt;
    }
    // The camera's own state comes back whatever happens.
    bool wasEnabled = camera->enabled;
    // Holding a shared pointer keeps the earlier target alive while the camera points at another
    // one.
    std::shared_ptr<engine::RenderTexture> previousTarget = camera->targetTexture;
    std::string error;
    // Render can give up at several points after it has changed the camera. The restore therefore
    // sits here, ahead of the check of the result, and covers each of those exits. Putting the old
    // target back also drops the last reference to the temporary texture.
    std::optional<Bytes> png = Render(*camera, &error);
    camera->targetTexture = std::move(previousTarget);
    camera->SetEnabled(wasEnabled);
    if (!png) {
        GameLogger::Error("[ScreenshotManager] 整个场景截图失败: " + error);
        return std::nullopt;
    }
    GameLogger::Info("[ScreenshotManager] 整个场景截图成功");
    return png;
}

std::optional<ScreenshotManager::Bytes> ScreenshotManager::Render(engine::Camera& camera,
                                                                  std::string* error) {
    // Checked before the camera is touched or a texture is made, so a bad size set in the scene
    // costs nothing but an error text.
    if (screenshotWidth <= 0 || screenshotHeight <= 0) {
        *error = "invalid size " + std::to_string(screenshotWidth) + "x" + std::to_string(screenshotHeight);
        return std::nullopt;
    }
    camera.SetEnabled(true);
    auto target = std::make_shared<engine::RenderTexture>(screenshotWidth, screenshotHeight);
    camera.targetTexture = target;
    if (!camera.Render(*target)) {
        *error = "no graphics device";
        return std::nullopt;
    }
    engine::Image pixels = target->ReadPixels();
    if (pixels.Empty()) {
        *error = "the render target could not be read";
        return std::nullopt;
    }
    // The picture has no transparency: 24-bit RGB, as the map panel shows it.
    std::vector<uint8_t> rgb = pixels.ToRGB24();
    engine::Image opaque = engine::Image::FromRGB24(pixels.width(), pixels.height(), rgb.data());
    std::optional<std::string> encoded = opaque.EncodePNG(error);
    if (!encoded) return std::nullopt;
    return Bytes(encoded->begin(), encoded->end());
}

bool ScreenshotManager::SaveScreenshotToSettingStore(const Bytes& bytes, const std::string& key) {
    if (bytes.empty()) {
        GameLogger::Error("[ScreenshotManager] 截图数据为空");
        return false;
    }
    std::string text = engine::Base64Encode(bytes);
    // The limit applies to the encoded text, not to the PNG. Base64 turns every 3 bytes into 4
    // characters, so a picture of 300,000 bytes needs 400,000.
    if (text.size() > kMaxStoredChars) {
        GameLogger::Warning("[ScreenshotManager] 截图太大，无法保存到SettingStore (Base64大小: " +
                            std::to_string(text.size()) + " 字符, 限制: " + std::to_string(kMaxStoredChars) +
                            ")");
        GameLogger::Warning("[ScreenshotManager] 建议降低截图尺寸或使用更小的压缩质量");
        return false;
    }
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) {
        GameLogger::Error("[ScreenshotManager] SettingStore不可用: " + key);
        return false;
    }
    // Taken now because the text is moved into the store on the next line, and the final log still
    // needs its length.
    size_t length = text.size();
    store->SetString(key, std::move(text));
    std::string error;
    if (!store->Save(&error)) {
        GameLogger::Error("[ScreenshotManager] SettingStore写入失败: " + error);
        return false;
    }
    GameLogger::Info("[ScreenshotManager] 截图已保存到SettingStore: " + key +
                     ", 大小: " + std::to_string(length) + " 字符");
    return true;
}

std::optional<ScreenshotManager::Bytes> ScreenshotManager::LoadScreenshotFromSettingStore(
    const std::string& key) {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    std::string text = store ? store->GetString(key) : std::string();
    // A missing store and an empty value both end here without a log, as having no picture is
    // normal. Text that does not decode is logged as an error below.
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<Bytes> bytes = engine::Base64Decode(text, &error);
    if (!bytes) {
        GameLogger::Error("[ScreenshotManager] 从SettingStore加载截图失败: " + error);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ScreenshotManager::SaveScreenshotToFile(const Bytes& bytes,
                                                                   const std::string& filename) {
    if (bytes.empty()) {
        GameLogger::Error("[ScreenshotManager] 截图数据为空");
        return std::nullopt;
    }
    std::string folder = PersistentDataPath();
    std::string error;
    // Yields no path when the name is refused, with the reason in error. The folder is then not
    // created either.
    std::optional<std::string> path = engine::SafeJoin(folder, filename, &error);
    std::error_code ec;
    // The error code overload reports failure through ec instead of throwing, and a folder that
    // already exists is no error.
    if (path) std::filesystem::create_directories(folder, ec);
    // The tests run left to right, so the write is tried only with an accepted path and an
    // existing folder. The bytes are passed as a view, without a copy.
    if (!path || ec ||
        !engine::WriteFileAtomic(
            *path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        // A set ec means the folder could not be made; otherwise error holds the text from the
        // join or the write.
        GameLogger::Error("[ScreenshotManager] 截图保存失败: " + (ec ? folder + ": " + ec.message() : error));
        return std::nullopt;
    }
    GameLogger::Info("[ScreenshotManager] 截图已保存: " + *path);
    return path;
}

std::string ScreenshotManager::PersistentDataPath() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Files go beside the settings file: for "/data/game/settings.json" the folder is
    // "/data/game". A store without a file path, or no store, leads to the default folder.
    if (store && !store->FilePath().empty())
        return std::filesystem::path(store->FilePath()).parent_path().string();
    return engine::SettingsStore::DefaultFolder();
}

}  // namespace Core::Managers
