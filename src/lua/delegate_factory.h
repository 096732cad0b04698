#pragma once

#include <span>

#include "lua/binding.h"

namespace Scripting {

/// The process's table of the callback types that a script function may become. Types that scripts cannot tell apart,
/// such as two that differ only in the width of an integer, count as one. Main thread only.
class DelegateFactory {
public:
    /// Replaces the table with the delegates among `bindings`.
    static void Init(std::span<const Binding> bindings);

    static bool Has(const Engine::Shape& signature);
    static size_t Count();
};

}  // namespace Scripting
