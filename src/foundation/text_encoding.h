#pragma once

#include <string>
#include <string_view>

#include "engine/core/bytes.h"
#include "engine/core/described.h"

namespace Zentho {

enum class TextEncoding { UTF8, UTF16LE, UTF16BE, UTF32LE, UTF32BE, ASCII, Latin1 };
void Describe(Engine::TypeBuilder<TextEncoding>& type);

/// Without a byte-order mark. What the encoding cannot hold becomes "?".
Engine::Bytes EncodeText(std::string_view text, TextEncoding encoding);
/// What is malformed becomes U+FFFD.
std::string DecodeText(Engine::ByteView bytes, TextEncoding encoding = TextEncoding::UTF8);
/// The same for a whole file: a byte-order mark selects its own encoding, and is not part of the text.
std::string DecodeTextFile(Engine::ByteView bytes, TextEncoding encoding = TextEncoding::UTF8);

}  // namespace Zentho
