// Templates, scenes and data assets read from JSON through reflection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentPaths.h"

using namespace engine;

namespace {

// Checks that JSON files written to a temporary content directory turn into templates, scenes and
// data assets whose fields are filled through the registrations at the end of the file. The
// fixture creates the directory, points the engine at it and installs the loaders; a test then
// writes its files and asks Templates, SceneManager or Assets for them. Widget brings together
// scalar, vector, enum, reference and list fields, while Catalogue is the root of a data file. The
// template failure tests compare the error text and also count the runtime's objects, so a refused
// template must leave none behind.
enum class Kind { Small = 0, Big = 1 };

// A plain record without a Behaviour base, read as an element of a list. A wrong value inside it
// is reported with its index, as in entries[0].name.
struct Stat {
    TY_TYPE(Stat)
public:
    std::string name;
    int value = 0;
};

// Count, speed, flag, size and kind default to values other than those in kCrate, so a field the
// loader skipped would keep its default and fail the comparison.
class Widget : public Behaviour {
    TY_TYPE(Widget)
public:
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string text;
    Vector2 size{1, 1};
    Vector3 offset;
    Color tint;
    Kind kind = Kind::Small;
    // Written in JSON as an object name or a slash path. A path that leads nowhere is an error,
    // not an empty reference.
    Ref<GameObject> target;
    // The JSON names an object here too, but the reference must end up at the Widget on that
    // object.
    Ref<Widget> peer;
    TemplateRef spawn;
    std::vector<Stat> stats;
};

// Loaded as a whole file through AssetRef or Assets::Load, once RegisterDataAsset has been called
// for it.
struct Catalogue {
    TY_TYPE(Catalogue)
public:
    static constexpr const char* kAssetKind = "test-catalogue";
    std::vector<Stat> entries;
    int version = 0;
};

class ContentTest : public ::testing::Test {
protected:
    // The process id in the directory name keeps test processes that run side by side apart, and
    // leftovers under the same id are removed first. Layer 5 is named because kCrate gives its
    // layer as "Props" and a test expects the number 5 back.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("ty_content_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "data");
        SetContentDir(dir.string());
        content::InstallLoaders();
        Layers::SetName(5, "Props");
    }
    // The content directory and the layer names are not set through rt, so they are reset here to
    // keep them from reaching later tests.
    void TearDown() override {
        SetContentDir("");
        Layers::ResetNames();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before a loader opens the file. The folder in rel must exist already; SetUp makes templates,
    // scenes and data.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    Runtime rt;
    std::filesystem::path dir;
};

// Size is given as an array and offset as an object, so both forms of a vector are read. Target
// and peer name a child that comes later in the text, which means references can be resolved only
// once the children exist. Spawn names a second template, so a test that loads this text must also
// write templates/ball.json.
const char* kCrate = R"({
  "name": "Crate", "layer": "Props", "position": [1, 2],
  "components": [{"type": "Widget", "count": 3, "speed": 2.5, "flag": true, "text": "箱子",
                  "size": [2, 3], "offset": {"x": 1, "y": 2, "z": 3}, "tint": "#FF000080",
                  "kind": "Big", "target": "Lid", "peer": "Lid", "spawn": "ball",
                  "stats": [{"name": "hp", "value": 10}]}],
  "children": [{"name": "Lid", "active": false, "components": [{"type": "Widget"}]}]
})";

TEST_F(ContentTest, TemplateFieldsAndInternalReferencesSurviveInstantiate) {
    Write("templates/crate.json", kCrate);
    Write("templates/ball.json", R"({"name": "Ball"})");
    std::string err;
    GameObject* proto = Templates::Find("crate", &err);
    ASSERT_NE(proto, nullptr) << err;
    EXPECT_TRUE(proto->IsPrototype());
    auto* w = proto->GetComponent<Widget>();
    ASSERT_NE(w, nullptr) << "components can be read on a template";
    EXPECT_EQ(w->count, 3);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(w->speed, 2.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->text, "箱子");
    EXPECT_EQ(w->size, (Vector2{2, 3}));
    EXPECT_EQ(w->offset, (Vector3{1, 2, 3}));
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(w->kind, Kind::Big);
    // Comparing pointers shows that the reference and a lookup by name share one prototype instead
    // of loading two.
    EXPECT_EQ(w->spawn.Get(), Templates::Find("ball"));
    ASSERT_EQ(w->stats.size(), 1u);
    EXPECT_EQ(w->stats[0].value, 10);
    EXPECT_EQ(proto->GetLayer(), 5);

    GameObject* clone = Instantiate(proto);
    auto* cw = clone->GetComponent<Widget>();
    // Looked up under the clone, so a reference that still led to the template's own lid would
    // fail the next two checks.
    GameObject* lid = clone->transform()->Find("Lid")->gameObject();
    EXPECT_EQ(cw->target.Get(), lid);
    EXPECT_EQ(cw->peer.Get(), lid->GetComponent<Widget>());
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_FLOAT_EQ(clone->transform()->position().y, 2);
}

