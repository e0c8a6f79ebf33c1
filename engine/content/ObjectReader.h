#pragma once
// Reads object nodes and field values from JSON into live engine objects. Internal to the content
// module (it includes the JSON library).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Json.h"

namespace engine::content {

class ObjectReader {
public:
    // sourceName prefixes every error. A template reader resolves references from its root; a scene
    // reader from the scene's roots.
    ObjectReader(std::string sourceName, Scene* scene) : source_(std::move(sourceName)), scene_(scene) {}

    // A root (template prototype or scene root); null on error.
    GameObject* ReadRoot(const nlohmann::json& node);
    bool ReadRecord(const TypeInfo& type, void* record, const nlohmann::json& node, const std::string& where);
    // Sets the object and component references read so far.
    bool ResolveReferences();

    const std::string& error() const { return error_; }

private:
    struct PendingRef {
        const FieldInfo* field;
        void* address;
        std::string path;
        std::string where;
    };

    GameObject* ReadObject(const nlohmann::json& node, Transform* parent, const std::string& parentPath);
    bool ReadPose(const nlohmann::json& node, GameObject* go, const std::string& where);
    bool ReadComponent(const nlohmann::json& node, GameObject* go, const std::string& where);
    bool ReadValue(const FieldInfo& f, void* address, const nlohmann::json& v, const std::string& where);
    bool ReadReference(const FieldInfo& f, void* address, const nlohmann::json& v, const std::string& where);
    GameObject* FindByPath(const std::string& path) const;
    bool Fail(const std::string& where, const std::string& message);

    std::string source_;
    Scene* scene_ = nullptr;
    GameObject* root_ = nullptr;
    std::vector<PendingRef> refs_;
    std::string error_;
};

}  // namespace engine::content
