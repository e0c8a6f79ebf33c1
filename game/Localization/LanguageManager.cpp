/*
 * Picks the display language from the market and rewrites scene parts to match. Awake keeps one
 * manager alive across scenes, sets the column that scene texts are looked up in and indexes the
 * replacement sprites. After that, changeTextPart walks an object tree, sending labels through the
 * table and images through the sprite index. Texts and sprites without a match stay as they are.
 */
#include "game/Localization/LanguageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Data/MarketSetting.h"
#include "game/Localization/LanguageConfig.h"

namespace Localization {

TY_REGISTER(LanguageManager) {
    type.Base<engine::Behaviour>();
    type.Field("languagType", &LanguageManager::languagType);
    type.Field("isChinese", &LanguageManager::isChinese);
    type.Field("font", &LanguageManager::font);
    type.Field("printTextArrr", &LanguageManager::printTextArrr);
    type.Field("textCollectionPath", &LanguageManager::textCollectionPath);
    type.Field("spriteFolders", &LanguageManager::spriteFolders);
    type.Field("spriteSuffix", &LanguageManager::spriteSuffix);
    type.Method("changeText", &LanguageManager::changeText);
}

void LanguageManager::Awake() {
    // A later scene may bring its own manager; the first one stays and the newcomer removes its
    // object before touching any shared state.
    if (instance_ && instance_.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::Log::Info("====Awake===000=");
    if (isChinese) changeType = 1;
    // The Android side's answer is asked for, but the market decides (getLanguageType).
    if (engine::AndroidBridge* bridge = engine::AndroidBridge::Current()) {
        engine::BridgeObjectResult activity =
            bridge->GetStaticObject(Core::Data::MarketSetting::PlayerClass(), Core::Data::kActivityField);
        if (activity.ok()) {
            engine::BridgeIntResult type = bridge->CallObjectInt(activity.object, "getLanguageType");
            if (type.ok() && type.value) languagType = *type.value;
            // The activity reference is released whether or not the call on it succeeded.
            bridge->ReleaseObject(activity.object);
        }
    }
    // Folder order matters: when two folders hold a twin for the same sprite, the earlier folder's
    // is used.
    for (const std::string& folder : spriteFolders)
        AddLanguageSprites(engine::SpriteLibrary::LoadGroup(folder));
}

void LanguageManager::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here and must not clear the reference to
    // the surviving manager.
    if (instance_.Get() == this) instance_.Reset();
}

int LanguageManager::getLanguageType() {
    const bool domestic = Core::Data::MarketSetting::Domestic();
    // The field and the return value use different codes for English: the field holds 0, the
    // function returns 2. Each call overwrites whatever the bridge stored in the field.
    if (LanguageManager* m = Instance()) m->languagType = domestic ? 1 : 0;
    return domestic ? 1 : 2;
}

namespace {

// The row of the table whose `column` holds `key`, in the display language; `key` when none does.
std::string InDisplayLanguage(int column, const std::string& key) {
    int row = LanguageConfig::FindRow(column, key);
    if (row < 0) return key;
    const LanguageConfig::Row& r = LanguageConfig::languageArray()[static_cast<size_t>(row)];
    return LanguageManager::getLanguageType() == 1 ? r[LanguageConfig::kChineseColumn]
                                                   : r[LanguageConfig::kEnglishColumn];
}

}  // namespace

std::string LanguageManager::getLanguageText(const std::string& str) {
    // Looks in the column the scenes are authored in, whereas ShownText always starts from the
    // Chinese column.
    return InDisplayLanguage(changeType, str);
}

std::string LanguageManager::ShownText(const std::string& chinese) {
    return InDisplayLanguage(LanguageConfig::kChineseColumn, chinese);
}

void LanguageManager::changeTextPart(engine::GameObject* gopart) {
    if (!gopart) return;
    const int language = getLanguageType();
    const int source = changeType == 2 ? 2 : 1;
    engine::Log::Info(std::to_string(language) + "+" + std::to_string(source));
    // The texts are already in the display language, so fonts and images are left alone too.
    if (language == source) return;
    for (engine::Transform* t : gopart->GetComponentsInChildren<engine::Transform>(true)) {
        engine::GameObject* go = t->gameObject();
        // An object with a label is handled as text only; its image, if it has one, is not looked
        // at. Running over the same part again normally changes nothing, since a translated text
        // is no longer found in the source column.
        if (auto* label = go->GetComponent<engine::Text>()) {
            if (!font.Empty()) label->font = font;
            label->SetText(getLanguageText(label->GetText()));
        } else if (auto* image = go->GetComponent<engine::UIImage>()) {
            changeEnglishImage(image);
        }
    }
}

void LanguageManager::changeText() {
    changeTextPart(engine::GameObject::Find("Canvas"));
}

void LanguageManager::changeEnglishImage(engine::UIImage* img) {
    if (!img) return;
    std::shared_ptr<engine::Sprite> current = img->sprite.Get();
    if (!current) return;
    auto it = ht.find(current->name);
    // The index is keyed by the name of the sprite being replaced, so an image showing "title"
    // gets the sprite loaded as "title_cn".
    if (it != ht.end() && it->second != current) img->SetSprite(it->second);
}

std::string LanguageManager::ReplacedName(const engine::Sprite& languageSprite) const {
    const std::string& name = languageSprite.name;
    // The name must be longer than the suffix, so a sprite called just "_cn" keeps its name
    // instead of becoming an empty key.
    if (!spriteSuffix.empty() && name.size() > spriteSuffix.size() &&
        name.compare(name.size() - spriteSuffix.size(), spriteSuffix.size(), spriteSuffix) == 0)
        return name.substr(0, name.size() - spriteSuffix.size());
    return name;
}

void LanguageManager::AddLanguageSprites(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    for (const std::shared_ptr<engine::Sprite>& s : sprites) {
        if (!s) continue;
        spriteArr.push_back(s);
        // emplace leaves an existing entry in place, so a later sprite for the same name joins
        // spriteArr but not the index.
        ht.emplace(ReplacedName(*s), s);
    }
}

}  // namespace Localization
