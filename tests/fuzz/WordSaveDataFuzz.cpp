// Map texts of any shape: reading one gives a record or a clean error, never a crash, and a record
// that was read writes out to a text that reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Core/Data/WordSaveData.h"
#include "tests/fuzz/FuzzTargets.h"

int fuzz::WordSaveData(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto record = Core::Data::WordSaveData::FromJson(text, "fuzz", &error);
    if (!record) {
        if (error.empty()) __builtin_trap();  // every refusal says why
        return 0;
    }
    std::string written = record->ToJson();
    auto again = Core::Data::WordSaveData::FromJson(written, "fuzz-again", &error);
    if (!again || !(*again == *record)) __builtin_trap();
    if (again->ToJson() != written) __builtin_trap();
    return 0;
}
