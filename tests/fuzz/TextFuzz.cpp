// The JSON reader and the texts read through it: weapon and formula tables, the language table,
// the native advert's description, and Base64.
#include <string>
#include <string_view>

#include "engine/data/Base64.h"
#include "engine/data/Json.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Data/WeaponDataManager.h"
#include "game/Localization/LanguageConfig.h"
#include "game/ad/NativeAdDescription.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

// Both readers agree; a document read writes out to a text that reads back the same; an excerpt
// stays short whatever the value.
int fuzz::JsonText(const uint8_t* data, size_t size) {
    std::string error, orderedError;
    auto plain = engine::ParseJson(Text(data, size), "fuzz", &error);
    auto ordered = engine::ParseOrderedJson(Text(data, size), "fuzz", &orderedError);
    if (plain.has_value() != ordered.has_value()) __builtin_trap();
    if (!plain) {
        if (error.empty() || error != orderedError) __builtin_trap();
        return 0;
    }
    if (engine::JsonExcerpt(*plain).size() > 40 + 3) __builtin_trap();
    std::string written = engine::DumpCompact(*ordered);
    auto again = engine::ParseOrderedJson(written, "fuzz-again", &error);
    if (!again || engine::DumpCompact(*again) != written) __builtin_trap();
    return 0;
}

int fuzz::WeaponData(const uint8_t* data, size_t size) {
    bool ok = Core::Data::WeaponDataManager::LoadWeaponData(Text(data, size), "fuzz");
    if (!ok && !Core::Data::WeaponDataManager::WeaponDataMap().empty()) __builtin_trap();  // refused: empty
    return 0;
}

int fuzz::FormulaData(const uint8_t* data, size_t size) {
    auto& formulas = Core::Data::FusionFormulaDataManager::Instance();
    bool ok = formulas.LoadFusionFormulaData(Text(data, size), "fuzz");
    if (!ok && formulas.GetTotalCount() != 0) __builtin_trap();
    return 0;
}

int fuzz::LanguageTable(const uint8_t* data, size_t size) {
    std::vector<Localization::LanguageConfig::Row> rows;
    std::string error;
    if (!Localization::LanguageConfig::Parse(std::string(Text(data, size)), "fuzz", &rows, &error) &&
        error.empty())
        __builtin_trap();
    return 0;
}

int fuzz::NativeAd(const uint8_t* data, size_t size) {
    (void)ad::NativeAdDescription::Parse(std::string(Text(data, size)));
    return 0;
}

// Decoding accepts exactly what encoding writes back unchanged.
int fuzz::Base64(const uint8_t* data, size_t size) {
    std::string error;
    auto bytes = engine::Base64Decode(Text(data, size), &error);
    if (!bytes) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::string text = engine::Base64Encode(std::span<const uint8_t>(*bytes));
    auto again = engine::Base64Decode(text, &error);
    if (!again || *again != *bytes) __builtin_trap();
    return 0;
}
