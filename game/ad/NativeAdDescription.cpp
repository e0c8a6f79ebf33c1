/*
 * Splits an advert description into an ordered list of key and value pairs that is searched
 * linearly.
 */
#include "game/ad/NativeAdDescription.h"

#include <algorithm>
#include <cstring>

namespace ad {

NativeAdDescription NativeAdDescription::Parse(const std::string& text) {
    NativeAdDescription d;
    size_t start = 0;
    // Using <= lets the last entry end at the text's end; start then becomes size + 1 and stops
    // the loop. Empty text yields one empty entry, which is passed over.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) continue;  // "a;;b" and a trailing ";"
        size_t comma = entry.find(',');
        // "logo," is kept with an empty value, so Has finds it while Get returns the same as for a
        // missing key. Later commas stay in the value.
        if (comma == std::string::npos || comma == 0) {
            ++d.skipped_;
            continue;
        }
        std::string key = entry.substr(0, comma);
        std::string value = entry.substr(comma + 1);
        const size_t n = std::strlen(kThumbnailSuffix);
        if (value.size() >= n && value.compare(value.size() - n, n, kThumbnailSuffix) == 0)
            value.resize(value.size() - n);
        auto it =
            std::find_if(d.entries_.begin(), d.entries_.end(), [&](const auto& e) { return e.first == key; });
        if (it != d.entries_.end())
            it->second = std::move(value);
        else
            d.entries_.emplace_back(std::move(key), std::move(value));
    }
    return d;
}

std::string NativeAdDescription::Get(const std::string& key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return v;
    return {};
}

bool NativeAdDescription::Has(const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
}

}  // namespace ad
