// Scene pictures through the dedicated camera, kept in the store as Base64 within its limit, and
// how a map save treats its picture.
#include "game/Core/Managers/ScreenshotManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/data/Base64.h"
#include "engine/data/ContentPaths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "tests/game/Core/Managers/MapTestWorld.h"

using Core::Data::MapDataID;
using Core::Managers::MapManager;
using Core::Managers::ScreenshotManager;
using engine::Color32;
using game_test::ErrorLine;
using game_test::WarningLine;

namespace {

// Renders scenes on a headless device and follows the resulting PNG bytes into the store, into a
// file and through a map save. The fixture adds a graphics device and a screenshot manager with
// its own camera to the map test world, then clears the log so that the tests can count exact
// messages. The capture tests decode the PNG and look at single pixels, while the storage tests
// use made-up bytes, since only their length matters there. The last two tests let the map manager
// drive the screenshot manager and then inspect the store.
const Color32 kRed{220, 40, 40, 255};

class ScreenshotManagerTest : public map_test::MapWorldTest {
protected:
    void SetUp() override {
        MapWorldTest::SetUp();
        std::string error;
        // The device is 320 x 180 while the pictures are expected at 1920 x 1080, so their size
        // cannot come from the device.
        device = engine::GraphicsDevice::CreateHeadless(320, 180, &error);
        ASSERT_TRUE(device) << error;
        auto* go = engine::GameObject::Create("ScreenshotManager");
        shots = go->AddComponent<ScreenshotManager>();
        camera =
            engine::GameObject::Create("FullSceneCamera", go->transform())->AddComponent<engine::Camera>();
        // The orthographic size is half the view's height: 2 x 5.4 units x 100 pixels gives 1080.
        camera->orthographicSize = 5.4f;  // 1920 x 1080 pixels at 100 per unit
        shots->fullSceneCamera = camera;
        // One frame lets the manager start, after which its camera is expected to be off; what was
        // logged on the way is dropped.
        rt.Tick(0.02);
        log.Clear();
    }
    // A sprite of `image` at the origin.
    static void Show(engine::Image image) {
        auto* sr = engine::GameObject::Create("Picture")->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::Sprite::FromTexture(engine::Texture::FromImage(std::move(image))));
    }
    // Random pixels over the whole view: a PNG that does not compress.
    static void ShowNoise() {
        engine::Image noise(1920, 1080);
        engine::Random::InitState(7);
        for (uint8_t& byte : noise.bytes()) byte = static_cast<uint8_t>(engine::Random::NextU32());
        // Every fourth byte, from index 3 on, is alpha. Setting it to 255 keeps the noise opaque,
        // so the random colours reach the picture in full.
        for (size_t i = 3; i < noise.bytes().size(); i += 4) noise.bytes()[i] = 255;
        Show(std::move(noise));
    }

    std::unique_ptr<engine::GraphicsDevice> device;
    ScreenshotManager* shots = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenshotManagerTest, CapturesTheWholeSceneAsAnOpaquePng) {
    EXPECT_FALSE(camera->enabled);  // kept off outside captures
    Show(engine::Image(200, 200, kRed));
    auto png = shots->CaptureFullSceneScreenshot();
    ASSERT_TRUE(png);
    auto image = engine::Image::DecodePNG(png->data(), png->size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1920);
    EXPECT_EQ(image->height(), 1080);
    // The red square covers 200 x 200 pixels around the middle, so (960, 540) lies on it. The
    // pixel at (10, 10) is bare background, which must be opaque as well.
    EXPECT_EQ(image->GetPixel(960, 540), kRed);
    EXPECT_EQ(image->GetPixel(10, 10).a, 255);
    EXPECT_FALSE(camera->enabled);
    EXPECT_EQ(camera->targetTexture, nullptr);
}

TEST_F(ScreenshotManagerTest, WithoutItsCameraOrADeviceThereIsNoPicture) {
    device.reset();
    EXPECT_FALSE(shots->CaptureFullSceneScreenshot());
    EXPECT_EQ(log.Count(ErrorLine("[ScreenshotManager] 整个场景截图失败: no graphics device")), 1u);
    EXPECT_FALSE(camera->enabled);
    shots->fullSceneCamera.Reset();
    // The device is still gone here, yet the message expected is the one about the camera.
    EXPECT_FALSE(shots->CaptureFullSceneScreenshot());
    EXPECT_EQ(log.Count(WarningLine("[ScreenshotManager] 专用截图相机未设置，使用普通截图")), 1u);
}

