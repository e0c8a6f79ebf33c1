/*
 * Turns content files into objects and data records, and turns objects back into JSON for
 * debugging. The text functions parse, hand the document to an ObjectReader and report its first
 * error; the by-name functions find and read the file first and then call them. InstallLoaders
 * gives the by-name functions to Templates and SceneManager, so reading one template can lead back
 * here for another through Templates::Find. The dump half walks the same reflected fields in the
 * other direction.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ObjectReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentPaths.h"

namespace engine::content {

// Defined beside ObjectReader's loading stack and declared here by hand, so the signatures must
// match.
void PushLoading(const std::string& name);
void PopLoading();

using json = nlohmann::json;

GameObject* LoadTemplate(const std::string& text, const std::string& sourceName, std::string* error) {
    auto doc = ParseJson(text, sourceName, error);
    if (!doc) return nullptr;
    // Without a scene the reader makes prototypes and takes reference paths from the template's
    // root.
    ObjectReader reader(sourceName, nullptr);
    GameObject* root = reader.ReadRoot(*doc);
    if (root && reader.ResolveReferences()) return root;
    if (error) *error = reader.error();
    if (root) Object::DestroyImmediate(root);  // nothing half-built stays behind
    return nullptr;
}

bool LoadScene(const std::string& text, const std::string& sourceName, Scene& scene, std::string* error) {
    auto doc = ParseJson(text, sourceName, error);
    if (!doc) return false;
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        if (error) *error = sourceName + ": a scene is {\"objects\": [...]}";
        return false;
    }
    ObjectReader reader(sourceName, &scene);
    // One reader takes every root, and references are resolved after the loop, so an object may
    // point at a root listed further down.
    for (const json& node : (*doc)["objects"])
        if (!reader.ReadRoot(node)) {
            if (error) *error = reader.error();
            return false;  // the scene manager discards the partly built scene
        }
    if (!reader.ResolveReferences()) {
        if (error) *error = reader.error();
        return false;
    }
    return true;
}

// Members missing from the JSON leave the record's current values alone, so defaults survive.
// After a failure the fields read so far stay written, so the caller should drop the record, as
// RegisterDataAsset does.
bool FillRecord(const TypeInfo& type, void* record, const std::string& text, const std::string& sourceName,
                std::string* error) {
    auto doc = ParseJson(text, sourceName, error);
    if (!doc) return false;
    ObjectReader reader(sourceName, nullptr);
    if (!reader.ReadRecord(type, record, *doc, "")) {
        if (error) *error = reader.error();
        return false;
    }
    return true;
}

bool FillRecordFromFile(const TypeInfo& type, void* record, const std::string& relative, std::string* error) {
    auto path = ResolveContentPath(relative, error);
    if (!path) return false;
    auto text = ReadTextFile(*path, error);
    if (!text) return false;
    return FillRecord(type, record, *text, "content/" + relative, error);
}

static GameObject* LoadTemplateByName(const std::string& name, std::string* error) {
    auto path = ResolveContentPath("templates/" + name + ".json", error);
    if (!path) return nullptr;
    std::error_code ec;
    // exists() returns false both for a missing file and for a failed query; ec is set only for
    // the second, which picks the message.
    if (!std::filesystem::exists(*path, ec)) {
        if (error) {
            *error = ec ? "template '" + name + "': cannot read content/templates/" + name +
                              ".json: " + ec.message()
                        : "template '" + name + "' not found (no content/templates/" + name + ".json)";
        }
        return nullptr;
    }
    auto text = ReadTextFile(*path, error);
    if (!text) return nullptr;
    // While the name is on the loading stack, a Template field that names it is accepted without a
    // lookup. If "crate" holds a field naming "crate", looking it up now would ask for a template
    // that is not finished yet.
    PushLoading(name);
    GameObject* go = LoadTemplate(*text, "content/templates/" + name + ".json", error);
    PopLoading();
    return go;
}

static bool BuildSceneByName(const std::string& name, Scene& scene, std::string* error) {
    auto path = ResolveContentPath("scenes/" + name + ".json", error);
    if (!path) return false;
    auto text = ReadTextFile(*path, error);
    if (!text) return false;
    return LoadScene(*text, "content/scenes/" + name + ".json", scene, error);
}

void InstallLoaders() {
    Templates::SetLoader(LoadTemplateByName);
    SceneManager::SetBuilder(BuildSceneByName);
}

bool CheckAllTemplates(std::string* error) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(ContentDir()) / "templates";
    // A content folder without templates has nothing to check and passes.
    if (!fs::exists(dir)) return true;
    std::vector<std::string> names;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") {
            // A file props/crate.json under the folder becomes "props/crate", the form
            // LoadTemplateByName expects, with forward slashes on every platform.
            fs::path rel = fs::relative(e.path(), dir);
            rel.replace_extension();
            names.push_back(rel.generic_string());
        }
    // Directory order is unspecified, so sorting makes the first reported failure the same on each
    // run.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        if (!Templates::Find(n, error)) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Debug dump

namespace {
// Declared early because struct fields make DumpValue and DumpRecord call each other.
json DumpValue(const FieldInfo& f, const void* a);

json DumpRecord(const TypeInfo& type, const void* record) {
    json out = json::object();
    // access takes a mutable pointer, hence the cast; the dump only reads through it.
    for (const FieldInfo& f : type.fields) out[f.name] = DumpValue(f, f.access(const_cast<void*>(record)));
    return out;
}

json DumpValue(const FieldInfo& f, const void* a) {
    switch (f.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(a);
        case FieldKind::Int:
        case FieldKind::Enum:
            return f.getInt(a);
        case FieldKind::Float:
            return *static_cast<const float*>(a);
        case FieldKind::String:
            return *static_cast<const std::string*>(a);
        case FieldKind::Vector2: {
            auto* v = static_cast<const Vector2*>(a);
            return json::array({v->x, v->y});
        }
        case FieldKind::Vector3: {
            auto* v = static_cast<const Vector3*>(a);
            return json::array({v->x, v->y, v->z});
        }
        case FieldKind::Color: {
            auto* c = static_cast<const Color*>(a);
            return json::array({c->r, c->g, c->b, c->a});
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // The instance id tells apart objects that share a name. The result is for people to
            // read and is not a path that ObjectReader could resolve.
            Object* t = f.getTarget(a);
            return t ? json(t->GetName() + "#" + std::to_string(t->GetInstanceID())) : json(nullptr);
        }
        case FieldKind::Template:
            return static_cast<const TemplateRef*>(a)->name;
        case FieldKind::Asset:
            return static_cast<const AssetRefBase*>(a)->key;
        case FieldKind::Struct:
            return DumpRecord(*f.structType, a);
        case FieldKind::List: {
            json arr = json::array();
            void* p = const_cast<void*>(a);
            for (size_t i = 0; i < f.listSize(a); ++i) arr.push_back(DumpValue(*f.element, f.listAt(p, i)));
            return arr;
        }
    }
    return nullptr;
}

json DumpObject(const GameObject* go) {
    json node = json::object();
    node["name"] = go->name;
    node["active"] = go->activeSelf();
    node["layer"] = go->GetLayer();
    json comps = json::array();
    for (const auto& c : go->Components()) {
        const TypeInfo* type = c->GetType();
        if (!type) continue;
        json jc = DumpRecord(*type, c.get());
        // Written after the fields, so the type name wins over a field called "type".
        jc["type"] = type->name;
        comps.push_back(jc);
    }
    node["components"] = comps;
    json kids = json::array();
    for (size_t i = 0; i < go->ChildCount(); ++i) kids.push_back(DumpObject(go->ChildObject(i)));
    if (!kids.empty()) node["children"] = kids;
    return node;
}
}  // namespace

std::string Dump(const GameObject* root) {
    return root ? DumpObject(root).dump(2) : "null";
}

}  // namespace engine::content
