// Localisation: the language follows the market (with or without the advert bridge), a scene part
// is translated with the language's font, texts missing from the table stay, language-only objects
// show in their language, and untranslated texts can be collected in development.
#include "game/Localization/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Localization/Chinese_show.h"
#include "game/Localization/FileManager.h"
#include "game/Localization/ItemTransalte.h"
#include "game/Localization/TranslateObject.h"
#include "game/Localization/TranslateObject_enable.h"
#include "game/ad/ADManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Localization::Chinese_show;
using Localization::LanguageManager;

// Translated labels are recognised by this font key. A label the manager left alone still has the
// empty key, so comparing `font.key` tells the two apart even when the text itself did not change.
constexpr const char* kFont = "sans:lang=zh-cn";

// The 4x4 image is a placeholder; the tests tell sprites apart by name, since the manager swaps
// "ui_title" for "ui_title_cn" by name.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    return engine::Sprite::FromTexture(engine::Texture::FromImage(engine::Image(4, 4)), name);
}

// `changeType` and the current AndroidBridge are static and would leak from one test into the
// next, so both are reset before and after each test.
class LanguageManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        LanguageManager::changeType = 2;
        engine::AndroidBridge::SetCurrent(nullptr);
    }
    void TearDown() override {
        // The bridge holds a raw pointer into `host`, which is a fixture member and outlives this
        // call. Clearing the pointer here means nothing can reach the host once the fixture is
        // destroyed.
        engine::AndroidBridge::SetCurrent(nullptr);
        LanguageManager::changeType = 2;
    }
    // The platform plays a build of `market` ("" for none: the build's own market, CN).
    void Market(const std::string& market) {
        if (market.empty()) {
            engine::AndroidBridge::SetCurrent(nullptr);
            return;
        }
        engine::DesktopHostConfig config;
        config.market = market;
        config.readInput = false;
        host = std::make_unique<engine::DesktopHost>(config);
        engine::AndroidBridge::SetCurrent(host.get());
    }
    // The object stays inactive until the fields are set, because activation is when the manager
    // reads `isChinese` and takes over as the instance. Adding the component to an active object
    // would start it with default values.
    LanguageManager* MakeManager(bool authoredChinese = false) {
        engine::GameObject* go = engine::GameObject::Create("LanguageManager");
        go->SetActive(false);
        auto* m = go->AddComponent<LanguageManager>();
        m->font = engine::AssetRef<engine::Font>(kFont);
        m->isChinese = authoredChinese;
        go->SetActive(true);
        return m;
    }
    // The label gets its own child object, so translating a part has to walk the hierarchy below
    // it to find the text.
    engine::Text* Label(const std::string& text, engine::Transform* parent) {
        auto* label = engine::GameObject::Create("Label", parent)->AddComponent<engine::Text>();
        label->SetText(text);
        return label;
    }

    std::unique_ptr<engine::DesktopHost> host;
};

