/*
 * Keeps two process-wide registries: shared assets by kind and key, and template prototypes by
 * name. A lookup tries its map first, then the registered loader, and stores only what loaded, so
 * a failed request runs the loader again next time. Cached assets are kept alive by shared
 * pointers, while a template entry is a Ref that can come up null and is then loaded anew.
 */
#include "engine/core/AssetRef.h"

#include <map>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct AssetState {
    std::map<std::string, Assets::Loader> loaders;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> cache;
};
AssetState& AS() {
    static AssetState s;
    return s;
}

struct TemplateState {
    Templates::Loader loader;
    std::map<std::string, Ref<GameObject>> byName;
};
TemplateState& TS() {
    static TemplateState s;
    return s;
}
}  // namespace

void Assets::RegisterLoader(const std::string& kind, Loader loader) { AS().loaders[kind] = std::move(loader); }

bool Assets::HasLoader(const std::string& kind) { return AS().loaders.count(kind) > 0; }

std::shared_ptr<void> Assets::Load(const std::string& kind, const std::string& key, std::string* error) {
    AssetState& s = AS();
    auto ck = std::make_pair(kind, key);
    if (auto it = s.cache.find(ck); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(kind);
    if (lit == s.loaders.end()) {
        if (error) *error = "no loader for assets of kind '" + kind + "'";
        return nullptr;
    }
    std::string err;
    std::shared_ptr<void> asset = lit->second(key, &err);
    if (!asset) {
        // A loader that fails without a message still gives one: kind "clip" and key "jump" yield
        // "clip 'jump' not found".
        if (error) *error = err.empty() ? kind + " '" + key + "' not found" : err;
        return nullptr;
    }
    s.cache[ck] = asset;
    return asset;
}

void Assets::Put(const std::string& kind, const std::string& key, std::shared_ptr<void> asset) {
    AS().cache[{kind, key}] = std::move(asset);
}

void Assets::ClearCache() { AS().cache.clear(); }

TemplateRef::TemplateRef(GameObject* prototype) : cached_(prototype) {
    if (prototype) name = Templates::NameOf(prototype);
}

GameObject* TemplateRef::Get() const {
    // The cached object wins over the name, so a changed name has no effect until the cached
    // reference goes null.
    if (GameObject* go = cached_.Get()) return go;
    if (name.empty()) return nullptr;
    GameObject* go = Templates::Find(name);
    cached_ = go;
    return go;
}

void Templates::SetLoader(Loader loader) { TS().loader = std::move(loader); }

GameObject* Templates::Find(const std::string& name, std::string* error) {
    TemplateState& s = TS();
    if (auto it = s.byName.find(name); it != s.byName.end()) {
        if (GameObject* go = it->second.Get()) return go;
        // The dead entry goes before the loader runs, so a failed load leaves no stale name
        // behind.
        s.byName.erase(it);
    }
    if (!s.loader) {
        if (error) *error = "template '" + name + "' is not loaded and no template loader is installed";
        return nullptr;
    }
    std::string err;
    GameObject* go = s.loader(name, &err);
    if (!go) {
        if (error) *error = err.empty() ? "template '" + name + "' not found" : err;
        return nullptr;
    }
    s.byName[name] = go;
    return go;
}

void Templates::Register(const std::string& name, GameObject* prototype) { TS().byName[name] = prototype; }

std::string Templates::NameOf(const GameObject* prototype) {
    // Walks the map in name order, so a prototype registered as both "a" and "b" reports "a"; an
    // unregistered one falls back to its own object name.
    for (auto& [n, ref] : TS().byName)
        if (ref.Get() == prototype) return n;
    return prototype ? prototype->name : std::string();
}

void Templates::Clear() { TS().byName.clear(); }

}  // namespace engine
