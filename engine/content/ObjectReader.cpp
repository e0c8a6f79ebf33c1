/*
 * Builds objects, components and records from parsed JSON by looking up each member in the type's
 * reflection data and writing the value at the field's address. ReadObject creates a node, applies
 * its pose and components, then recurses into its children; ReadValue does the matching work for
 * fields, structs and lists. References are only queued in refs_ at first, because their targets
 * may not exist yet, and ResolveReferences fills them in once the objects are built. Failures go
 * through Fail and unwind as false or null.
 */
#include "engine/content/ObjectReader.h"

#include <cstdlib>

#include "engine/core/AssetRef.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace engine::content {

using json = nlohmann::json;

namespace {

bool ReadFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

// Entries not given keep what the caller put in out, which is how a two-number position keeps its
// z. A failure can leave out partly written, so callers pass a temporary. The object form knows
// three keys, so maxCount must not exceed 3.
bool ReadVector(const json& v, float* out, size_t minCount, size_t maxCount) {
    if (v.is_array()) {
        if (v.size() < minCount || v.size() > maxCount) return false;
        for (size_t i = 0; i < v.size(); ++i)
            if (!ReadFloat(v[i], out[i])) return false;
        return true;
    }
    if (v.is_object()) {
        const char* keys[] = {"x", "y", "z"};
        size_t found = 0;
        for (size_t i = 0; i < maxCount; ++i)
            if (v.contains(keys[i])) {
                if (!ReadFloat(v[keys[i]], out[i])) return false;
                ++found;
            }
        // The size test refuses stray keys: {"x": 1, "y": 2, "w": 3} finds 2 of 3 members and
        // fails.
        return found >= minCount && found == v.size();
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A string gives bytes scaled to 0..1, while an array gives its numbers unchanged, without
// clamping. Alpha is 1 unless given, and out is written only on success.
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
        float ch[4] = {1, 1, 1, 1};
        // With 7 characters i runs from 0 to 2, with 9 from 0 to 3. "#FF8000" gives 255/255 = 1,
        // 128/255 = about 0.502 and 0, and alpha keeps its 1.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    float ch[4] = {1, 1, 1, 1};
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadFloat(v[i], ch[i])) return false;
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::string KindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "a boolean";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vector2: return "a 2D vector [x, y]";
        case FieldKind::Vector3: return "a vector [x, y, z]";
        case FieldKind::Color: return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
        case FieldKind::Enum: return "an enum value";
        case FieldKind::ObjectRef: return "an object path";
        case FieldKind::ComponentRef: return "a component's object path";
        case FieldKind::Template: return "a template name";
        case FieldKind::Asset: return "an asset name";
        case FieldKind::Struct: return "an object of fields";
        case FieldKind::List: return "an array";
    }
    return "?";
}

// Templates being read right now: a template reference back to one of them is checked later.
std::vector<std::string>& LoadingStack() {
    // One list for the process rather than one per reader, since each nested template load has an
    // ObjectReader of its own.
    static std::vector<std::string> stack;
    return stack;
}

}  // namespace

// Keeps only the first message, so a caller that fails in turn cannot cover the original cause.
// The constant false lets callers return the call directly; those that return pointers add ",
// nullptr".
bool ObjectReader::Fail(const std::string& where, const std::string& message) {
    if (error_.empty()) error_ = source_ + ": " + where + ": " + message;
    return false;
}

GameObject* ObjectReader::ReadRoot(const json& node) {
    GameObject* go = ReadObject(node, nullptr, "");
    if (!go) return nullptr;
    return go;
}

