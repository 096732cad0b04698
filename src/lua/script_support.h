#pragma once

#include "engine/core/described.h"

namespace Scripting {

/// What the binding layer's own scripts leave to the engine. They find it as the module "scripting.support".
struct ScriptSupport {
    static void Describe(Engine::TypeBuilder<ScriptSupport>& type);
};

}  // namespace Scripting
