#pragma once
// Template parts of the reflection: how each C++ field type maps to a FieldKind.
#include <limits>

#include "engine/core/AssetRef.h"

namespace engine::detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class M>
void FillIntAccess(FieldInfo& f) {
    f.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const M*>(p)); };
    f.setInt = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
}

template <class M>
void FillField(FieldInfo& f) {
    f.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (std::is_trivially_copyable_v<M>) f.trivialSize = static_cast<uint32_t>(sizeof(M));
    if constexpr (std::is_same_v<M, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_integral_v<M>) {
        static_assert(sizeof(M) <= 4, "reflected integers are 32-bit");
        f.kind = FieldKind::Int;
        f.minInt = std::numeric_limits<M>::min();
        f.maxInt = std::numeric_limits<M>::max();
        FillIntAccess<M>(f);
    } else if constexpr (std::is_same_v<M, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<M, Vector2>) {
        f.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<M, Vector3>) {
        f.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<M, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (std::is_enum_v<M>) {
        f.kind = FieldKind::Enum;
        f.minInt = std::numeric_limits<int32_t>::min();
        f.maxInt = std::numeric_limits<int32_t>::max();
        FillIntAccess<M>(f);
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        f.kind = std::is_base_of_v<GameObject, Target> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
        if constexpr (requires { Target::kTypeName; }) f.refTypeName = Target::kTypeName;
        f.getTarget = [](const void* p) { return static_cast<const M*>(p)->Target(); };
        f.setTarget = [](void* p, Object* o) {
            auto& ref = *static_cast<M*>(p);
            if (!o) {
                ref.Reset();
                return true;
            }
            auto* t = dynamic_cast<Target*>(o);
            if (!t) return false;
            ref.Reset(t);
            return true;
        };
    } else if constexpr (std::is_same_v<M, TemplateRef>) {
        f.kind = FieldKind::Template;
    } else if constexpr (std::is_base_of_v<AssetRefBase, M>) {
        f.kind = FieldKind::Asset;
        f.assetKind = M::kAssetKind;
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        f.kind = FieldKind::List;
        f.element = std::make_shared<FieldInfo>();
        f.element->name = "[]";
        FillField<E>(*f.element);
        f.element->access = [](void* p) { return p; };
        f.listSize = [](const void* p) { return static_cast<const M*>(p)->size(); };
        f.listResize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        f.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
    } else if constexpr (Reflected<M>) {
        f.kind = FieldKind::Struct;
        f.structType = &TypeRegistry::Get<M>();
    } else {
        static_assert(kAlwaysFalse<M>, "this field type cannot be reflected");
    }
}

template <class T>
void RegisterInto(TypeInfo& info) {
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) info.hooks = T::template TyHooks<T>();
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
}

}  // namespace engine::detail
