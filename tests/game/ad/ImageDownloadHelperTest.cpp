// Advert pictures: http(s) addresses or packaged files only, a byte and a pixel limit checked before
// decoding, results delivered later and only to a living owner.
#include "game/ad/ImageDownloadHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "tests/game/GameTestSupport.h"

namespace {

using ad::ImageDownloadHelper;

// A plain opaque red picture. The tests look at its size and not at its colour, so width and
// height are all they choose.
std::string Png(int w, int h) {
    return *engine::Image(w, h, {255, 0, 0, 255}).EncodePNG();
}

// Binary mode keeps the bytes unchanged on every platform. The stream is a temporary that closes
// at the end of the statement, so the file is complete before a fetch reads it.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class ImageDownloadHelperTest : public game_test::GameTest {
protected:
    void SetUp() override {
        // The mirror lies inside the test's own store folder, so what a test writes there stays
        // apart from the packaged files.
        mirror = std::filesystem::path(store.folder) / "mirror";
        ImageDownloadHelper::SetMirrorFolder(mirror.string());
    }
    void TearDown() override {
        // The mirror folder is a static setting, so it goes back to the packaged one for whatever
        // runs next in this process.
        ImageDownloadHelper::SetMirrorFolder(ImageDownloadHelper::PackagedFolder() + "/mirror");
    }
    // The texture a fetch delivers after a frame, and whether anything was delivered at all.
    std::shared_ptr<engine::Texture> FetchUrl(const std::string& url) {
        // Cleared on each call, because one test may fetch several times.
        delivered = false;
        std::shared_ptr<engine::Texture> got;
        ImageDownloadHelper::FetchUrl(url, nullptr, [&](std::shared_ptr<engine::Texture> t) {
            delivered = true;
            got = std::move(t);
        });
        // Callers may rely on the callback never running inside the request, even when the address
        // is refused straight away.
        EXPECT_FALSE(delivered) << "delivered inside the request";
        rt.Tick(0.02);
        // A refusal is delivered too, as an empty texture. The callback must therefore run in both
        // cases, and callers tell them apart by the result.
        EXPECT_TRUE(delivered);
        return got;
    }

    std::filesystem::path mirror;
    bool delivered = false;
};