// The scene counts as authored in English here (`changeType` 2). Under CN, "Player" is found in
// the table's English column and replaced by "玩家" from the same row. Under EN the display language
// equals the authored one, so texts, fonts and sprites all stay as they were.
TEST_F(LanguageManagerTest, AScenePartIsTranslatedInDomesticBuildsOnly) {
    for (const char* market : {"CN", "EN"}) {
        SCOPED_TRACE(market);
        Market(market);
        LanguageManager* m = MakeManager();
        // "ui_title" has this counterpart with the `_cn` suffix and is swapped in CN; "ui_close"
        // has none registered and keeps its sprite.
        m->AddLanguageSprites({MakeSprite("ui_title_cn")});
        engine::GameObject* part = engine::GameObject::Create("Panel");
        engine::Text* player = Label("Player", part->transform());
        engine::Text* unknown = Label("Not in the table", part->transform());
        engine::GameObject* hidden = engine::GameObject::Create("Hidden", part->transform());
        // Inactive children must be translated too, otherwise a panel opened later would still
        // show the authored language.
        hidden->SetActive(false);
        engine::Text* pistol = Label("Pistol", hidden->transform());
        auto* title = engine::GameObject::Create("Title", part->transform())->AddComponent<engine::UIImage>();
        title->SetSprite(MakeSprite("ui_title"));
        auto* plain = engine::GameObject::Create("Plain", part->transform())->AddComponent<engine::UIImage>();
        plain->SetSprite(MakeSprite("ui_close"));

        m->changeTextPart(part);

        const bool domestic = std::string(market) == "CN";
        EXPECT_EQ(player->GetText(), domestic ? "玩家" : "Player");
        EXPECT_EQ(unknown->GetText(), "Not in the table");
        EXPECT_EQ(pistol->GetText(), domestic ? "手枪" : "Pistol");
        // The font changes even on the label whose text has no row: the font follows the language,
        // not the success of the lookup.
        for (engine::Text* t : {player, unknown, pistol}) EXPECT_EQ(t->font.key, domestic ? kFont : "");
        EXPECT_EQ(title->sprite->name, domestic ? "ui_title_cn" : "ui_title");
        EXPECT_EQ(plain->sprite->name, "ui_close");
        EXPECT_EQ(LanguageManager::getLanguageText("VIP"), domestic ? "会员" : "VIP");
        engine::Object::DestroyImmediate(part);
        // The manager must be gone before the next market is tried, because a second one created
        // beside it would destroy itself and the first would stay the instance.
        engine::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LanguageManagerTest, TheLanguageFollowsTheMarketWithOrWithoutTheAdvertBridge) {
    struct Case {
        const char* platformMarket;  // "" : no platform, the build's market
        int adsMarket;               // -1: no advert bridge
        int language;
    };
    // With no advert bridge the platform's market decides, and "APP" counts as Chinese just as
    // "CN" does. In the last two rows there is no platform, so the advert bridge's area decides:
    // EN gives 2 and CN gives 1.
    const Case cases[] = {
        {"", -1, 1},
        {"EN", -1, 2},
        {"APP", -1, 1},
        {"CN", -1, 1},
        {"", int(ad::ADManager::gnhw::EN), 2},
        {"", int(ad::ADManager::gnhw::CN), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platformMarket) + " / " + std::to_string(c.adsMarket));
        Market(c.platformMarket);
        engine::GameObject* adsObject = nullptr;
        if (c.adsMarket >= 0) {
            adsObject = engine::GameObject::Create("ADManager");
            adsObject->SetActive(false);
            // The area is set while the object is inactive, and the whole bridge exists before the
            // manager is made, so the manager finds the right answer when it asks.
            adsObject->AddComponent<ad::ADManager>()->Locale_area = ad::ADManager::gnhw(c.adsMarket);
            adsObject->SetActive(true);
        }
        LanguageManager* m = MakeManager();
        EXPECT_EQ(LanguageManager::getLanguageType(), c.language);
        // The field and the getter number the languages differently: for English the getter
        // returns 2 while the field holds 0, and for Chinese both are 1.
        EXPECT_EQ(m->languagType, c.language == 1 ? 1 : 0);  // the Android answer does not last
        Label("Player", m->transform());
        m->changeTextPart(m->gameObject());
        EXPECT_EQ(m->GetComponentInChildren<engine::Text>()->GetText(), c.language == 1 ? "玩家" : "Player");
        engine::Object::DestroyImmediate(m->gameObject());
        // A bridge left behind would also answer for the next case, including its area.
        if (adsObject) engine::Object::DestroyImmediate(adsObject);
    }
}

// No LanguageManager is created here, so the component has to work out the language without one.
TEST_F(LanguageManagerTest, LanguageOnlyObjectsShowInTheirLanguage) {
    struct Case {
        const char* market;
        Chinese_show::showType type;
        bool shown;
    };
    const Case cases[] = {
        {"CN", Chinese_show::showType::chinese_show, true},
        {"CN", Chinese_show::showType::english_show, false},
        {"EN", Chinese_show::showType::chinese_show, false},
        {"EN", Chinese_show::showType::english_show, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.market) +
                     (c.type == Chinese_show::showType::chinese_show ? " chinese" : " english"));
        Market(c.market);
        engine::GameObject* go = engine::GameObject::Create("Logo");
        go->SetActive(false);
        go->AddComponent<Chinese_show>()->chinaShow = c.type;
        go->SetActive(true);  // the enable decides
        EXPECT_EQ(go->activeSelf(), c.shown);
        // For an object that hid itself this is a new enable, so the check has to hold on repeated
        // activation and not just the first time.
        go->SetActive(true);
        rt.Tick(0.02);  // and the first frame agrees
        EXPECT_EQ(go->activeSelf(), c.shown);
        engine::Object::DestroyImmediate(go);
    }
}

// After the first enable the label holds "玩家", which is not an English key. The second enable
// therefore finds no row and must leave the text as it is, not blank it.
TEST_F(LanguageManagerTest, TranslatingOnEveryEnableLeavesTranslatedTextsAlone) {
    Market("CN");
    MakeManager();
    engine::GameObject* part = engine::GameObject::Create("Tip");
    part->SetActive(false);
    engine::Text* label = part->AddComponent<engine::Text>();
    label->SetText("Player");
    part->AddComponent<Localization::TranslateObject_enable>();
    part->SetActive(true);
    EXPECT_EQ(label->GetText(), "玩家");
    part->SetActive(false);
    part->SetActive(true);
    EXPECT_EQ(label->GetText(), "玩家");

    // Unlike the enable variant above, this component waits for its first frame, so adding it to
    // an active object changes nothing until the tick.
    engine::GameObject* once = engine::GameObject::Create("Once");
    engine::Text* text = Label("PAUSE", once->transform());
    once->AddComponent<Localization::TranslateObject>();
    EXPECT_EQ(text->GetText(), "PAUSE");  // on the first frame
    rt.Tick(0.02);
    EXPECT_EQ(text->GetText(), "暂停");
}