// Creates the object first, since later steps need its Transform and name, then applies members in
// a fixed order whatever their order in the JSON. Members left out keep what creation or the
// cloned template gave.
GameObject* ObjectReader::ReadObject(const json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) {
        Fail(parentPath.empty() ? "/" : parentPath, "an object node must be a JSON object");
        return nullptr;
    }
    std::string name = node.value("name", std::string());
    bool fromTemplate = node.contains("template");
    if (name.empty() && !fromTemplate) {
        Fail(parentPath.empty() ? "/" : parentPath, "object without a \"name\"");
        return nullptr;
    }
    GameObject* go = nullptr;
    // No scene means a template is being read, so new objects become prototypes, nested clones
    // included.
    bool prototype = scene_ == nullptr;
    if (fromTemplate) {
        if (!node["template"].is_string()) {
            Fail(parentPath + "/" + name, "\"template\" must be a template name");
            return nullptr;
        }
        std::string t = node["template"].get<std::string>();
        std::string err;
        GameObject* proto = Templates::Find(t, &err);
        if (!proto) {
            Fail(parentPath + "/" + (name.empty() ? t : name), err);
            return nullptr;
        }
        go = InstantiateInto(proto, parent ? nullptr : scene_, parent, prototype);
        if (!name.empty()) go->name = name;
    } else if (prototype) {
        go = GameObject::CreatePrototype(name);
        if (parent) go->transform()->SetParent(parent, false);
    } else {
        go = parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(name, scene_);
    }
    // A parent is created before its children, so the first object made is the template's root,
    // from which FindByPath starts.
    if (!root_) root_ = go;
    std::string path = parentPath + "/" + go->name;

    static const char* known[] = {"name", "template", "layer", "active", "tag", "position",
                                  "rotation", "scale", "components", "children"};
    // An unknown member is an error, so a misspelt "postion" is reported instead of leaving the
    // object at its default place.
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            Fail(path, "unknown member \"" + it.key() + "\"");
            return nullptr;
        }
    }
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) return Fail(path, "\"tag\" must be a string"), nullptr;
        go->tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
        const json& l = node["layer"];
        int layer = -1;
        if (l.is_number_integer())
            layer = l.get<int>();
        else if (l.is_string())
            layer = Layers::NameToLayer(l.get<std::string>());
        if (layer < 0 || layer > 31)
            return Fail(path, "unknown layer " + JsonExcerpt(l)), nullptr;
        go->SetLayer(layer);
    }
    if (!ReadPose(node, go, path)) return nullptr;
    if (node.contains("components")) {
        const json& comps = node["components"];
        if (!comps.is_array()) return Fail(path, "\"components\" must be an array"), nullptr;
        for (const json& c : comps)
            if (!ReadComponent(c, go, path)) return nullptr;
    }
    if (node.contains("children")) {
        const json& kids = node["children"];
        if (!kids.is_array()) return Fail(path, "\"children\" must be an array"), nullptr;
        for (const json& k : kids)
            if (!ReadObject(k, go->transform(), path)) return nullptr;
    }
    // Done last so that the flag is set on an object whose components and children are in place.
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) return Fail(path, "\"active\" must be true or false"), nullptr;
        go->SetActive(node["active"].get<bool>());
    }
    return go;
}

bool ObjectReader::ReadPose(const json& node, GameObject* go, const std::string& where) {
    Transform* t = go->transform();
    struct Entry {
        const char* key;
        Vector3 value;
    } entries[] = {{"position", t->localPosition()}, {"rotation", t->localEulerAngles()}, {"scale", t->localScale()}};
    // Each entry starts from the current transform, so omitted members and an omitted z survive: a
    // clone at (1, 2, 5) given [3, 4] ends at (3, 4, 5). Nothing is set until all three have been
    // read.
    for (Entry& e : entries) {
        if (!node.contains(e.key)) continue;
        float v[3] = {e.value.x, e.value.y, e.value.z};
        if (!ReadVector(node[e.key], v, 2, 3)) return Fail(where, std::string("\"") + e.key + "\" must be [x, y(, z)]");
        e.value = {v[0], v[1], v[2]};
    }
    t->SetLocalPositionAndEuler(entries[0].value, entries[1].value);
    t->SetLocalScale(entries[2].value);
    return true;
}

