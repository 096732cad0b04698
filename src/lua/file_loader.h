#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/bytes.h"

namespace Scripting {

/// Supplies every script file. The one made last serves all states, for as long as it lives. Main thread only.
///
/// A file that is run directly is asked for under the name given. A module that is required as "UI.Login" is asked for
/// as "ui/login.lua".
class FileLoader {
public:
    FileLoader();
    FileLoader(const FileLoader&) = delete;
    virtual ~FileLoader();

    /// A plain one while no other lives.
    static FileLoader& Instance();

    /// Patterns such as "./?.lua", separated by ";". A state sets it to its `package.path` before it asks for a file.
    std::string searchPath;

    /// This one knows the binding layer's own scripts, and then searches the file system along `searchPath`.
    virtual std::optional<Engine::Bytes> ReadFile(const std::string& fileName);
};

std::string FileNameOfModule(std::string_view module);

/// The text of one of the binding layer's own scripts.
std::optional<std::string_view> BuiltInScript(std::string_view fileName);

}  // namespace Scripting
