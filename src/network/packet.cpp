/*
 * Turns the two headers of a frame into their big-endian bytes and back. The packet's `Header`
 * goes through one list of fields, which swapping, encoding and decoding share, so they cannot
 * differ in order or width.
 */
#include "network/packet.h"

#include <cstring>

#include <boost/endian/conversion.hpp>

#include "engine/reflect/type_builder.h"

namespace Zentho::Network {
namespace {

/// Visits the fields in the order of the wire.
template <class AnyHeader, class Visitor>
void ForEachField(AnyHeader& header, Visitor visit) {
    // The binding must name all the members in the order of their declaration, so a new field
    // fails to compile until it is added here.
    auto& [length, uin, command, sequence, timestamp, guid, partid] = header;
    visit(length), visit(uin), visit(command), visit(sequence), visit(timestamp), visit(guid), visit(partid);
}

}  // namespace

// A length of 300 gives the bytes 0, 0, 1, 44; the checksum and the flag follow.
void EncryptHeader::Encode(std::span<std::uint8_t, kSize> bytes) const {
    boost::endian::store_big_u32(bytes.data(), length);
    bytes[4] = check_sum;
    bytes[5] = flag;
}

EncryptHeader EncryptHeader::Decode(std::span<const std::uint8_t, kSize> bytes) {
    return {boost::endian::load_big_u32(bytes.data()), bytes[4], bytes[5]};
}

// Swapping twice restores the value, which is why `ToHostOrder` can call this too. On a big-endian
// machine nothing changes.
Header Header::ToNetworkOrder() const {
    Header swapped = *this;
    ForEachField(swapped, [](auto& field) { boost::endian::native_to_big_inplace(field); });
    return swapped;
}

void Header::Encode(std::span<std::uint8_t, kSize> bytes) const {
    const Header swapped = ToNetworkOrder();
    // Copied field by field because the struct may be padded at its end, typically to 32 bytes,
    // while the wire has 28. The lambda keeps its position between calls, so `guid` lands at
    // offset 16 and `partid` at 24.
    ForEachField(swapped, [next = bytes.data()](const auto& field) mutable {
        std::memcpy(next, &field, sizeof field);
        next += sizeof field;
    });
}

Header Header::Decode(std::span<const std::uint8_t, kSize> bytes) {
    Header swapped;
    ForEachField(swapped, [next = bytes.data()](auto& field) mutable {
        std::memcpy(&field, next, sizeof field);
        next += sizeof field;
    });
    return swapped.ToHostOrder();
}

void Header::Describe(Engine::TypeBuilder<Header>& type) {
    type.Constructor<>()
        .Field("length", &Header::length)
        .Field("uin", &Header::uin)
        .Field("command", &Header::command)
        .Field("sequence", &Header::sequence)
        .Field("timestamp", &Header::timestamp)
        .Field("guid", &Header::guid)
        .Field("partid", &Header::partid);
}

void PacketInfo::Describe(Engine::TypeBuilder<PacketInfo>& type) {
    type.Constructor<>()
        .Field("header", &PacketInfo::header)
        .Field("sendBuffer", &PacketInfo::sendBuffer)
        .Field("messageBytes", &PacketInfo::messageBytes);
}

}  // namespace Zentho::Network
