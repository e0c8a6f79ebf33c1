// The native advert description "k,v;k,v": split at the first ",", malformed entries skipped, the
// thumbnail suffix stripped.
#include "game/ad/NativeAdDescription.h"

#include <gtest/gtest.h>

namespace {

using ad::NativeAdDescription;
using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(NativeAdDescriptionTest, ParsesEntriesAndSkipsMalformedOnes) {
    struct Case {
        const char* text;
        Entries entries;
        int skipped;
    };
    const Case cases[] = {
        {"clickBnText,Go;logo,;img,https://cdn.example/p.png.short.webp",
         {{"clickBnText", "Go"}, {"logo", ""}, {"img", "https://cdn.example/p.png"}},
         0},
        {"", {}, 0},
        {"open", {}, 1},                                         // no ",": skipped, nothing read past it
        {"open;clickBnText,Go", {{"clickBnText", "Go"}}, 1},     // the rest still reads
        {",value;img,a.png", {{"img", "a.png"}}, 1},             // empty key
        {"title,Hello, world", {{"title", "Hello, world"}}, 0},  // split at the first ","
        {"a,1;;a,2;", {{"a", "2"}}, 0},                          // empty entries; the last value wins
        {"icon,x.short.webp.png", {{"icon", "x.short.webp.png"}}, 0},  // only a trailing suffix goes
        {"img,.short.webp", {{"img", ""}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NativeAdDescription d = NativeAdDescription::Parse(c.text);
        EXPECT_EQ(d.entries(), c.entries);
        EXPECT_EQ(d.skipped(), c.skipped);
    }
}

TEST(NativeAdDescriptionTest, AMissingKeyReadsEmpty) {
    NativeAdDescription d = NativeAdDescription::Parse("clickBnText,Go");
    EXPECT_EQ(d.Get("clickBnText"), "Go");
    EXPECT_EQ(d.Get("img"), "");
    EXPECT_FALSE(d.Has("img"));
}

}  // namespace