// 1,500,000 bytes make exactly 2,000,000 Base64 characters: the largest picture the store keeps.
TEST_F(ScreenshotManagerTest, TheStoreKeepsPicturesUpToTheLimit) {
    struct Case {
        size_t bytes;
        bool stored;
    };
    // Base64 turns each started group of 3 bytes into 4 characters. 1,500,000 bytes are 500,000
    // groups; one byte more starts another group and gives 2,000,004 characters, just past the
    // limit.
    for (Case c : {Case{1, true}, Case{1500000, true}, Case{1500001, false}, Case{3000000, false}}) {
        SCOPED_TRACE(c.bytes);
        store->SetString("Shot", "old");
        // The old value is flushed first, so unsaved changes seen later can come only from the
        // call under test. Clearing the log per case keeps the expected counts at one.
        ASSERT_TRUE(store->Save());
        log.Clear();
        ScreenshotManager::Bytes bytes(c.bytes, 0x5a);
        EXPECT_EQ(shots->SaveScreenshotToSettingStore(bytes, "Shot"), c.stored);
        EXPECT_FALSE(store->HasUnsavedChanges());
        if (c.stored) {
            EXPECT_EQ(shots->LoadScreenshotFromSettingStore("Shot"), bytes);
            continue;
        }
        EXPECT_EQ(store->GetString("Shot"), "old");
        std::string size = std::to_string(engine::Base64Encode(bytes).size());
        EXPECT_EQ(log.Count(WarningLine("[ScreenshotManager] 截图太大，无法保存到SettingStore (Base64大小: " +
                                        size + " 字符, 限制: 2000000)")),
                  1u);
        EXPECT_EQ(log.Count(WarningLine("[ScreenshotManager] 建议降低截图尺寸或使用更小的压缩质量")), 1u);
    }
    EXPECT_FALSE(shots->SaveScreenshotToSettingStore({}, "Shot"));
    EXPECT_EQ(log.Count(ErrorLine("[ScreenshotManager] 截图数据为空")), 1u);
}

TEST_F(ScreenshotManagerTest, StoredTextThatIsNotBase64GivesNoPicture) {
    EXPECT_FALSE(shots->LoadScreenshotFromSettingStore("Missing"));
    store->SetString("Shot", "not base64!");
    EXPECT_FALSE(shots->LoadScreenshotFromSettingStore("Shot"));
    EXPECT_TRUE(log.ContainsSubstring("[ScreenshotManager] 从SettingStore加载截图失败: "));
}

TEST_F(ScreenshotManagerTest, APictureFileGoesToThePlayersFolder) {
    ScreenshotManager::Bytes bytes{1, 2, 3};
    auto path = shots->SaveScreenshotToFile(bytes, "shot.png");
    ASSERT_TRUE(path);
    EXPECT_EQ(std::filesystem::path(*path).parent_path(), std::filesystem::path(store.folder));
    EXPECT_EQ(engine::ReadTextFile(*path), std::string("\x01\x02\x03"));
    // A name that climbs out of the folder is refused, and so is an empty picture.
    EXPECT_FALSE(shots->SaveScreenshotToFile(bytes, "../outside.png"));
    EXPECT_FALSE(shots->SaveScreenshotToFile({}, "empty.png"));
}

TEST_F(ScreenshotManagerTest, AMapSaveStoresItsPicture) {
    MapManager* manager = MakeManager();
    rt.Tick(0.02);
    manager->SaveCurrentMap();
    auto png = shots->LoadScreenshotFromSettingStore("MapScreenshot_Default");
    ASSERT_TRUE(png);
    auto image = engine::Image::DecodePNG(png->data(), png->size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1920);
}

// A picture too large for the store is refused; the previous save's picture must not stay beside
// the new save, while the save itself is kept.
TEST_F(ScreenshotManagerTest, APictureTooLargeLeavesNoOldPictureBesideTheNewSave) {
    MapManager* manager = MakeManager();
    rt.Tick(0.02);
    manager->SaveCurrentMap();
    ASSERT_TRUE(store->HasKey("MapScreenshot_Default"));
    // The first save had to succeed so that there is an old picture to lose. The noise then gives
    // about 1920 x 1080 x 3 = 6.2 million bytes that hardly compress, far above the 1,500,000 that
    // fit.
    ShowNoise();
    PlaceProp(map_test::kCrate, 0, 0);
    // Taken after the crate is placed and before the save, so it matches the new save and not the
    // first one.
    std::string world = WorldText();
    log.Clear();
    manager->SaveCurrentMap();
    EXPECT_EQ(store->GetString("MapSave_Default"), world);
    EXPECT_FALSE(store->HasKey("MapScreenshot_Default"));
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(log.Count(WarningLine("[ScreenshotManager] 建议降低截图尺寸或使用更小的压缩质量")), 1u);
    EXPECT_EQ(
        log.Count(WarningLine("[MapManager] 截图保存失败，截图尺寸可能过大，超过SettingStore限制(2MB)")), 1u);
}

}  // namespace
