// Images: pixel addressing from the bottom row, RGB24, PNG round trips through real files and
// memory, and clear errors for broken input.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ty-render-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

Image Pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixel(x, y, {uint8_t(x * 7), uint8_t(y * 13), uint8_t((x + y) * 3), uint8_t(255 - x)});
    return img;
}

TEST(Image, CountsRowsFromTheBottomAndStoresTopRowFirst) {
    Image img(3, 2);
    img.SetPixel(0, 0, kRed);   // bottom-left
    img.SetPixel(2, 1, kBlue);  // top-right
    EXPECT_EQ(img.GetPixel(0, 0), kRed);
    EXPECT_EQ(img.GetPixel(5, 5), Color32{});
    const auto& b = img.bytes();
    EXPECT_EQ(b[(1 * 3 + 0) * 4 + 0], 255);  // bottom row is stored second
    EXPECT_EQ(b[(0 * 3 + 2) * 4 + 2], 255);  // top row first
    std::vector<uint8_t> rgb = img.ToRGB24();
    ASSERT_EQ(rgb.size(), 18u);
    EXPECT_EQ(Image::FromRGB24(3, 2, rgb.data()).GetPixel(2, 1), kBlue);
}

TEST(Image, PngRoundTripsThroughMemoryAndFiles) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    Image img = Pattern(37, 21);  // odd sizes and varying alpha
    std::string err;
    auto png = img.EncodePNG(&err);
    ASSERT_TRUE(png) << err;
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto back = Image::DecodePNG(png->data(), png->size(), &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(*back, img);

    const std::string file = tmp.path + "/pattern.png";
    ASSERT_TRUE(img.SavePNG(file, &err)) << err;
    auto loaded = Image::LoadFile(file, &err);
    ASSERT_TRUE(loaded) << err;
    EXPECT_EQ(*loaded, img);
    auto tex = Texture::LoadFile(file, &err);
    ASSERT_TRUE(tex) << err;
    EXPECT_EQ(tex->width(), 37);
}

