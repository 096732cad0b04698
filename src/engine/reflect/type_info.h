#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/value.h"

namespace Engine {

enum MemberFlags : unsigned {
    NoFlags = 0,
    /// Read from and written to files, and copied to clones, in the order of the description.
    Stored = 1,
    /// Scripts do not see it.
    Hidden = 2,
    /// Scripts may read it on a destroyed object, and get true.
    TrueWhenDestroyed = 4,
};
constexpr MemberFlags operator|(MemberFlags a, MemberFlags b) {
    return static_cast<MemberFlags>(unsigned{a} | b);
}

/// A C++ function or field behind a uniform call, which allocates nothing of its own.
///
/// `self` is what `Value::SelfFor` gives: the `Object*` of an engine object, a pointer to the declaring class of a
/// record, anything for a static. An argument that does not fit raises `TypeError` before the function runs.
/// A text result may be borrowed from `self`.
struct Invoker {
    void (*thunk)(const Invoker&, void* self, const Value* arguments, Value* results) = nullptr;
    /// The function pointer or pointer to member that `thunk` knows how to use.
    std::array<std::byte, 2 * sizeof(void*)> target = {};

    explicit operator bool() const { return thunk != nullptr; }
    void operator()(void* self, const Value* arguments, Value* results) const {
        thunk(*this, self, arguments, results);
    }
};

struct MemberInfo {
    std::string_view name;
    const TypeInfo* owner = nullptr;
    bool isStatic = false;
    MemberFlags flags = NoFlags;
};

/// A field or a property.
struct PropertyInfo : MemberInfo {
    const Shape* shape = nullptr;
    Invoker get;
    /// Empty when it cannot be written.
    Invoker set;

    /// `instance` is ignored for a static.
    Value Get(const Value& instance) const;
    void Set(const Value& instance, const Value& value) const;
};

/// One overload of a method. A constructor is a static method named "New".
struct MethodInfo : MemberInfo {
    /// No method has more inputs or more results, so a caller can keep them on its stack.
    static constexpr size_t kMaxValues = 16;

    std::span<const Shape* const> inputs;
    /// The return value unless it is void, then the output parameters.
    std::span<const Shape* const> results;
    /// For the last inputs. `call` takes all inputs; filling these in is the caller's job.
    std::vector<Value> defaults;
    Invoker call;

    bool Takes(size_t count) const { return count <= inputs.size() && count + defaults.size() >= inputs.size(); }
    /// The convenient way to call: checks the count, fills in the defaults, answers the first result.
    Value Invoke(const Value& instance, std::span<const Value> arguments = {}) const;
};

/// What is known of a type at run time. `TypeOf<T>()` makes it from the type's description, once.
class TypeInfo {
public:
    struct Enumerator {
        std::string_view name;
        std::int64_t value;
    };

    /// With its namespaces, joined by dots: "Engine.UI.Text",
    /// "Zentho.Utilities.Singleton_Zentho_Network_NetworkManager".
    std::string name;
    /// `Object`, `Record` or `Enum`.
    Kind kind = Kind::Record;
    const TypeInfo* base = nullptr;

    /// Its own, without those of its bases.
    std::deque<PropertyInfo> properties;
    std::deque<MethodInfo> methods;

    std::vector<Enumerator> enumerators;
    /// Whether numbers that no enumerator names are values too.
    bool isOpen = false;

    /// For a behaviour: the engine callbacks that it overrides.
    unsigned callbacks = 0;

    /// Makes a default instance, pointed at as `self`; null for a type that has none.
    std::shared_ptr<void> (*create)() = nullptr;
    /// For an engine object's type.
    bool (*isInstance)(const Object&) = nullptr;
    /// For a record with a base.
    void* (*toBase)(void*) = nullptr;

    std::string_view ShortName() const;
    /// Whether it is `other` or derives from it.
    bool Is(const TypeInfo& other) const;
    bool Accepts(const Object& object) const { return isInstance && isInstance(object); }
    /// Turns the address of a record of this type into that of its `target` part; null when it has none.
    void* Upcast(void* address, const TypeInfo& target) const;

    /// These search the bases too, and give null when nothing fits.
    const PropertyInfo* FindProperty(std::string_view wanted) const;
    const MethodInfo* FindMethod(std::string_view wanted, size_t argumentCount) const;
    /// Those of the bases first.
    std::vector<const PropertyInfo*> StoredProperties() const;

    const Enumerator* FindEnumerator(std::string_view wanted) const;
    const Enumerator* FindEnumerator(std::int64_t wanted) const;

    /// A default record or asset. Throws for what cannot stand alone, such as a component.
    Value NewInstance() const;
};

/// Makes a type and its bases known by name, to files and to `FindType`. Registering twice does no harm.
void RegisterType(const TypeInfo& type);
const TypeInfo* FindType(std::string_view name);
/// In the order of registration.
std::vector<const TypeInfo*> RegisteredTypes();

/// The description of the class that `cppType` names, if anybody has asked for it yet.
const TypeInfo* FindType(const std::type_info& cppType);
/// The type of `object`; for a class that nobody described, its nearest base that somebody did.
const TypeInfo& DynamicTypeOf(const Object& object);

namespace Detail {
/// An empty description that lives for ever, named after the C++ type.
TypeInfo& NewTypeInfo(const std::type_info& cppType);
/// Lets other threads find a description that is now complete.
void PublishTypeInfo(const std::type_info& cppType, const TypeInfo& type);
}  // namespace Detail

}  // namespace Engine
