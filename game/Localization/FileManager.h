#pragma once
// FileManager: a development tool that collects the texts of scene parts that the table does not
// have yet. Each new text (not a number) is appended to LanguageManager's `textCollectionPath` as
// a row of the table's source form, ["1.0", "", "<text>"], ready to be translated and pasted in.
// It writes only while the manager's `printTextArrr` is set and a path is configured.
#include <set>
#include <string>

namespace engine {
class GameObject;
}

namespace Localization {

class FileManager {
public:
    // Texts written so far in this run.
    static inline std::set<std::string> addht;

    // The labels under `gopart` (inactive ones included).
    static void addRootText(engine::GameObject* gopart);
    static void partText(engine::GameObject* gopart);

    // "12", "-3.5", ".5", "" and the like.
    static bool IsNumber(const std::string& text);
    // The row line for a text.
    static std::string RowLine(const std::string& text);
};

}  // namespace Localization
