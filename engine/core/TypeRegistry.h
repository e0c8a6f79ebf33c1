#pragma once
// Reflection: every component type (and every record type nested in components or data assets)
// lists its serialized fields once. The same list drives loading templates and scenes, cloning
// with reference remapping, and debug dumps.
//
//   class Crate : public engine::Behaviour {
//       TY_TYPE(Crate)
//   public:
//       float health = 100;
//       engine::Ref<engine::GameObject> lid;
//   };
//   // Crate.cpp
//   TY_REGISTER(Crate) {
//       type.Base<engine::Behaviour>();
//       type.Field("health", &Crate::health);
//       type.Field("lid", &Crate::lid);
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Collider2D;
struct Collision2D;
class GameObject;
class TypeInfo;
template <class T>
class TypeBuilder;
class TemplateRef;
class AssetRefBase;

enum class FieldKind {
    Bool,
    Int,  // int32 (also unsigned masks)
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    Enum,          // any enum, read and written as its integer value or one of its registered names
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<SomeComponent> or Ref<SomeInterface>
    Template,      // TemplateRef: a handle to a loaded template by name
    Asset,         // AssetRef<T>: sprite, clip, data asset, text asset, resource path
    Struct,        // a nested reflected record
    List,          // std::vector of any of the above
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::function<void*(void*)> access;  // owner address -> field address
    std::function<void(void*, const void*)> copy;
    // The field's size when copying its bytes copies it (a trivially copyable type), else 0.
    uint32_t trivialSize = 0;

    // Int and Enum: the value as a 64-bit integer, and its valid range.
    std::function<int64_t(const void*)> getInt;
    std::function<void(void*, int64_t)> setInt;
    int64_t minInt = 0, maxInt = 0;
    std::vector<std::pair<std::string, int>> enumNames;

    // Object and component references. For ComponentRef, SetTarget takes the component.
    std::function<Object*(const void*)> getTarget;
    std::function<bool(void*, Object*)> setTarget;  // false when the object is not of the type
    const TypeInfo* refType = nullptr;              // component type of a ComponentRef, if reflected
    std::string refTypeName;                        // for error messages

    // Asset: which asset kind (registered loader name)
    std::string assetKind;

    // Struct
    const TypeInfo* structType = nullptr;

    // List
    std::shared_ptr<FieldInfo> element;  // its access is the identity on the element's address
    std::function<size_t(const void*)> listSize;
    std::function<void(void*, size_t)> listResize;
    std::function<void*(void*, size_t)> listAt;
};

using MethodFn = std::function<void(Component*, const std::string& argument)>;

// The per-frame and contact hooks a component type overrides. The frame loop and the contact
// dispatch call a component only for the hooks its type has (a sprite never joins the update lists).
enum ComponentHook : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookCollisionEnter = 1u << 3,
    kHookCollisionStay = 1u << 4,
    kHookCollisionExit = 1u << 5,
    kHookTriggerEnter = 1u << 6,
    kHookTriggerStay = 1u << 7,
    kHookTriggerExit = 1u << 8,
    kHookAll = ~0u,
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    int executionOrder = 0;
    uint32_t hooks = kHookAll;      // ComponentHook bits the type overrides (all when unknown)
    std::vector<FieldInfo> fields;  // base fields first
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types and records
    std::unordered_map<std::string, MethodFn> methods;   // callable by name (event listeners, messages)

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodFn* FindMethod(const std::string& methodName) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Get();
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();

    static TypeInfo& Allocate(std::type_index id, const std::string& name);
};

// Detects reflected classes: they declare `static void Reflect(TypeBuilder<T>&)` (via TY_TYPE).
template <class T>
concept Reflected = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

