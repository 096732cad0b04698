#pragma once

#include <string>
#include <vector>

#include "engine/reflect/type_builder.h"

namespace Runtime {

/// A described type as a script value: what `GetClassType` answers. It serves wherever a class table does.
struct Type {
    static void Describe(Engine::TypeBuilder<Type>& type);

    /// The process's one for `info`. Main thread only.
    static const Type& Of(const Engine::TypeInfo& info);

    const Engine::TypeInfo& info;
};

}  // namespace Runtime
