#pragma once
// The description of a native advert as the SDK sends it: entries separated by ";", each a key and
// a value split at the first ",":  "clickBnText,Go;logo,;img,https://cdn/x.png.short.webp".
// Entries without a "," and entries with an empty key are skipped; a value ending in ".short.webp"
// loses that ending (the SDK's thumbnail suffix); a repeated key takes its last value.
#include <string>
#include <utility>
#include <vector>

namespace ad {

class NativeAdDescription {
public:
    static constexpr const char* kThumbnailSuffix = ".short.webp";

    static NativeAdDescription Parse(const std::string& text);

    // The value of a key, empty when it is not there.
    std::string Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // Entries in the order given, repeated keys once (at the place of their first appearance).
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
    // How many entries were skipped as malformed.
    int skipped() const { return skipped_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    int skipped_ = 0;
};

}  // namespace ad
