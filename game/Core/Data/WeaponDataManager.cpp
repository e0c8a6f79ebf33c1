/*
 * Builds the shared weapon table from JSON text and answers lookups by id. LoadWeaponData empties
 * the table, walks the members in text order, turns each name into an id with ParseId and each
 * value into a record with ReadRecord. Problems collect in the root reader and are judged once at
 * the end, so the new table is installed whole or not at all. Lookups find nothing until a load
 * has succeeded.
 */
#include "game/Core/Data/WeaponDataManager.h"

#include <charconv>
#include <limits>

#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"
#include "game/Core/Data/ConfigText.h"
#include "game/Core/Data/DataTextErrors.h"

namespace Core::Data {

std::map<int32_t, WeaponData> WeaponDataManager::weaponDataMap;

namespace {

constexpr const char* kTable = "WeaponDataManager";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// An absent key leaves out at its default; a value of another type records an error, which makes
// the whole load fail.
void ReadDouble(engine::JsonReader& record, const char* key, double& out) {
    if (!record.Has(key)) return;
    const nlohmann::json& v = record.Node()[key];
    if (!v.is_number()) {
        record.MemberError(key, "expected a number, got " + engine::JsonExcerpt(v));
        return;
    }
    out = v.get<double>();
}

WeaponData ReadRecord(engine::JsonReader record, int32_t id) {
    WeaponData data;
    data.id = id;
    if (!record.IsObject()) return data;  // Object() has reported what the value was
    NoteUnknownMembers(kTable, record.Node(), record.Path(),
                       {"id", "name", "type", "range", "speed", "damage", "recoil", "bulletCount",
                        "explosionRange", "bulletSpeed"});
    record.ReadString("name", data.name);
    record.ReadEnum("type", data.type, static_cast<int>(WeaponType::Gun),
                    static_cast<int>(WeaponType::Melee));
    ReadDouble(record, "range", data.range);
    ReadDouble(record, "speed", data.speed);
    ReadDouble(record, "recoil", data.recoil);
    record.ReadInt("damage", data.damage, 0);
    record.ReadInt("bulletCount", data.bulletCount, 0);
    record.ReadInt("explosionRange", data.explosionRange, 0);
    record.ReadInt("bulletSpeed", data.bulletSpeed, 0);
    return data;
}

}  // namespace

bool WeaponDataManager::ParseId(std::string_view text, int32_t& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so the plus is dropped by hand; without the digit test
    // after it, "+-3" would read as -3.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return false;  // "+-3", "++7"
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure: "12a" parses as 12 but leaves end on the a. Blank text fails
    // through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // 2147483648 fits the 64-bit value and is refused here; a number too long even for that has
    // already failed through ec.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool WeaponDataManager::LoadWeaponData(std::string_view text, std::string_view sourceName) {
    weaponDataMap.clear();
    auto parsed = ParseConfigText(kTable, text, sourceName);
    if (!parsed) return false;
    // The ordered copy decides which duplicate wins: "7" and "07" are both id 7, and the one later
    // in the text stays.
    const nlohmann::ordered_json* ordered = &parsed->ordered;
    engine::JsonReader root(parsed->plain, std::string(sourceName));
    std::map<int32_t, WeaponData> table;
    if (root.ExpectObject()) {
        for (const auto& [name, value] : ordered->items()) {
            int32_t id = 0;
            if (!ParseId(name, id)) continue;  // not a weapon id: skipped by design
            table[id] = ReadRecord(root.Object(name.c_str()), id);
        }
    }
    if (!root.Ok()) {
        ReportRejectedText(kTable, sourceName, root.Errors());
        return false;
    }
    weaponDataMap = std::move(table);
    return true;
}

// The pointer leads into the table itself and dangles after the next LoadWeaponData, even a
// rejected one, since that clears the table first.
const WeaponData* WeaponDataManager::GetWeaponData(int32_t id) {
    auto it = weaponDataMap.find(id);
    return it == weaponDataMap.end() ? nullptr : &it->second;
}

}  // namespace Core::Data
