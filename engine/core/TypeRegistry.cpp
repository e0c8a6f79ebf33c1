/*
 * Holds the table of reflected types: one map owns each TypeInfo by C++ type, another finds it by
 * name. Each TypeInfo sits behind a unique_ptr, so its address stays put as the map grows; IsA and
 * the references handed out rely on that.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*> byName;
};
// Built on first use, since TY_REGISTER calls in here during the static initialization of other
// files.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

TypeInfo& TypeRegistry::Allocate(std::type_index id, const std::string& name) {
    Registry& r = Reg();
    auto& slot = r.byType[id];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = name;
    }
    r.byName[name] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& m = Reg().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Reg().byName) out.push_back(t);
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Needs no walk up the base chain: TypeBuilder's Base has already copied the inherited methods in.
const MethodFn* TypeInfo::FindMethod(const std::string& methodName) const {
    auto it = methods.find(methodName);
    return it == methods.end() ? nullptr : &it->second;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
