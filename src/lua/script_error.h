#pragma once

#include "engine/core/exception.h"

namespace Scripting {

/// A script failed. Its stack trace is the script's traceback.
class ScriptError final : public Engine::Exception {
public:
    using Exception::Exception;
};

}  // namespace Scripting
