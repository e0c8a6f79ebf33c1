#pragma once
// Templates, scenes and data assets are JSON files in content/, read through the reflection of
// the component and record types. An object node:
//
//   { "name": "Crate", "layer": "Props", "active": true, "tag": "Untagged",
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "prop_crate", "sortingOrder": 2 } ],
//     "children": [ ... ] }
//
// or, inside a scene or a template, { "template": "crate", "name": ..., "position": ... } for a
// clone of another template. Field values: numbers, booleans, strings; vectors as [x, y(, z)];
// colours as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]; enums as their integer or registered name;
// object references as a path of names ("." is a template's root, "Body/Arm" a descendant; in a
// scene the path starts with a root object's name); component references as the same path, the
// first component of the field's type on that object; templates and assets by name.
// Every error names the file, the object path, the component and the field.
#include <memory>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
class Scene;

namespace content {

// Installs the template loader (content/templates/<name>.json) and the scene builder
// (content/scenes/<name>.json).
void InstallLoaders();

// Builds an inactive prototype from template text.
GameObject* LoadTemplate(const std::string& text, const std::string& sourceName, std::string* error);
// Builds the objects of scene text into `scene`.
bool LoadScene(const std::string& text, const std::string& sourceName, Scene& scene, std::string* error);
// Fills a reflected record from JSON text (a data asset).
bool FillRecord(const TypeInfo& type, void* record, const std::string& text, const std::string& sourceName,
                std::string* error);

// Loads every template of content/templates and reports the first broken one (start-up and tests
// check that nothing is broken before a game starts).
bool CheckAllTemplates(std::string* error);

bool FillRecordFromFile(const TypeInfo& type, void* record, const std::string& contentRelativePath,
                        std::string* error);

// A reflected record type T (TY_TYPE, with `static constexpr const char* kAssetKind`) becomes a
// data asset kind: AssetRef<T>{"data/catalogue.json"} loads and caches it.
template <class T>
void RegisterDataAsset() {
    Assets::RegisterLoader(T::kAssetKind, [](const std::string& key, std::string* error) -> std::shared_ptr<void> {
        auto record = std::make_shared<T>();
        if (!FillRecordFromFile(TypeRegistry::Get<T>(), record.get(), key, error)) return nullptr;
        return record;
    });
}

// A readable JSON dump of an object tree's reflected state, for debugging.
std::string Dump(const GameObject* root);

}  // namespace content
}  // namespace engine