// The scheme may be in either case, but a host must follow it. A user name before the host, a
// space or a line break makes the address invalid, and so does a missing scheme.
TEST_F(ImageDownloadHelperTest, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://cdn.example/a.png", true},
        {"HTTP://cdn.example/a.png", true},
        {"http://cdn.example", true},
        {"http://", false},
        {"https:///a.png", false},
        {"file:///etc/passwd", false},
        {"ftp://cdn/a.png", false},
        {"content://media/1", false},
        {"javascript:alert(1)", false},
        {"data:image/png;base64,AAAA", false},
        {"//cdn.example/a.png", false},
        {"/sdcard/a.png", false},
        {"https://user@evil.example/a.png", false},
        {"https://cdn.example/a b.png", false},
        {"https://cdn.example/a\n.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageDownloadHelper::IsWebAddress(c.url), c.web) << c.url;
}

TEST_F(ImageDownloadHelperTest, DecodingChecksTheSizeBeforeAnythingIsDecoded) {
    // Decode returns an empty pointer on failure and puts the reason in this string, which the
    // checks below read.
    std::string error;
    auto ok = ImageDownloadHelper::Decode(Png(40, 20), "ok", &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->width(), 40);

    std::string huge = Png(8, 8);
    // A PNG starts with 8 signature bytes, then the IHDR length and name of 4 bytes each, so the
    // width is at bytes 16 to 19, high byte first: 0x1388 is 5000. Only the header changes; the
    // picture data is still 8 x 8, so the size in the message must come from the header.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = char(0x88);  // IHDR width 5000
    EXPECT_FALSE(ImageDownloadHelper::Decode(huge, "huge", &error));
    EXPECT_NE(error.find("5000 x 8 pixels"), std::string::npos) << error;

    EXPECT_FALSE(ImageDownloadHelper::Decode("GIF89a not a png at all....", "gif", &error));
    EXPECT_NE(error.find("not a PNG"), std::string::npos);
    // The picture itself is valid and tiny; the zeros after it alone push the total over
    // kMaxBytes.
    std::string long_ = Png(2, 2) + std::string(ImageDownloadHelper::kMaxBytes, '\0');
    EXPECT_FALSE(ImageDownloadHelper::Decode(long_, "long", &error));
    std::string broken = Png(4, 4);
    // The signature and the IHDR chunk take 33 bytes, so 40 keep the size readable and cut the
    // picture data. The size check passes and the decoder has to report the failure.
    broken.resize(40);
    EXPECT_FALSE(ImageDownloadHelper::Decode(broken, "broken", &error));
}

std::string ReadFixture(const std::string& name) {
    // The path is relative, so the tests must run from the project's root folder. A file that
    // cannot be opened gives an empty string, which the caller has to check.
    std::ifstream in("tests/game/ad/pictures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Advert pictures on a phone are as often JPEG or WebP as PNG. Both fixtures are a 24 x 16 picture,
// red-orange on the left half and blue on the right (the WebP lossless, the JPEG at quality 95).
// A header that claims more than the limit is refused before decoding, as for PNG.
TEST_F(ImageDownloadHelperTest, JpegAndWebPPicturesDecodeUnderTheSameLimits) {
    struct Case {
        const char* file;
        size_t widthAt;  // where the header keeps the width, to make a huge one
        std::string hugeWidth;
    };
    const Case cases[] = {
        {"advert.jpg", 0, ""},
        {"advert.webp", 21, std::string("\xff\x3f", 2)},  // lossless: 14 bits of width - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadFixture(c.file);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        auto texture = ImageDownloadHelper::Decode(bytes, c.file, &error);
        ASSERT_TRUE(texture) << error;
        EXPECT_EQ(texture->width(), 24);
        EXPECT_EQ(texture->height(), 16);
        std::string huge = bytes;
        if (c.hugeWidth.empty()) {  // JPEG: the start-of-frame segment's width
            // After the two marker bytes come the length (2), the precision (1) and the height
            // (2), so the width starts at offset 7, high byte first.
            size_t sof = huge.find("\xff\xc0");
            ASSERT_NE(sof, std::string::npos);
            huge[sof + 7] = char(0x13), huge[sof + 8] = char(0x88);  // 5000
        } else {
            // The two bytes set all 14 width bits: 16383 + 1 = 16384. They also clear the low two
            // bits of the height, which shares the second byte: 15 becomes 12, a height of 13. The
            // width alone is thus over the limit.
            huge.replace(c.widthAt, c.hugeWidth.size(), c.hugeWidth);
        }
        EXPECT_FALSE(ImageDownloadHelper::Decode(huge, "huge", &error));
        EXPECT_NE(error.find("pixels is more than 2048 a side"), std::string::npos) << error;
        std::string cut = bytes.substr(0, 12);  // the size is not in it
        EXPECT_FALSE(ImageDownloadHelper::Decode(cut, "cut", &error));
    }
}

// The file is looked up by host and path below the mirror folder. The host is put in lower case,
// and port, query and fragment are dropped, so the first address finds cdn.example/ads/p.png.
TEST_F(ImageDownloadHelperTest, WebAddressesAreServedFromTheMirrorOrNotAtAll) {
    Write(mirror / "cdn.example" / "ads" / "p.png", Png(30, 10));
    // One byte over the limit, so the file exists and is refused for its size alone.
    Write(mirror / "cdn.example" / "big.png", std::string(ImageDownloadHelper::kMaxBytes + 1, 'x'));
    Write(std::filesystem::path(store.folder) / "secret.png", Png(2, 2));

    auto t = FetchUrl("https://CDN.example:443/ads/p.png?size=small#top");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 30);
    // The reasons differ, such as a missing file, a file too big, another scheme or a folder in
    // place of a file, but the caller gets an empty texture each time.
    for (const char* refused : {"https://cdn.example/ads/missing.png", "https://cdn.example/big.png",
                                "https://cdn.example/../secret.png",
                                "file://"
                                "/etc/hostname",
                                "https://cdn.example/ads"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(FetchUrl(refused));
    }
    // With no mirror folder set, the address that worked above gives nothing, so there is no
    // fallback to the network.
    ImageDownloadHelper::SetMirrorFolder("");
    EXPECT_FALSE(FetchUrl("https://cdn.example/ads/p.png"));
}

TEST_F(ImageDownloadHelperTest, PackagedFilesStayInTheirFolder) {
    std::shared_ptr<engine::Texture> got;
    int calls = 0;
    // Each delivery overwrites got. After the first success it holds a texture, so a later empty
    // value proves that the refusal was really delivered.
    auto keep = [&](std::shared_ptr<engine::Texture> t) {
        ++calls;
        got = std::move(t);
    };
    ImageDownloadHelper::FetchPackaged("native_btn.png", nullptr, keep);
    rt.Tick(0.02);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 160);
    // The third name starts in a real subfolder and climbs out afterwards, so looking only at how
    // a name begins would not be enough.
    for (const char* refused : {"../data/language.json", "/etc/hostname", "mirror/../../ITEM_IDS.md"}) {
        ImageDownloadHelper::FetchPackaged(refused, nullptr, keep);
        rt.Tick(0.02);
        EXPECT_FALSE(got) << refused;
    }
    // One picture and three refusals, each delivered exactly once.
    EXPECT_EQ(calls, 4);
}

TEST_F(ImageDownloadHelperTest, NothingIsDeliveredToADestroyedOwner) {
    // The file is there and small enough, so only the owner's end can explain why nothing is
    // delivered.
    Write(mirror / "cdn.example" / "p.png", Png(4, 4));
    engine::GameObject* owner = engine::GameObject::Create("advert");
    bool called = false;
    ImageDownloadHelper::FetchUrl("https://cdn.example/p.png", owner, [&](auto) { called = true; });
    // Destroyed after the request and before the frame that would deliver, which is when a
    // callback could still reach an object that no longer exists.
    engine::Object::DestroyImmediate(owner);
    rt.Tick(0.02);
    EXPECT_FALSE(called);
}

}  // namespace
