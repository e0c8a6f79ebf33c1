/*
 * Walks the labels under a scene part and appends each text not yet met in this run to the
 * collection file. The set of met texts is shared by all calls, so a label repeated across scene
 * parts gives one row.
 */
#include "game/Localization/FileManager.h"

#include <cctype>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/ui/Text.h"
#include "game/Localization/LanguageManager.h"

namespace Localization {

bool FileManager::IsNumber(const std::string& text) {
    // ^[+-]?\d*[.]?\d*$
    size_t i = 0;
    // Every piece is optional, so "+" and "." pass as numbers too, while "1.2.3" stops at the
    // second point and fails.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i == text.size();
}

std::string FileManager::RowLine(const std::string& text) {
    // Dumping through JSON escapes quotes and line breaks, which keeps the row on one line.
    return "[\"1.0\", \"\", " + engine::DumpCompact(nlohmann::json(text)) + "],";
}

void FileManager::addRootText(engine::GameObject* gopart) {
    partText(gopart);
}

void FileManager::partText(engine::GameObject* gopart) {
    LanguageManager* m = LanguageManager::Instance();
    if (!gopart || !m || !m->printTextArrr || m->textCollectionPath.empty()) return;
    std::ofstream out(m->textCollectionPath, std::ios::app);
    if (!out) {
        engine::Log::Error("FileManager: cannot append to " + m->textCollectionPath);
        return;
    }
    for (engine::Text* label : gopart->GetComponentsInChildren<engine::Text>(true)) {
        const std::string& text = label->GetText();
        // The number test comes first, so numbers never enter the set.
        if (IsNumber(text) || !addht.insert(text).second) continue;
        out << RowLine(text) << '\n';
    }
}

}  // namespace Localization
