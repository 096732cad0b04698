#pragma once

#include <string>
#include <string_view>

#include "engine/core/bytes.h"

// Bytes written as text. Safe on any thread.

namespace Zentho {

/// Two upper-case digits a byte.
std::string ToHex(Engine::ByteView bytes);
/// Throws unless the text is pairs of hexadecimal digits, of either case.
Engine::Bytes FromHex(std::string_view text);

/// The standard alphabet, with padding.
std::string ToBase64(Engine::ByteView bytes);
/// Passes over white space, and throws for anything else that does not belong.
Engine::Bytes FromBase64(std::string_view text);

}  // namespace Zentho