bool ObjectReader::ReadComponent(const json& node, GameObject* go, const std::string& where) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
        return Fail(where, "a component needs a \"type\"");
    std::string typeName = node["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->isComponent) return Fail(where, "unknown component type \"" + typeName + "\"");
    Component* c = nullptr;
    // The object's own Transform is edited in place. Any other type is added, with no search for
    // one that a cloned template already has.
    if (typeName == "Transform") {
        c = go->transform();
    } else {
        if (!type->create) return Fail(where, "component type \"" + typeName + "\" cannot be created");
        c = go->AddComponentOfType(*type);
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == "type") continue;
        std::string fieldWhere = where + ": " + typeName + "." + it.key();
        const FieldInfo* f = type->FindField(it.key());
        if (!f) return Fail(where + ": " + typeName, "unknown field \"" + it.key() + "\"");
        if (!ReadValue(*f, f->access(c), it.value(), fieldWhere)) return false;
    }
    // The loop above writes fields by address, past the setters. Passing the position through
    // SetLocalPosition once makes the setter's own work run as well.
    if (typeName == "Transform") go->transform()->SetLocalPosition(go->transform()->localPosition());
    return true;
}

// The path in messages grows with depth, so a field inside the third element of a list reads as
// "items[2].cost". At the top there is no path yet, and the type's name stands in when a field is
// unknown.
bool ObjectReader::ReadRecord(const TypeInfo& type, void* record, const json& node, const std::string& where) {
    if (!node.is_object()) return Fail(where, "expected an object of fields of " + type.name);
    for (auto it = node.begin(); it != node.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        std::string fw = where.empty() ? it.key() : where + "." + it.key();
        if (!f) return Fail(where.empty() ? type.name : where, "unknown field \"" + it.key() + "\"");
        if (!ReadValue(*f, f->access(record), it.value(), fw)) return false;
    }
    return true;
}

// Writes straight to address a, which must hold a field of the kind f describes, because the casts
// are unchecked.
bool ObjectReader::ReadValue(const FieldInfo& f, void* a, const json& v, const std::string& where) {
    auto bad = [&] { return Fail(where, "expected " + KindName(f.kind) + ", got " + JsonExcerpt(v)); };
    switch (f.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return bad();
            *static_cast<bool*>(a) = v.get<bool>();
            return true;
        case FieldKind::Int: {
            // The JSON library keeps 2.0 as a float, so it is refused here although it is whole.
            if (!v.is_number_integer()) return bad();
            // An unsigned value above INT64_MAX is capped first; a plain cast would turn
            // 18446744073709551615 into -1, which could pass the range test.
            int64_t n = v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                               : v.get<int64_t>();
            if (n < f.minInt || n > f.maxInt)
                return Fail(where, "integer " + JsonExcerpt(v) + " is outside [" + std::to_string(f.minInt) + ", " +
                                       std::to_string(f.maxInt) + "]");
            f.setInt(a, n);
            return true;
        }
        case FieldKind::Float:
            if (!v.is_number()) return bad();
            *static_cast<float*>(a) = v.get<float>();
            return true;
        case FieldKind::String:
            if (!v.is_string()) return bad();
            *static_cast<std::string*>(a) = v.get<std::string>();
            return true;
        case FieldKind::Vector2: {
            auto* p = static_cast<Vector2*>(a);
            float t[3] = {p->x, p->y, 0};
            if (!ReadVector(v, t, 2, 2)) return bad();
            *p = {t[0], t[1]};
            return true;
        }
        case FieldKind::Vector3: {
            auto* p = static_cast<Vector3*>(a);
            float t[3] = {p->x, p->y, p->z};
            if (!ReadVector(v, t, 2, 3)) return bad();
            *p = {t[0], t[1], t[2]};
            return true;
        }
        case FieldKind::Color:
            if (!ReadColor(v, *static_cast<Color*>(a))) return bad();
            return true;
        case FieldKind::Enum: {
            if (v.is_number_integer()) {
                int64_t n = v.get<int64_t>();
                // A number only has to lie between the limits; it is not compared with the
                // registered names.
                if (n < f.minInt || n > f.maxInt) return bad();
                f.setInt(a, n);
                return true;
            }
            if (v.is_string()) {
                for (auto& [name, value] : f.enumNames)
                    if (name == v.get<std::string>()) {
                        f.setInt(a, value);
                        return true;
                    }
                std::string names;
                for (auto& [name, value] : f.enumNames) names += (names.empty() ? "" : ", ") + name;
                return Fail(where, "unknown value " + JsonExcerpt(v) + (names.empty() ? "" : " (one of: " + names + ")"));
            }
            return bad();
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return ReadReference(f, a, v, where);
        case FieldKind::Template: {
            auto* t = static_cast<TemplateRef*>(a);
            if (v.is_null()) {
                *t = TemplateRef();
                return true;
            }
            if (!v.is_string()) return bad();
            std::string name = v.get<std::string>();
            *t = TemplateRef(name);
            auto& stack = LoadingStack();
            // A template still being loaded cannot be looked up yet, so its name is stored
            // unchecked. Any other non-empty name is looked up now, so a broken one fails this
            // load too.
            bool cyclic = std::find(stack.begin(), stack.end(), name) != stack.end();
            std::string err;
            if (!name.empty() && !cyclic && !Templates::Find(name, &err)) return Fail(where, err);
            return true;
        }
        case FieldKind::Asset: {
            auto* r = static_cast<AssetRefBase*>(a);
            if (v.is_null()) {
                r->key.clear();
                return true;
            }
            if (!v.is_string()) return bad();
            r->key = v.get<std::string>();
            // Kinds whose module is loaded are checked now; the rest resolve when first used.
            if (!r->key.empty() && Assets::HasLoader(f.assetKind)) {
                std::string err;
                if (!Assets::Load(f.assetKind, r->key, &err)) return Fail(where, err);
            }
            return true;
        }
        case FieldKind::Struct: return ReadRecord(*f.structType, a, v, where);
        case FieldKind::List: {
            if (!v.is_array()) return bad();
            // Sized once before any element is read, because queued references hold element
            // addresses that a later resize could move.
            f.listResize(a, v.size());
            for (size_t i = 0; i < v.size(); ++i)
                if (!ReadValue(*f.element, f.listAt(a, i), v[i], where + "[" + std::to_string(i) + "]")) return false;
            return true;
        }
    }
    return bad();
}

// Null or an empty string clears the field at once; a path is queued with the field's address. The
// object holding the field, and f itself, must therefore stay where they are until
// ResolveReferences runs.
bool ObjectReader::ReadReference(const FieldInfo& f, void* a, const json& v, const std::string& where) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        f.setTarget(a, nullptr);
        return true;
    }
    if (!v.is_string()) return Fail(where, "expected " + KindName(f.kind) + ", got " + JsonExcerpt(v));
    refs_.push_back({&f, a, v.get<std::string>(), where});
    return true;
}

