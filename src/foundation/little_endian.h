#pragma once

#include <bit>
#include <concepts>
#include <cstring>

namespace Zentho {

static_assert(std::endian::native == std::endian::little);

template <std::integral T>
T ReadLittleEndian(const void* source) {
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

template <std::integral T>
void WriteLittleEndian(void* target, T value) {
    std::memcpy(target, &value, sizeof value);
}

}  // namespace Zentho
