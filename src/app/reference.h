#pragma once

#include <string>

namespace Zentho::App {

/// What scripts can name, module by module with every member, as the Markdown of the scripting reference.
std::string ScriptReference();

}  // namespace Zentho::App
