#pragma once

#include <memory>

#include "engine/core/bytes.h"
#include "engine/core/described.h"

namespace Zentho::Utilities {

/// A set of bits over an array of bytes, the least significant bit of each byte first. The array is shared with
/// whoever gave it or asked for it; scripts give and get copies.
class BitFlagSetProxy {
public:
    static void Describe(Engine::TypeBuilder<BitFlagSetProxy>& type);

    using Flags = std::shared_ptr<Engine::Bytes>;

    /// Making or extending a set beyond this throws.
    static constexpr int kMaxBits = 1 << 27;

    BitFlagSetProxy() = default;
    explicit BitFlagSetProxy(Flags flags) { Init(std::move(flags)); }
    static BitFlagSetProxy FromInt(int flag);

    /// These two answer false, and change nothing, when the set would have no bits.
    bool Init(Flags flags);
    bool Create(int bit_size);
    /// Never shrinks the set.
    void Extend(int new_bit_size);
    void CleanUp() { *this = {}; }

    bool IsInited() const { return mBitFlags != nullptr; }
    int GetBitSize() const { return mBitSize; }
    const Flags& GetBitFlags() const { return mBitFlags; }

    /// These three take in the unused bits of the last byte too.
    void MarkAllFlags() { std::ranges::fill(AllBytes(), 0xFF); }
    void ClearAllFlags() { std::ranges::fill(AllBytes(), 0); }
    bool IsHaveFlagMarked() const;

    /// These answer false for an index that is out of range.
    bool GetFlagByIndex(unsigned index) const;
    bool SetFlagByIndex(unsigned index, bool flag);
    bool MarkFlagByIndex(unsigned index) { return SetFlagByIndex(index, true); }
    bool ClearFlagByIndex(unsigned index) { return SetFlagByIndex(index, false); }

private:
    std::span<std::uint8_t> AllBytes() const { return mBitFlags ? *mBitFlags : std::span<std::uint8_t>(); }
    bool Has(unsigned index) const { return index < static_cast<unsigned>(mBitSize) && index / 8 < AllBytes().size(); }

    Flags mBitFlags;
    int mBitSize = 0;
};

}  // namespace Zentho::Utilities
