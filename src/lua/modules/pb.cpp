// The pieces of the protocol-buffer wire format. A decoder answers the value and the position behind it.

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "lua/modules/modules.h"

using namespace Engine;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream, google::protobuf::io::CodedOutputStream;

namespace Scripting::Modules {
namespace {

// Each byte carries 7 bits, so 9 bytes hold 63 and a 64-bit number can need a tenth.
constexpr size_t kMaxVarintSize = 10;

Bytes EncodeVarint(const Value& integer) {
    std::array<std::uint8_t, kMaxVarintSize> bytes;
    // The writer returns the end of what it wrote, which closes the range to copy: 300 gives the
    // two bytes AC 02. A negative number has its top bit set and so takes all ten.
    return {bytes.data(), CodedOutputStream::WriteVarint64ToArray(BitsOf(integer), bytes.data())};
}

template <class Integer>
Integer DecodeVarint(std::string_view data, std::int64_t position, std::int64_t& next) {
    // The cut loses nothing, as no valid varint is longer, and it keeps the size within an int
    // however long the data is.
    const ByteView bytes = AsBytes(From(data, position).substr(0, kMaxVarintSize));
    CodedInputStream input(bytes.data(), static_cast<int>(bytes.size()));
    std::uint64_t bits = 0;
    if (!input.ReadVarint64(&bits)) throw Exception("the varint is malformed");
    // The stream counts from the given position: AC 02 read at 1 consumes 2 bytes, so next is 3.
    next = position + input.CurrentPosition();
    return static_cast<Integer>(bits);
}

template <class Number>
std::string EncodeFixed(Number number) {
    // The wire format is little-endian, so the number's memory can be copied as it is only on such
    // a machine.
    static_assert(std::endian::native == std::endian::little);
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

template <class Number>
Number DecodeFixed(std::string_view data, std::int64_t position, std::int64_t& next) {
    Number number;
    // Copying, unlike a cast pointer, works at any alignment. The count falls short near the end
    // of the data, and then the half-filled number is never returned.
    if (From(data, position).copy(reinterpret_cast<char*>(&number), sizeof number) < sizeof number) {
        throw Exception("the data is too short");
    }
    next = position + static_cast<std::int64_t>(sizeof number);
    return number;
}

template <class Number>
void DescribeFixed(TypeBuilder<Pb>& type, std::string_view encode, std::string_view decode) {
    // The type decides how equal bytes read: four bytes FF are 4294967295 as uint32 and -1 as
    // int32.
    type.Static(encode, EncodeFixed<Number>).Static(decode, DecodeFixed<Number>, Defaults(1));
}

}  // namespace

void Pb::Describe(TypeBuilder<Pb>& type) {
    type.Name("pb")
        .Static("encode_varint", EncodeVarint)
        .Static("decode_varint", DecodeVarint<std::uint64_t>, Defaults(1))
        .Static("decode_signed_varint", DecodeVarint<std::int64_t>, Defaults(1))
        .Static("encode_zigzag", WireFormatLite::ZigZagEncode64)
        .Static("decode_zigzag", WireFormatLite::ZigZagDecode64);
    DescribeFixed<std::uint32_t>(type, "encode_fixed32", "decode_fixed32");
    DescribeFixed<std::int32_t>(type, "encode_sfixed32", "decode_sfixed32");
    DescribeFixed<std::uint64_t>(type, "encode_fixed64", "decode_fixed64");
    DescribeFixed<std::int64_t>(type, "encode_sfixed64", "decode_sfixed64");
    DescribeFixed<float>(type, "encode_float", "decode_float");
    DescribeFixed<double>(type, "encode_double", "decode_double");
}

}  // namespace Scripting::Modules