namespace detail {
// A hook named through a type keeps the class that declares it in its type: still Component's,
// it is the empty default. Each overload names one hook signature exactly, so an overloaded name
// (an Update(float) beside Update()) still picks the hook.
template <class C>
uint32_t HookBit(void (C::*)(), uint32_t bit) {
    return std::is_same_v<C, Component> ? 0 : bit;
}
template <class C>
uint32_t HookBit(void (C::*)(const Collision2D&), uint32_t bit) {
    return std::is_same_v<C, Component> ? 0 : bit;
}
template <class C>
uint32_t HookBit(void (C::*)(Collider2D*), uint32_t bit) {
    return std::is_same_v<C, Component> ? 0 : bit;
}
template <class M>
void FillField(FieldInfo& f);
template <class T>
void RegisterInto(TypeInfo& info);
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Inherit the fields and methods of a reflected base class.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& b = TypeRegistry::Get<B>();
        info_.base = &b;
        for (const FieldInfo& bf : b.fields) {
            FieldInfo f = bf;
            auto inner = bf.access;
            f.access = [inner](void* o) { return inner(static_cast<B*>(static_cast<T*>(o))); };
            info_.fields.push_back(std::move(f));
        }
        for (auto& [n, m] : b.methods) info_.methods[n] = m;
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        detail::FillField<M>(f);
        f.access = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Names accepted for an enum field besides its integer value.
    template <class E>
    TypeBuilder& EnumNames(const char* fieldName, std::vector<std::pair<std::string, E>> names) {
        for (FieldInfo& f : info_.fields)
            if (f.name == fieldName) {
                FieldInfo* target = f.kind == FieldKind::List ? f.element.get() : &f;
                for (auto& [n, v] : names) target->enumNames.emplace_back(n, static_cast<int>(v));
            }
        return *this;
    }

    // Lower runs first for Awake, Start and the updates (default 0).
    TypeBuilder& Order(int order) {
        info_.executionOrder = order;
        return *this;
    }

    // A method callable by name with no argument.
    TypeBuilder& Method(const char* name, void (T::*fn)()) {
        info_.methods[name] = [fn](Component* c, const std::string&) { (static_cast<T*>(c)->*fn)(); };
        return *this;
    }
    // A method callable by name with one string argument (inbound platform messages).
    TypeBuilder& Method(const char* name, void (T::*fn)(const std::string&)) {
        info_.methods[name] = [fn](Component* c, const std::string& a) { (static_cast<T*>(c)->*fn)(a); };
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeRegistry::Get() {
    static TypeInfo& info = []() -> TypeInfo& {
        TypeInfo& i = Allocate(std::type_index(typeid(T)), T::kTypeName);
        detail::RegisterInto<T>(i);
        return i;
    }();
    return info;
}

}  // namespace engine

// Declares reflection inside a class body (and makes the section after it private).
#define TY_TYPE(T)                                                                                   \
public:                                                                                              \
    static constexpr const char* kTypeName = #T;                                                     \
    static void Reflect(::engine::TypeBuilder<T>& type);                                             \
    template <class U>                                                                               \
    static uint32_t TyHooks() {                                                                      \
        return TY_HOOK_BIT(U, FixedUpdate, kHookFixedUpdate) | TY_HOOK_BIT(U, Update, kHookUpdate) | \
               TY_HOOK_BIT(U, LateUpdate, kHookLateUpdate) |                                         \
               TY_HOOK_BIT(U, OnCollisionEnter2D, kHookCollisionEnter) |                             \
               TY_HOOK_BIT(U, OnCollisionStay2D, kHookCollisionStay) |                               \
               TY_HOOK_BIT(U, OnCollisionExit2D, kHookCollisionExit) |                               \
               TY_HOOK_BIT(U, OnTriggerEnter2D, kHookTriggerEnter) |                                 \
               TY_HOOK_BIT(U, OnTriggerStay2D, kHookTriggerStay) |                                   \
               TY_HOOK_BIT(U, OnTriggerExit2D, kHookTriggerExit);                                    \
    }                                                                                                \
                                                                                                     \
private:

// One hook's bit, from inside the type: a hook that cannot be named from here (an override kept
// private by a base, a name hidden by another signature) counts as overridden, to be safe.
#define TY_HOOK_BIT(U, member, bit)                                                       \
    [] {                                                                                  \
        if constexpr (requires { ::engine::detail::HookBit(&U::member, ::engine::bit); }) \
            return ::engine::detail::HookBit(&U::member, ::engine::bit);                  \
        else                                                                              \
            return static_cast<uint32_t>(::engine::bit);                                  \
    }()
#define TY_CONCAT_INNER(a, b) a##b
#define TY_CONCAT(a, b) TY_CONCAT_INNER(a, b)
// Registers a reflected type when its library loads and opens the body of its Reflect function.
#define TY_REGISTER(T)                                                                                       \
    static const ::engine::TypeInfo& TY_CONCAT(ty_registered_, __LINE__) = ::engine::TypeRegistry::Get<T>(); \
    void T::Reflect([[maybe_unused]] ::engine::TypeBuilder<T>& type)

#include "engine/core/TypeRegistry.inl"
