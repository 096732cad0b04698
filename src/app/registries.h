#pragma once

#include <span>

#include "lua/binding.h"

namespace Zentho::App {

/// Tells the lower folders what the whole client consists of: its described types, its singletons, and what scripts
/// see. Call it before the first scene loads; a second call does no harm.
void InstallRegistries();

/// The types that scripts can name.
std::span<const Scripting::Binding> ScriptTypes();
/// The callback types that script functions may become, with the functions that make them.
std::span<const Scripting::Binding> ScriptDelegates();

}  // namespace Zentho::App