TEST_F(ContentTest, BrokenTemplatesNameFileObjectComponentAndField) {
    // An error gives the file, the object's path from the root, the component and field if there
    // is one, then the reason. In the second case /A/B is child B of root A. 3000000000 is above
    // the int maximum of 2147483647 and must be refused, not wrapped.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"name": "A", "components": [{"type": "Widget", "count": "three"}]})",
         "content/templates/broken.json: /A: Widget.count: expected an integer, got \"three\""},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Widget", "speeed": 1}]}]})",
         "content/templates/broken.json: /A/B: Widget: unknown field \"speeed\""},
        {R"({"name": "A", "components": [{"type": "Gadget"}]})",
         "content/templates/broken.json: /A: unknown component type \"Gadget\""},
        {R"({"name": "A", "components": [{"type": "Widget", "kind": "Huge"}]})",
         "content/templates/broken.json: /A: Widget.kind: unknown value \"Huge\" (one of: Small, Big)"},
        {R"({"name": "A", "components": [{"type": "Widget", "target": "Nope"}]})",
         "content/templates/broken.json: /A: Widget.target: no object at path \"Nope\""},
        {R"({"name": "A", "components": [{"type": "Widget", "count": 3000000000}]})",
         "content/templates/broken.json: /A: Widget.count: integer 3000000000 is outside [-2147483648, "
         "2147483647]"},
        {R"({"name": "A", "layer": "Nowhere"})",
         "content/templates/broken.json: /A: unknown layer \"Nowhere\""},
        {R"({"name": "A", "children": [{"name": ["B"]}]})",
         "content/templates/broken.json: /A: \"name\" must be a string, got [\"B\"]"},
        {R"({"name": "A", "components": [{"type": "Widget", "spawn": "missing"}]})",
         "content/templates/broken.json: /A: Widget.spawn: template 'missing' not found"},
    };
    for (const Case& c : cases) {
        // The cases share one file name, so what Templates holds from the round before is dropped
        // before the new text is read.
        Templates::Clear();
        Write("templates/broken.json", c.text);
        size_t before = rt.AllObjects().size();
        std::string err;
        EXPECT_EQ(Templates::Find("broken", &err), nullptr) << c.text;
        // A search from the back limited to position 0 finds the text only at the very start, so
        // this is a prefix test and more may follow.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << "got: " << err;
        // Objects already built when the error turned up must be gone again.
        EXPECT_EQ(rt.AllObjects().size(), before);
    }
    // A name longer than a file name can be: refused by its path, not thrown at by the file system.
    Templates::Clear();
    // 300 characters are more than the 255 that common file systems allow for one name.
    Write("templates/broken.json", R"({"name": "A", "components": [{"type": "Widget", "spawn": ")" +
                                       std::string(300, 'x') + R"("}]})");
    std::string longName;
    EXPECT_EQ(Templates::Find("broken", &longName), nullptr);
    EXPECT_NE(longName.find("Widget.spawn: resource path \"templates/xxx"), std::string::npos) << longName;
    EXPECT_NE(longName.find("has a name that is too long"), std::string::npos) << longName;
    Write("templates/syntax.json", R"({"name": "A",})");
    std::string err;
    EXPECT_EQ(Templates::Find("syntax", &err), nullptr);
    EXPECT_NE(err.find("content/templates/syntax.json:1:"), std::string::npos) << err;
}

