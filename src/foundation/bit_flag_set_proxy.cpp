/*
 * Keeps numbered flags in a byte array and offers them to scripts. `Init` adopts an array, while
 * `Create` and `Extend` put a new one in place; the size in bits is kept beside it. Reading or
 * setting a flag checks its index against both that size and the array before touching a byte.
 */
#include "foundation/bit_flag_set_proxy.h"

#include "engine/reflect/type_builder.h"
#include "foundation/little_endian.h"

using namespace Engine;

namespace Zentho::Utilities {
namespace {

// Rounds up, so 8 bits take one byte and 9 take two.
size_t BytesFor(size_t bits) {
    if (bits > BitFlagSetProxy::kMaxBits) throw Exception("A set of flags cannot be that large");
    return (bits + 7) / 8;
}

}  // namespace

void BitFlagSetProxy::Describe(TypeBuilder<BitFlagSetProxy>& type) {
    using Self = BitFlagSetProxy;
    type.Static(
            "New", [](Bytes flags) { return Self(std::make_shared<Bytes>(std::move(flags))); }, Defaults(nullptr))
        .Static("FromInt", FromInt)
        .Method("Init", [](Self& set, Bytes flags) { return set.Init(std::make_shared<Bytes>(std::move(flags))); })
        .Method("Create", &Self::Create)
        .Method("Extend", &Self::Extend)
        .Method("CleanUp", &Self::CleanUp)
        .Method("IsInited", &Self::IsInited)
        .Method("GetBitSize", &Self::GetBitSize)
        .Method("GetBitFlags", [](Self& set) { return set.IsInited() ? std::optional(*set.mBitFlags) : std::nullopt; })
        .Method("MarkAllFlags", &Self::MarkAllFlags)
        .Method("ClearAllFlags", &Self::ClearAllFlags)
        .Method("IsHaveFlagMarked", &Self::IsHaveFlagMarked)
        .Method("GetFlagByIndex", &Self::GetFlagByIndex)
        .Method("SetFlagByIndex", &Self::SetFlagByIndex)
        .Method("MarkFlagByIndex", &Self::MarkFlagByIndex)
        .Method("ClearFlagByIndex", &Self::ClearFlagByIndex);
}

BitFlagSetProxy BitFlagSetProxy::FromInt(int flag) {
    // An `int` of four bytes gives 32 flags, numbered from its lowest bit: 5 marks flags 0 and 2.
    const auto flags = std::make_shared<Bytes>(sizeof flag);
    WriteLittleEndian(flags->data(), flag);
    return BitFlagSetProxy(flags);
}

bool BitFlagSetProxy::Init(Flags flags) {
    if (!flags || flags->empty()) return false;
    // `BytesFor` gives back the array's own size here and is called for its limit: it throws
    // before either member changes.
    mBitSize = static_cast<int>(8 * BytesFor(8 * flags->size()));
    mBitFlags = std::move(flags);
    return true;
}

bool BitFlagSetProxy::Create(int bit_size) {
    if (bit_size <= 0) return false;
    mBitFlags = std::make_shared<Bytes>(BytesFor(bit_size));
    mBitSize = bit_size;
    return true;
}

void BitFlagSetProxy::Extend(int new_bit_size) {
    if (new_bit_size <= mBitSize) return;
    // Grows a copy, so whoever shares the old array keeps it at its old length and sees no later
    // changes.
    Bytes extended = mBitFlags ? *mBitFlags : Bytes();
    extended.resize(BytesFor(new_bit_size));
    mBitFlags = std::make_shared<Bytes>(std::move(extended));
    mBitSize = new_bit_size;
}

bool BitFlagSetProxy::IsHaveFlagMarked() const {
    return std::ranges::any_of(AllBytes(), std::identity());
}

bool BitFlagSetProxy::GetFlagByIndex(unsigned index) const {
    // Index 10 lies in byte 1 at bit 2.
    return Has(index) && (AllBytes()[index / 8] >> index % 8 & 1) != 0;
}

bool BitFlagSetProxy::SetFlagByIndex(unsigned index, bool flag) {
    if (!Has(index)) return false;
    // The exclusive or flips the bit, so it runs only when the flag differs from the one wanted.
    if (GetFlagByIndex(index) != flag) AllBytes()[index / 8] ^= 1 << index % 8;
    return true;
}

}  // namespace Zentho::Utilities
