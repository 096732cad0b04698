#pragma once

#include "engine/core/described.h"

namespace Scripting {

/// Small conveniences that game scripts use: conversions, look-ups in the hierarchy, digests and log lines.
struct Util {
    static void Describe(Engine::TypeBuilder<Util>& type);
};

}  // namespace Scripting