TEST(Image, BrokenInputGivesErrorsThatNameIt) {
    TempFolder tmp;
    std::string err;
    const char junk[] = "\x89PNG\r\n\x1a\nnot really";
    EXPECT_FALSE(Image::DecodePNG(junk, sizeof junk, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(Image::LoadFile(tmp.path + "/absent.png", &err));
    EXPECT_NE(err.find("absent.png"), std::string::npos) << err;
    EXPECT_FALSE(Texture::LoadBytes(junk, sizeof junk, "download.png", &err));
    EXPECT_NE(err.find("download.png"), std::string::npos) << err;
    EXPECT_FALSE(Image().EncodePNG(&err));
    EXPECT_FALSE(Pattern(2, 2).SavePNG(tmp.path + "/no/such/folder/x.png", &err));
    EXPECT_NE(err.find("x.png"), std::string::npos) << err;
}

// A picture's size comes from its header and is checked before any pixel is decoded: a small file
// that claims 30000 x 30000 pixels (3.6 GB of them) is refused, as is one past the caller's limit.
TEST(Image, APictureLargerThanAllowedIsRefusedFromItsHeader) {
    auto png = Pattern(64, 32).EncodePNG();
    ASSERT_TRUE(png);
    auto withSize = [&](uint32_t width, uint32_t height) {
        std::string bytes = *png;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
            bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
        }
        return bytes;
    };
    struct Case {
        std::string bytes;
        int maxSide;
        const char* error;  // "" when the picture must decode
    };
    const Case cases[] = {
        {*png, 64, ""},
        {*png, 63, "PNG image of 64x32 refused: each side must be from 1 to 63 pixels"},
        {withSize(30000, 30000), Image::kMaxSide,
         "PNG image of 30000x30000 refused: each side must be from 1 to 8192 pixels"},
        {withSize(64, 30000), 100000,
         "PNG image of 64x30000 refused: each side must be from 1 to 8192 pixels"},
        {withSize(0, 32), 64, "PNG image of 0x32 refused"},
        {withSize(0x80000000u, 1), 64, "not a PNG image (bad header)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string err;
        auto image = Image::DecodePNG(c.bytes.data(), c.bytes.size(), &err, c.maxSide);
        auto texture =
            Texture::LoadBytes(c.bytes.data(), c.bytes.size(), "MyWorldScreenshot", nullptr, c.maxSide);
        EXPECT_EQ(image.has_value(), *c.error == '\0') << err;
        EXPECT_EQ(texture != nullptr, *c.error == '\0');
        if (*c.error) {
            EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
        }
    }
    auto size = Image::PngSize(png->data(), png->size());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 64);
    EXPECT_EQ(size->height, 32);
}

// A PNG is a signature and a chain of chunks (length, type, data, CRC) ending with IEND. A chain cut
// short or with a length past the end of the bytes is refused before decoding: the decoder reads
// such a file past its end, and one with an ancillary chunk running past it (the first case, the
// shape a fuzzer found) used to be read over and over without end.
TEST(Image, APngWhoseChunksRunPastItsEndIsRefused) {
    const std::string png = *Pattern(16, 8).EncodePNG();
    const size_t afterHeader = 8 + 12 + 13;  // signature, then the IHDR chunk
    const size_t iend = png.size() - 12;
    ASSERT_EQ(png.substr(iend + 4, 4), "IEND");
    auto chunk = [](uint32_t length, const std::string& type, const std::string& data) {
        std::string out;
        for (int i = 0; i < 4; ++i) out += static_cast<char>(length >> (24 - 8 * i));
        return out + type + data;
    };
    struct Case {
        std::string bytes;
        const char* error;  // "" when the picture must decode
    };
    const Case cases[] = {
        {png, ""},
        {png + "bytes after the end are never read", ""},
        {png.substr(0, afterHeader) + chunk(228, "tRNS", "IDATx\xda\xed") + png.substr(afterHeader, 60),
         "PNG chunk 'tRNS' at byte 33 claims 228 bytes"},
        {png.substr(0, afterHeader) + chunk(0x80000000u, "tEXt", "x") + png.substr(afterHeader),
         "PNG chunk 'tEXt' at byte 33 claims 2147483648 bytes"},
        {png.substr(0, iend), "PNG image ends without its IEND chunk"},
        {png.substr(0, iend - 7), "PNG chunk 'IDAT' at byte"},
        {png.substr(0, afterHeader + 5), "PNG image ends inside a chunk header at byte 33"},
        {png.substr(0, afterHeader) + chunk(0, "ID\x01T", std::string(4, '\0')) + png.substr(afterHeader),
         "PNG chunk at byte 33 has an invalid type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string err;
        auto image = Image::DecodePNG(c.bytes.data(), c.bytes.size(), &err);
        EXPECT_EQ(image.has_value(), *c.error == '\0') << err;
        if (image) {
            EXPECT_EQ(*image, Pattern(16, 8));
        }
        if (*c.error) {
            EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
        }
    }
}

using CaptureTest = RenderFixture;

TEST_F(CaptureTest, RenderTargetToPngFileAndBackIntoATexture) {
    TempFolder tmp;
    Place("red", Solid(kRed), {-1, 0});
    Place("blue", Solid(kBlue), {1, 0});
    RenderTexture target(64, 48);
    ASSERT_TRUE(camera->Render(target));
    Image shot = target.ReadPixels();
    const std::string file = tmp.path + "/shot.png";
    std::string err;
    ASSERT_TRUE(shot.SavePNG(file, &err)) << err;
    auto loaded = Image::LoadFile(file, &err);
    ASSERT_TRUE(loaded) << err;
    EXPECT_EQ(*loaded, shot);
    CameraView view = camera->ViewFor(64, 48);
    Vector2 r = view.WorldToPixel({-1, 0}), b = view.WorldToPixel({1, 0});
    EXPECT_TRUE(Near(loaded->GetPixel(int(r.x), int(r.y)), kRed));
    EXPECT_TRUE(Near(loaded->GetPixel(int(b.x), int(b.y)), kBlue));

    // The picture drawn back as a sprite fills the screen the same way.
    Object::DestroyImmediate(GameObject::Find("red"));
    Object::DestroyImmediate(GameObject::Find("blue"));
    auto tex = Texture::FromImage(*loaded);
    tex->filterMode = FilterMode::Point;                                    // exact pixels when blown up
    auto sprite = Sprite::Create(tex, {0, 0, 64, 48}, {0.5f, 0.5f}, 4.8f);  // 13.3 x 10 units
    Place("shot", sprite);
    Image again = Frame();
    EXPECT_TRUE(Near(At(again, {-1, 0}), kRed));
    EXPECT_TRUE(Near(At(again, {1, 0}), kBlue));
}

}  // namespace
}  // namespace engine::test