TEST_F(LanguageManagerTest, ScenesAuthoredInChineseBecomeEnglishOverseas) {
    Market("EN");
    LanguageManager* m = MakeManager(/*authoredChinese=*/true);
    // Activating a manager with `isChinese` set switches the static source language to 1. Lookups
    // then start from the Chinese column, so "太阳眼镜" leads to "Sun Glasses".
    EXPECT_EQ(LanguageManager::changeType, 1);
    engine::Text* label = Label("太阳眼镜", m->transform());
    m->changeTextPart(m->gameObject());
    EXPECT_EQ(label->GetText(), "Sun Glasses");
}

// The replacement text and sprite come from the component itself, not from the table. Authored
// Chinese shown in EN differs, so text, font and texture are all replaced; in CN the languages
// match and nothing is touched.
TEST_F(LanguageManagerTest, AFixedTranslationAppliesWhenTheLanguagesDiffer) {
    for (const char* market : {"EN", "CN"}) {
        SCOPED_TRACE(market);
        Market(market);
        LanguageManager* m = MakeManager(/*authoredChinese=*/true);
        engine::GameObject* go = engine::GameObject::Create("Badge");
        go->SetActive(false);
        auto* label = go->AddComponent<engine::Text>();
        label->SetText("新品");
        auto* raw = go->AddComponent<engine::RawImage>();
        auto* item = go->AddComponent<Localization::ItemTransalte>();
        item->transstr = "New";
        auto sprite = MakeSprite("badge_new_en");
        item->trancsprite.Set(sprite);
        go->SetActive(true);
        rt.Tick(0.02);
        const bool differ = std::string(market) == "EN";
        EXPECT_EQ(label->GetText(), differ ? "New" : "新品");
        EXPECT_EQ(label->font.key, differ ? kFont : "");
        // The raw image starts without a texture, so a null one afterwards proves that the
        // component left it alone.
        EXPECT_EQ(raw->texture, differ ? sprite->texture() : nullptr);
        engine::Object::DestroyImmediate(go);
        engine::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LanguageManagerTest, ASecondManagerDestroysItself) {
    LanguageManager* first = MakeManager();
    // The copy is authored in Chinese on purpose: had its startup run in full, `changeType` would
    // now be 1 instead of 2.
    LanguageManager* second = MakeManager(/*authoredChinese=*/true);
    // The frame lets the destruction finish, so `second` must not be dereferenced after this
    // point.
    rt.Tick(0.02);
    EXPECT_EQ(LanguageManager::Instance(), first);
    EXPECT_EQ(LanguageManager::changeType, 2);  // the doomed copy changed nothing
    (void)second;
}

TEST_F(LanguageManagerTest, UntranslatedTextsAreCollectedInDevelopmentWhenAPathIsSet) {
    // A number here is an optional sign and digits with at most one dot, which may lead or trail.
    // The empty string counts as one as well.
    for (const char* n : {"12", "-3.5", ".5", "+7.", ""})
        EXPECT_TRUE(Localization::FileManager::IsNumber(n)) << n;
    // A second dot, a letter or a space after the sign makes it a text.
    for (const char* t : {"1.2.3", "12a", "Player", "- 3"})
        EXPECT_FALSE(Localization::FileManager::IsNumber(t)) << t;

    LanguageManager* m = MakeManager();
    engine::GameObject* part = engine::GameObject::Create("Panel");
    Label("Start \"now\"", part->transform());
    Label("100", part->transform());
    Label("Start \"now\"", part->transform());
    const std::string path = (std::filesystem::path(store.folder) / "collected.txt").string();
    // The set of texts already collected is static, so entries from earlier use would keep the
    // same texts from being written here.
    Localization::FileManager::addht.clear();
    Localization::FileManager::partText(part);  // not enabled: nothing written
    EXPECT_FALSE(std::filesystem::exists(path));
    m->printTextArrr = true;
    m->textCollectionPath = path;
    Localization::FileManager::partText(part);
    // This second pass over the same panel must add nothing, since its texts are already in the
    // set.
    Localization::FileManager::addRootText(part);
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // Three labels and two passes leave one line: "100" is skipped as a number and the repeated
    // text is written once. The line has the shape of a table row, with the Chinese column left
    // empty, the quotes escaped and a trailing comma, so it can be pasted into the rows.
    EXPECT_EQ(all, "[\"1.0\", \"\", \"Start \\\"now\\\"\"],\n");
}

}  // namespace

// `ShownText` works without a manager and looks the text up by the Chinese column even though
// `changeType` is 2 here. In a Chinese market the text comes back unchanged; overseas "暂时无广告"
// becomes the English of its row.
TEST_F(LanguageManagerTest, TextsTheCodeWritesInChineseShowInTheDisplayLanguage) {
    struct Case {
        const char* market;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"", "我的地图 - 存档成功！", "我的地图 - 存档成功！"},
        {"EN", "我的地图 - 存档成功！", "My world - saved!"},
        {"EN", "进入地图 - ", "Entering map - "},
        {"EN", "暂时无广告", "No advertising for the time being"},
        {"CN", "暂时无广告", "暂时无广告"},
        {"EN", "没有这一行", "没有这一行"},  // no row: the text stays
        {"EN", "Player", "Player"},          // the key is the Chinese column, never the English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.market) + " / " + c.text);
        Market(c.market);
        EXPECT_EQ(LanguageManager::ShownText(c.text), c.shown);
    }
}
