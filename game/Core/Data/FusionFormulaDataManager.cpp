/*
 * Turns the formula text into a sorted list and keeps it in step with the unlocks held in the
 * settings. A load parses the text, reads each record through a reader that gathers errors,
 * applies stored unlocks, runs the result check and then sorts. The load works on a separate list,
 * so a text with any bad record contributes nothing. A run-time unlock changes the entry, saves it
 * and sorts again, which can move entries under pointers handed out earlier. The result check is
 * shared static state and must be installed before the load it should affect.
 */
#include "game/Core/Data/FusionFormulaDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Data/ConfigText.h"
#include "game/Core/Data/DataTextErrors.h"

namespace Core::Data {

namespace {

constexpr const char* kTable = "FusionFormulaDataManager";
constexpr int kLastCategory = 5;  // ItemCategory::Clothing

MaterialRequirement ReadMaterial(engine::JsonReader item) {
    MaterialRequirement m;
    if (!item.ExpectObject()) return m;
    NoteUnknownMembers(kTable, item.Node(), item.Path(), {"itemID", "minCount"});
    item.RequireMembers({"itemID", "minCount"});
    item.ReadInt("itemID", m.itemID);
    // The last argument is the lower bound: a count of 0 is accepted, a negative one is not.
    item.ReadInt("minCount", m.minCount, 0);
    return m;
}

FusionFormulaData ReadFormula(engine::JsonReader record) {
    FusionFormulaData f;
    if (!record.IsObject()) return f;  // Object() has reported what the value was
    NoteUnknownMembers(kTable, record.Node(), record.Path(),
                       {"id", "materials", "resultID", "category", "description", "status"});
    // Category, description and status are left out here, so a record may omit them.
    record.RequireMembers({"id", "materials", "resultID"});
    record.ReadInt("id", f.id);
    engine::JsonReader materials = record.Array("materials");
    for (size_t i = 0; i < materials.Size(); ++i) f.materials.push_back(ReadMaterial(materials.Element(i)));
    record.ReadInt("resultID", f.resultID);
    record.ReadInt("category", f.category, 0, kLastCategory);
    record.ReadString("description", f.description);
    record.ReadInt("status", f.status, static_cast<int>(FormulaState::Unlocked),
                   static_cast<int>(FormulaState::Secret));
    return f;
}

// A local static is built on first call, so a check can be installed even while other sources'
// globals are being initialised. It stays empty until then.
FusionFormulaDataManager::ResultCheck& InstalledResultCheck() {
    static FusionFormulaDataManager::ResultCheck check;
    return check;
}

// Without a settings store, or with no value under the key, the formula counts as not unlocked;
// only a stored 1 unlocks it.
bool StoredUnlock(int32_t id) {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    return store && store->GetInt(FusionFormulaDataManager::UnlockKey(id), 0) == 1;
}

}  // namespace

FusionFormulaDataManager& FusionFormulaDataManager::Instance() {
    // Allocated once and not deleted, so the reference stays valid even while other statics are
    // destroyed at exit.
    static FusionFormulaDataManager* instance = new FusionFormulaDataManager();
    return *instance;
}

bool FusionFormulaDataManager::LoadFusionFormulaData(std::string_view text, std::string_view sourceName) {
    // Cleared before parsing, so both rejection paths below leave the list empty rather than
    // holding the previous load.
    fusionFormulaDataList.clear();
    auto parsed = ParseConfigText(kTable, text, sourceName);
    if (!parsed) return false;
    // The ordered tree supplies only the names, in text order; the values are read from the plain
    // tree under the same names.
    const nlohmann::ordered_json* ordered = &parsed->ordered;
    engine::JsonReader root(parsed->plain, std::string(sourceName));
    std::vector<FusionFormulaData> list;
    if (root.ExpectObject())
        for (const auto& [name, value] : ordered->items())
            list.push_back(ReadFormula(root.Object(name.c_str())));
    if (!root.Ok()) {
        ReportRejectedText(kTable, sourceName, root.Errors());
        return false;
    }
    // A stored unlock only lowers the state: a formula with status 2 in the text and a stored 1
    // becomes 0. This must come before Sort, which orders by status.
    for (auto& f : list)
        if (StoredUnlock(f.id)) f.status = static_cast<int32_t>(FormulaState::Unlocked);
    fusionFormulaDataList = std::move(list);
    // Runs before Sort, so its error lines follow the order of the text.
    CheckResults(sourceName);
    Sort();
    return true;
}

void FusionFormulaDataManager::SetResultCheck(ResultCheck check) {
    // Formulas already loaded keep their resultAvailable; the new check is first asked at the next
    // load.
    InstalledResultCheck() = std::move(check);
}

void FusionFormulaDataManager::CheckResults(std::string_view sourceName) {
    const ResultCheck& check = InstalledResultCheck();
    // Without a check the flags keep their default of true.
    if (!check) return;
    for (auto& f : fusionFormulaDataList) {
        f.resultAvailable = check(f);
        if (f.resultAvailable) continue;
        engine::Log::Error(std::string(kTable) + ": " + std::string(sourceName) + ": formula " +
                           std::to_string(f.id) + " makes item " + std::to_string(f.resultID) +
                           " of category " + std::to_string(f.category) +
                           ", which the catalogue or the id table does not hold; the chamber ignores it");
    }
}

bool FusionFormulaDataManager::IsResultAvailable(int32_t id) const {
    const FusionFormulaData* f = GetFusionFormulaData(id);
    return f && f->resultAvailable;
}

const FusionFormulaData* FusionFormulaDataManager::GetFusionFormulaData(int32_t id) const {
    // The pointer refers into the list itself. A new load invalidates it, and after an unlock's
    // sort it may point at a different formula.
    for (const auto& f : fusionFormulaDataList)
        if (f.id == id) return &f;
    return nullptr;
}

void FusionFormulaDataManager::UnlockFormula(int32_t id) {
    auto it = std::find_if(fusionFormulaDataList.begin(), fusionFormulaDataList.end(),
                           [id](const auto& f) { return f.id == id; });
    if (it == fusionFormulaDataList.end()) return;
    // The state in memory changes first, so the formula is unlocked for this run even when there
    // is no store or the save fails.
    it->status = static_cast<int32_t>(FormulaState::Unlocked);
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->SetInt(UnlockKey(id), 1);
        std::string error;
        if (!store->Save(&error)) engine::Log::Error("FusionFormulaDataManager: unlock not saved: " + error);
    }
    // Last, because sorting moves entries and the iterator would no longer stand for this formula.
    Sort();
}

int FusionFormulaDataManager::GetUnlockCount() const {
    return static_cast<int>(std::count_if(
        fusionFormulaDataList.begin(), fusionFormulaDataList.end(),
        [](const auto& f) { return f.status == static_cast<int32_t>(FormulaState::Unlocked); }));
}

FormulaState FusionFormulaDataManager::GetFormulaState(int32_t id) const {
    const FusionFormulaData* f = GetFusionFormulaData(id);
    return f ? static_cast<FormulaState>(f->status) : FormulaState::Secret;
}

void FusionFormulaDataManager::Sort() {
    std::stable_sort(fusionFormulaDataList.begin(), fusionFormulaDataList.end(),
                     [](const auto& a, const auto& b) {
                         // State decides first, then id: status 0 with id 9 comes before status 1
                         // with id 2. Entries equal in both keep their relative order.
                         return a.status != b.status ? a.status < b.status : a.id < b.id;
                     });
}

}  // namespace Core::Data
