/*
 * Shows described types to scripts as objects that can be asked for names, bases, enumerators and
 * compatibility. Each `Type` merely refers to a `TypeInfo`, and `Of` keeps one per `TypeInfo` in a
 * table that fills on demand.
 */
#include "lua/runtime_type.h"

#include <unordered_map>

#include "engine/core/immortal.h"

using namespace Engine;

namespace Runtime {
namespace {

std::map<std::string, std::int64_t> EnumeratorsOf(const Type& type) {
    std::map<std::string, std::int64_t> enumerators;
    // The map orders by name, not by value or declaration; of two equal names the first stays.
    for (const auto& [name, value] : type.info.enumerators) enumerators.emplace(name, value);
    return enumerators;
}

}  // namespace

void Type::Describe(TypeBuilder<Type>& type) {
    type.Static("GetType", [](std::string_view name) { return FindType(name); })
        .Static("Of", [](Value instance) { return instance.InstanceType(); })
        .Property("Name", [](const Type& self) { return self.info.ShortName(); })
        .Property("FullName", [](const Type& self) { return self.info.name; })
        .Property("BaseType", [](const Type& self) { return self.info.base; })
        .Property("IsEnum", [](const Type& self) { return self.info.kind == Kind::Enum; })
        .Method("GetEnumValues", EnumeratorsOf)
        .Method("IsAssignableFrom", [](const Type& self, const TypeInfo& other) { return other.Is(self.info); })
        .Method("IsInstanceOfType", [](const Type& self, Value value) { return value.SelfFor(self.info) != nullptr; })
        .Method("ToString", [](const Type& self) { return self.info.name; });
}

const Type& Type::Of(const TypeInfo& info) {
    // An existing entry is kept as it is. References to elements of an `unordered_map` survive its
    // growth, so those handed out earlier stay valid.
    return Immortal<std::unordered_map<const TypeInfo*, Type>>().try_emplace(&info, Type{info}).first->second;
}

}  // namespace Runtime
