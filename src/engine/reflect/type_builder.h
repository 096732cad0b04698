#pragma once

#include "engine/reflect/invoker.h"

namespace Engine {

/// Default values for a method's last parameters: `.Method("Play", &Player::Play, Defaults(1.0f, nullptr))`.
template <class... Given>
std::vector<Value> Defaults(Given&&... given) {
    return {ToValue(std::forward<Given>(given))...};
}

template <class... Params>
struct OverloadPicker {
    template <class Result, class Class>
    constexpr auto operator()(Result (Class::*method)(Params...)) const {
        return method;
    }
    template <class Result, class Class>
    constexpr auto operator()(Result (Class::*method)(Params...) const) const {
        return method;
    }
    template <class Result>
    constexpr auto operator()(Result (*function)(Params...)) const {
        return function;
    }
};

/// Picks one of several functions of the same name: `Overload<int, float>(&Player::Play)`.
template <class... Params>
inline constexpr OverloadPicker<Params...> Overload;

namespace Detail {
void AddProperty(TypeInfo& type, MemberInfo member, const Shape* shape, Invoker get, Invoker set);
void AddMethod(TypeInfo& type, MemberInfo member, const BoundFunction& function, std::vector<Value> defaults);
}  // namespace Detail

/// Lists a type's members, once, for scripts, files, clones and look-up by name. Names are string literals.
///
/// Where a function is wanted, a lambda without captures serves too; unless it is static it takes the instance by
/// reference first. A parameter that is a writable reference to a plain value is an output: an extra result.
/// Overloads are several lines with one name. `Convert` says which types can cross.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : mType(type) {}

    /// Needed only when it should differ from the C++ name.
    TypeBuilder& Name(std::string name) {
        mType.name = std::move(name);
        return *this;
    }

    /// Not needed for a direct child of `Object`, `Asset`, `Component` or `Behaviour`.
    template <class B>
        requires std::derived_from<T, B>
    TypeBuilder& Base() {
        mType.base = &TypeOf<B>();
        if constexpr (!std::derived_from<T, Object>) {
            mType.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        }
        return *this;
    }

    template <class F, class Class>
    TypeBuilder& Field(std::string_view name, F Class::*field, MemberFlags flags = NoFlags) {
        return AddField<T, F>(name, field, flags);
    }
    template <class F>
    TypeBuilder& StaticField(std::string_view name, F* field, MemberFlags flags = NoFlags) {
        return AddField<void, F>(name, field, flags);
    }

    /// Without a setter it is read-only. A stored setter must work before the object has woken.
    template <class Getter, class Setter = std::nullptr_t>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter = nullptr, MemberFlags flags = NoFlags) {
        return AddProperty<T>(name, getter, setter, flags);
    }
    template <class Getter, class Setter = std::nullptr_t>
    TypeBuilder& StaticProperty(std::string_view name, Getter getter, Setter setter = nullptr,
                                MemberFlags flags = NoFlags) {
        return AddProperty<void>(name, getter, setter, flags);
    }

    template <class Function>
    TypeBuilder& Method(std::string_view name, Function function, std::vector<Engine::Value> defaults = {},
                        MemberFlags flags = NoFlags) {
        Detail::AddMethod(mType, {name, &mType, false, flags}, Detail::Bind<T>(function), std::move(defaults));
        return *this;
    }
    template <class Function>
    TypeBuilder& Static(std::string_view name, Function function, std::vector<Engine::Value> defaults = {},
                        MemberFlags flags = NoFlags) {
        Detail::AddMethod(mType, {name, &mType, true, flags}, Detail::Bind<void>(function), std::move(defaults));
        return *this;
    }

    /// Gives a record or an asset the static method "New".
    template <class... Params>
    TypeBuilder& Constructor(std::vector<Engine::Value> defaults = {}) {
        const auto make = [](Params... params) { return std::make_shared<T>(std::forward<Params>(params)...); };
        return Static("New", make, std::move(defaults));
    }

    /// Names one value of an enumeration.
    template <std::same_as<T> E>
    TypeBuilder& Value(std::string_view name, E value) {
        mType.enumerators.push_back({name, static_cast<std::int64_t>(value)});
        return *this;
    }
    /// Lets an enumeration take numbers that it does not name, as a set of flags does.
    TypeBuilder& Open() {
        mType.isOpen = true;
        return *this;
    }

private:
    template <class Self, class F, class Pointer>
    TypeBuilder& AddField(std::string_view name, Pointer field, MemberFlags flags) {
        using Access = Detail::FieldAccess<Self, Pointer>;
        Invoker set;
        if constexpr (!std::is_const_v<F>) set = Detail::MakeInvoker(Access::Set, field);
        Detail::AddProperty(mType, {name, &mType, std::is_void_v<Self>, flags}, kShapeOf<F>,
                            Detail::MakeInvoker(Access::Get, field), set);
        return *this;
    }

    template <class Self, class Getter, class Setter>
    TypeBuilder& AddProperty(std::string_view name, Getter getter, Setter setter, MemberFlags flags) {
        const Detail::BoundFunction get = Detail::Bind<Self>(getter);
        Invoker set;
        if constexpr (!std::is_null_pointer_v<Setter>) set = Detail::Bind<Self>(setter).invoker;
        Detail::AddProperty(mType, {name, &mType, std::is_void_v<Self>, flags}, get.results.front(), get.invoker, set);
        return *this;
    }

    TypeInfo& mType;
};

namespace Detail {

template <class T>
const TypeInfo& BuildTypeInfo() {
    TypeInfo& type = NewTypeInfo(typeid(T));
    TypeBuilder<T> builder(type);

    if constexpr (std::is_enum_v<T>) {
        type.kind = Kind::Enum;
    } else if constexpr (std::derived_from<T, Object>) {
        type.kind = Kind::Object;
        type.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        if constexpr (!std::same_as<T, typename T::DescribedBase>) builder.template Base<typename T::DescribedBase>();
        if constexpr (requires { T::template CallbacksOf<T>(); }) type.callbacks = T::template CallbacksOf<T>();
    }
    if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T>) {
        using Self = std::conditional_t<std::derived_from<T, Object>, Object, T>;
        // A type chooses where its instances live with a `static std::shared_ptr<T> MakeShared<T>()`.
        if constexpr (requires { T::template MakeShared<T>(); })
            type.create = []() -> std::shared_ptr<void> { return std::shared_ptr<Self>(T::template MakeShared<T>()); };
        else
            type.create = []() -> std::shared_ptr<void> { return std::shared_ptr<Self>(std::make_shared<T>()); };
    }

    if constexpr (requires { T::Describe(builder); }) {
        T::Describe(builder);
    } else if constexpr (requires { Describe(builder); }) {
        Describe(builder);
    }
    PublishTypeInfo(typeid(T), type);
    return type;
}

}  // namespace Detail

/// The description of `T`, made on first use. A type without a `Describe` has a name, a base and no members.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& type = Detail::BuildTypeInfo<T>();
    return type;
}

/// Lets a lower folder add members to a type of a higher one, which cannot name them. Call it once, while registering.
template <class T>
TypeBuilder<T> Extend() {
    return TypeBuilder<T>(const_cast<TypeInfo&>(TypeOf<T>()));
}

template <class... Types>
void RegisterTypes() {
    (RegisterType(TypeOf<Types>()), ...);
}

/// Registers the described types of engine/core.
void RegisterCoreTypes();

}  // namespace Engine

// Descriptions read as tables, in whatever namespace they stand.
using Engine::Defaults, Engine::Hidden, Engine::Overload, Engine::Stored;
