#pragma once

#include <functional>

#include "engine/core/bytes.h"

/// The LZMA-alone layout: five bytes of properties, the real size as eight little-endian bytes, then the stream.
/// A failure is an exception. Safe on any thread.
namespace Zentho::IO::Lzma {

inline constexpr size_t kHeaderSize = 13;
/// The most that a header from outside can make us allocate.
inline constexpr size_t kMaxSizeInMemory = size_t{256} << 20;

Engine::Bytes Encode(Engine::ByteView plain);
/// Refuses a stated size above `maxSize` before it allocates anything.
Engine::Bytes Decode(Engine::ByteView packed, size_t maxSize = kMaxSizeInMemory);

/// Throws for a header that is cut short, and for a size that is negative or above `maxSize`.
size_t StatedSize(Engine::ByteView packed, size_t maxSize);
/// Hands out exactly the stated size, a piece at a time. What came before a fault has been handed out when it throws.
void DecodeTo(Engine::ByteView packed, const std::function<void(Engine::ByteView)>& take);

}  // namespace Zentho::IO::Lzma
