#pragma once

#include <functional>
#include <string_view>

#include "engine/reflect/type_builder.h"

namespace Scripting {

/// One line of a registry: something that scripts can name. The dots of its name give the modules that it is nested
/// in, and a class serves as the module of what is nested in it. The order of the lines does not matter.
struct Binding {
    /// Empty for a type that goes by the name in its description.
    std::string_view name;
    const Engine::TypeInfo& (*type)() = nullptr;
    const Engine::Shape* signature = nullptr;
    bool isPreloaded = false;
    /// Named a class even when all its members are static.
    bool isClass = false;

    std::string_view ScriptName() const { return name.empty() && type ? type().name : name; }
};

/// A class, a static library or an enumeration.
template <class T>
constexpr Binding Type(std::string_view name = {}) {
    return {.name = name, .type = Engine::TypeOf<T>};
}

/// A class that scripts use through its static members only.
template <class T>
constexpr Binding StaticClass(std::string_view name = {}) {
    return {.name = name, .type = Engine::TypeOf<T>, .isClass = true};
}

/// A type that gets its table when a script first requires its name.
template <class T>
constexpr Binding Preloaded(std::string_view name = {}) {
    return {.name = name, .type = Engine::TypeOf<T>, .isPreloaded = true};
}

/// A callback type, and the name of the function that makes one from a script function and perhaps a self table.
/// Without a name it only enters the `DelegateFactory`.
template <class Signature>
constexpr Binding Delegate(std::string_view name = {}) {
    return {.name = name, .signature = Engine::kShapeOf<std::function<Signature>>};
}

}  // namespace Scripting
