#pragma once

#include <span>
#include <string>
#include <vector>

#include "lua/binding.h"

namespace Zentho::App {

/// Tells the lower folders what the whole client consists of: its described types, its singletons, and what scripts
/// see. Call it before the first scene loads; a second call does no harm.
void InstallRegistries();

/// The types that scripts can name.
std::span<const Scripting::Binding> ScriptTypes();
/// The callback types that script functions may become, with the functions that make them.
std::span<const Scripting::Binding> ScriptDelegates();

/// A table that the registries make for scripts, and what they put in it.
struct ScriptModule {
    /// Dotted; empty for the globals.
    std::string path;
    std::vector<const Scripting::Binding*> entries;
};
/// Every module, the globals first, each followed by those inside it; siblings come in the order the registries first
/// name them. A class is the module of what is nested in it. Those that a script has to require are in none.
std::vector<ScriptModule> ScriptModules();

/// "class", "static library", "enumeration", "constructor" or "preload".
std::string_view KindOf(const Scripting::Binding& entry);

}  // namespace Zentho::App
