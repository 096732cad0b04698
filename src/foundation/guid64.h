#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/text.h"
#include "foundation/text_encoding.h"

namespace Zentho::Utils {

/// A 64-bit identifier, seen as two halves.
struct Guid64 {
    Guid64() = default;
    Guid64(int h, int l) : low32(l), high32(h) {}

    /// Zero unless the text is an unsigned decimal number that fits.
    static Guid64 FromNumString(std::string_view guid) {
        return std::bit_cast<Guid64>(Engine::ParseInteger<std::uint64_t>(guid).value_or(0));
    }

    std::string ToLongString() const { return std::to_string(std::bit_cast<std::uint64_t>(*this)); }
    /// Eight characters whose codes are its bytes, the least significant first.
    std::string num64ToString() const {
        return DecodeText(std::bit_cast<std::array<std::uint8_t, 8>>(*this), TextEncoding::Latin1);
    }

    bool operator==(const Guid64&) const = default;

    std::int32_t low32 = 0;
    std::int32_t high32 = 0;
};

}  // namespace Zentho::Utils