// A template path is relative to the root, so "Body/Arm" starts at a child of it and "." is the
// root itself. A scene path starts with a root's name: "Player/Body/Arm" looks for "Body/Arm"
// under "Player".
GameObject* ObjectReader::FindByPath(const std::string& path) const {
    if (!scene_) {
        if (!root_) return nullptr;
        if (path == ".") return root_;
        Transform* t = root_->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : scene_->roots()) {
        // Roots may share a name: when the rest of the path is missing under one, the next of that
        // name is tried.
        if (r->name != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

bool ObjectReader::ResolveReferences() {
    for (const PendingRef& r : refs_) {
        GameObject* go = FindByPath(r.path);
        if (!go) return Fail(r.where, "no object at path \"" + r.path + "\"");
        if (r.field->kind == FieldKind::ObjectRef) {
            if (!r.field->setTarget(r.address, go)) return Fail(r.where, "object \"" + r.path + "\" has the wrong type");
            continue;
        }
        bool set = false;
        // setTarget refuses a component of the wrong type, so the first one it accepts wins when
        // an object has several that fit.
        for (const auto& c : go->Components())
            if (r.field->setTarget(r.address, c.get())) {
                set = true;
                break;
            }
        if (!set)
            return Fail(r.where, "no component " + (r.field->refTypeName.empty() ? std::string("of the field's type")
                                                                                  : r.field->refTypeName) +
                                     " on \"" + r.path + "\"");
    }
    refs_.clear();
    // Also false when an earlier read recorded an error, so success here covers the reader's whole
    // run.
    return error_.empty();
}

// Calls must pair up: popping an empty vector is undefined, and a name left behind would let later
// fields naming that template go unchecked.
void PushLoading(const std::string& name) { LoadingStack().push_back(name); }
void PopLoading() { LoadingStack().pop_back(); }

}  // namespace engine::content
