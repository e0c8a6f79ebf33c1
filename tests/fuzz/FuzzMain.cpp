// Picks the target named by TY_FUZZ_TARGET once, before the first input.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

using Target = int (*)(const uint8_t*, size_t);

// Ties a value of TY_FUZZ_TARGET to the function it selects.
struct Named {
    const char* name;
    Target target;
};

constexpr Named kTargets[] = {
    {"word_save_data", fuzz::WordSaveData}, {"json_text", fuzz::JsonText},
    {"weapon_data", fuzz::WeaponData},      {"formula_data", fuzz::FormulaData},
    {"templates", fuzz::Templates},         {"base64", fuzz::Base64},
    {"native_ad", fuzz::NativeAd},          {"language_table", fuzz::LanguageTable},
    {"png", fuzz::Png},                     {"store_file", fuzz::StoreFile},
};

// Null until LLVMFuzzerInitialize finds a match. LLVMFuzzerTestOneInput calls through it without a
// check, so it relies on the initializer ending the process when nothing matched.
Target chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("TY_FUZZ_TARGET");
    // An unset variable makes name null, and strcmp must not get a null, so the pointer is tested
    // first. Unset and misspelt names then end in the same listing below.
    for (const Named& t : kTargets)
        if (name && std::strcmp(name, t.name) == 0) chosen = t.target;
    if (!chosen) {
        std::fprintf(stderr, "TY_FUZZ_TARGET must name a target:");
        for (const Named& t : kTargets) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    // Refusals are logged; the log itself is not under test here.
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return chosen(data, size);
}
