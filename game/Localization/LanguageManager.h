#pragma once
// LanguageManager: the display language and the translation of scene parts. The language follows
// the build's market: domestic builds show Chinese (language type 1), overseas builds English (2).
// The market comes from the advert bridge when there is one, else from the platform's setting or
// the build's (so the game translates on the desktop, in tests and without adverts alike).
//
// Scene texts are authored in one language (English unless `isChinese`); a scene part is translated
// by looking each label's text up in that language's column of LanguageConfig and putting the
// display language's text in its place, with the language's `font`. Images whose sprite has a
// language-specific twin (a sprite of the same name plus `spriteSuffix` in one of `spriteFolders`)
// get the twin.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"

namespace engine {
class UIImage;
}

namespace Localization {

class LanguageManager : public engine::Behaviour {
    TY_TYPE(LanguageManager)
public:
    static LanguageManager* Instance() { return instance_.Get(); }
    static LanguageManager* _instance() { return instance_.Get(); }

    int languagType = 1;
    bool isChinese = false;  // the scene texts are authored in Chinese
    engine::AssetRef<engine::Font> font;
    bool printTextArrr = false;      // development: let FileManager collect untranslated texts
    std::string textCollectionPath;  // development: the file FileManager appends to; empty: none
    std::vector<std::string> spriteFolders = {"chinese/Textures", "chinese/Textures/LevelIcon",
                                              "chinese/UI 2.0", "chinese/UI 2.0/2.0"};
    std::string spriteSuffix = "_cn";

    // Language-specific sprites, in folder order, and by the name of the sprite they replace.
    std::vector<std::shared_ptr<engine::Sprite>> spriteArr;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> ht;

    // The table column scene texts are looked up in: 2 English, 1 Chinese.
    static inline int changeType = 2;

    void Awake() override;
    void OnDestroy() override;

    // 1 (Chinese) in a domestic build, else 2 (English).
    static int getLanguageType();
    // The translation of `str` for the display language, or `str` itself.
    static std::string getLanguageText(const std::string& str);
    // A text the game's code writes in Chinese (its key in the table's Chinese column), in the
    // display language; the text itself when the table has no such row. Toasts and other texts the
    // code builds go through this, so a player sees them in the same language as the scene texts.
    static std::string ShownText(const std::string& chinese);

    // Translates every label and swaps every language-specific image under `gopart` (inactive
    // objects included).
    void changeTextPart(engine::GameObject* gopart);
    // The same for the scene object "Canvas".
    void changeText();
    void changeEnglishImage(engine::UIImage* img);

    // Adds language-specific sprites (the first sprite for a name wins).
    void AddLanguageSprites(const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
    // The name of the sprite a language-specific sprite replaces: its own without `spriteSuffix`.
    std::string ReplacedName(const engine::Sprite& languageSprite) const;

private:
    static inline engine::Ref<LanguageManager> instance_;
};

}  // namespace Localization
