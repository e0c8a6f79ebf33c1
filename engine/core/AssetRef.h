#pragma once
// References from serialized fields to shipped content: templates by name and assets (sprites,
// clips, data assets, text assets) by key. Both resolve lazily through registries that the
// loading modules fill, and cache what they found.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A handle to a loaded template (an inactive prototype object), compared by identity.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string templateName) : name(std::move(templateName)) {}
    explicit TemplateRef(GameObject* prototype);

    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TemplateRef& o) const { return Get() == o.Get(); }

    std::string name;

private:
    mutable Ref<GameObject> cached_;
};

class AssetRefBase {
public:
    std::string key;
    bool Empty() const { return key.empty() && !cachedVoid_; }

protected:
    mutable std::shared_ptr<void> cachedVoid_;
};

// Loads and caches assets by kind and key. A kind is registered by the module that knows how to
// load it ("sprite" by rendering, "clip" by audio, data assets by their own types).
class Assets {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& key, std::string* error)>;
    static void RegisterLoader(const std::string& kind, Loader loader);
    static bool HasLoader(const std::string& kind);
    // Null with *error set when the asset cannot be loaded.
    static std::shared_ptr<void> Load(const std::string& kind, const std::string& key, std::string* error = nullptr);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& key, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(Load(T::kAssetKind, key, error));
    }
    // Puts an asset made at run time into the cache under a key.
    static void Put(const std::string& kind, const std::string& key, std::shared_ptr<void> asset);
    static void ClearCache();
};

template <class T>
class AssetRef : public AssetRefBase {
public:
    static constexpr const char* kAssetKind = T::kAssetKind;
    AssetRef() = default;
    explicit AssetRef(std::string k) { key = std::move(k); }
    AssetRef(std::shared_ptr<T> asset) { Set(std::move(asset)); }  // NOLINT

    std::shared_ptr<T> Get() const {
        if (!cachedVoid_ && !key.empty()) cachedVoid_ = Assets::Load(kAssetKind, key);
        return std::static_pointer_cast<T>(cachedVoid_);
    }
    T* operator->() const { return Get().get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(std::shared_ptr<T> asset, std::string k = {}) {
        cachedVoid_ = std::move(asset);
        key = std::move(k);
    }
    bool operator==(const AssetRef& o) const { return Get() == o.Get(); }
};

// Template registry: prototypes by name, loaded on first use through the registered loader.
class Templates {
public:
    using Loader = std::function<GameObject*(const std::string& name, std::string* error)>;
    static void SetLoader(Loader loader);
    // Null with *error set when the template is unknown or broken.
    static GameObject* Find(const std::string& name, std::string* error = nullptr);
    static void Register(const std::string& name, GameObject* prototype);
    static std::string NameOf(const GameObject* prototype);
    static void Clear();
};

}  // namespace engine