// Outside text that would take a reader down: children nested thousands deep are refused before any
// object is made, and a huge bad value is quoted as a short excerpt.
TEST_F(ContentTest, DeepOrHugeTemplatesAreRefusedWithAShortError) {
    // 20000 openings, one leaf and 20000 closings make well-formed JSON, so the depth is what gets
    // it refused and not the syntax.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    // Puts an array of 100001 ones where an integer belongs. The loop ends on a comma, so the last
    // 1 is added by hand.
    std::string huge = R"({"name": "A", "components": [{"type": "Widget", "count": [)";
    for (int i = 0; i < 100000; ++i) huge += "1,";
    huge += "1]}]}";
    struct Case {
        std::string text;
        std::string error;
    };
    // The deep case is reported by its position in the JSON, /children/0 and so on, and not by
    // object names as in the test above.
    const Case cases[] = {
        {deep, "content/templates/broken.json: /children/0/children/0/children/0/"},
        {huge,
         "content/templates/broken.json: /A: Widget.count: expected an integer, got "
         "[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1..."},
    };
    for (const Case& c : cases) {
        Templates::Clear();
        Write("templates/broken.json", c.text);
        size_t before = rt.AllObjects().size();
        std::string err;
        EXPECT_EQ(Templates::Find("broken", &err), nullptr);
        // The message is cut as well, so a failure here does not print a huge error.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << "got: " << err.substr(0, 300);
        EXPECT_LT(err.size(), 600u);  // the path of the deepest allowed level and a short excerpt
        EXPECT_EQ(rt.AllObjects().size(), before);
    }
}

TEST_F(ContentTest, SceneObjectsReferenceEachOtherAndTemplatesAndWakeOnActivation) {
    Write("templates/crate.json", kCrate);
    Write("templates/ball.json", R"({"name": "Ball"})");
    // Target leads from one root object to a child of another by a path that starts at the root.
    // The last entry places a template and overrides its name and position; its components and its
    // lid still come from kCrate.
    Write("scenes/World.json", R"({"objects": [
        {"name": "Containers", "children": [{"name": "Blocks"}]},
        {"name": "Spawner", "components": [{"type": "Widget", "target": "Containers/Blocks"}]},
        {"template": "crate", "name": "StartCrate", "position": [4, 0]}
    ]})");
    std::string err;
    ASSERT_TRUE(SceneManager::LoadScene("World", &err)) << err;
    GameObject* spawner = GameObject::Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->GetComponent<Widget>()->target.Get(), GameObject::Find("Blocks"));
    GameObject* crate = GameObject::Find("StartCrate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->IsPrototype());
    EXPECT_FLOAT_EQ(crate->transform()->position().x, 4);
    // The placed copy refers to its own lid, just as a copy made by Instantiate does.
    EXPECT_EQ(crate->GetComponent<Widget>()->target.Get(), crate->transform()->Find("Lid")->gameObject());
}

TEST_F(ContentTest, DataAssetsLoadThroughAssetRefs) {
    // Registration comes before the first load of a Catalogue.
    content::RegisterDataAsset<Catalogue>();
    Write("data/cat.json",
          R"({"version": 2, "entries": [{"name": "a", "value": 1}, {"name": "b", "value": 2}]})");
    AssetRef<Catalogue> ref("data/cat.json");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->version, 2);
    EXPECT_EQ(ref->entries[1].name, "b");
    std::string err;
    Write("data/bad.json", R"({"version": 2, "entries": [{"name": 5}]})");
    EXPECT_EQ(Assets::Load<Catalogue>("data/bad.json", &err), nullptr);
    // A data asset has no objects, so the error goes from the file straight to the field.
    EXPECT_EQ(err, "content/data/bad.json: entries[0].name: expected a string, got 5");
    EXPECT_EQ(Assets::Load<Catalogue>("../outside.json", &err), nullptr) << "paths never leave content/";
}

}  // namespace

// The strings in these registrations are the keys the JSON texts use and the names the errors
// print; the members could be renamed without touching content.
TY_REGISTER(Stat) {
    type.Field("name", &Stat::name);
    type.Field("value", &Stat::value);
}
TY_REGISTER(Widget) {
    type.Base<Behaviour>();
    type.Field("count", &Widget::count);
    type.Field("speed", &Widget::speed);
    type.Field("flag", &Widget::flag);
    type.Field("text", &Widget::text);
    type.Field("size", &Widget::size);
    type.Field("offset", &Widget::offset);
    type.Field("tint", &Widget::tint);
    type.Field("kind", &Widget::kind);
    // Ties the JSON strings to the enum values. The error for an unknown value lists these names.
    type.EnumNames<Kind>("kind", {{"Small", Kind::Small}, {"Big", Kind::Big}});
    type.Field("target", &Widget::target);
    type.Field("peer", &Widget::peer);
    type.Field("spawn", &Widget::spawn);
    type.Field("stats", &Widget::stats);
}
TY_REGISTER(Catalogue) {
    type.Field("entries", &Catalogue::entries);
    type.Field("version", &Catalogue::version);
}
