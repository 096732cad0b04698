#pragma once

#include <string_view>

#include "engine/reflect/type_builder.h"

namespace Scripting {

/// Where a patch runs: after the method, before it, or in its place. After a method it gets the same arguments, and
/// the method's results are kept.
enum class InjectType { After = 1, Before = 2, Replace = 4 };
void Describe(Engine::TypeBuilder<InjectType>& type);

/// Patches a method of one class for all calls that scripts make to it. Calls within the client do not pass this way.
class InjectionStation {
public:
    static void Describe(Engine::TypeBuilder<InjectionStation>& type);

    /// A second patch of the same method wraps the first. Throws for a member that the class does not have.
    static void Inject(const Engine::TypeInfo& type, std::string_view name, InjectType how, const Engine::Value& patch);
    /// Undoes every patch of that method.
    static void Restore(const Engine::TypeInfo& type, std::string_view name);
};

}  // namespace Scripting
