#pragma once
// The fuzz targets, one per reader of outside text, in one libFuzzer program: the environment
// variable TY_FUZZ_TARGET names the one a run drives (FuzzMain.cpp). Each gives every input a clean
// result or a clean refusal; anything else (a crash, a sanitizer report, a broken promise checked
// with __builtin_trap) is a finding.
#include <cstddef>
#include <cstdint>

namespace fuzz {

int WordSaveData(const uint8_t* data, size_t size);   // map texts
int JsonText(const uint8_t* data, size_t size);       // the JSON reader every text goes through
int WeaponData(const uint8_t* data, size_t size);     // the weapon table
int FormulaData(const uint8_t* data, size_t size);    // the fusion formula table
int Templates(const uint8_t* data, size_t size);      // templates and scenes
int Base64(const uint8_t* data, size_t size);         // stored screenshots' text
int NativeAd(const uint8_t* data, size_t size);       // the native advert's description
int LanguageTable(const uint8_t* data, size_t size);  // the language table
int Png(const uint8_t* data, size_t size);            // pictures from the store
int StoreFile(const uint8_t* data, size_t size);      // the settings store's file

}  // namespace fuzz
