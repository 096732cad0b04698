// Packs values into bytes and back, by a format of one letter a field; docs/scripting.md lists the letters.

#include <bit>
#include <charconv>

#include "engine/core/format.h"
#include "lua/modules/modules.h"

using namespace Engine;

namespace Scripting::Modules {
namespace {

// 16 MiB, the most that the digits after 'c' may ask for.
constexpr size_t kMaxFieldSize = size_t{1} << 24;

// One parsed step of a format. The size counts bytes and is 0 for EndedText, whose length depends
// on the value.
struct Field {
    enum Type { Signed, Unsigned, Real, Padding, FixedText, EndedText };

    Type type;
    size_t size;
    bool isBigEndian = false;
};

struct Letter {
    char letter;
    Field field;
    /// The largest size that digits after the letter may give; 0 if it takes none.
    size_t maxSize = 0;
};

constexpr Letter kLetters[] = {
    {'b', {Field::Signed, 1}},    {'B', {Field::Unsigned, 1}},  {'h', {Field::Signed, 2}},
    {'H', {Field::Unsigned, 2}},  {'i', {Field::Signed, 4}, 8}, {'I', {Field::Unsigned, 4}, 8},
    {'l', {Field::Signed, 8}},    {'L', {Field::Unsigned, 8}},  {'f', {Field::Real, 4}},
    {'d', {Field::Real, 8}},      {'x', {Field::Padding, 1}},   {'c', {Field::FixedText, 1}, kMaxFieldSize},
    {'s', {Field::EndedText, 0}},
};

/// Takes a letter and its digits off `format`.
Field TakeField(std::string_view& format) {
    const Letter* letter = std::ranges::find(kLetters, format.front(), &Letter::letter);
    if (letter == std::end(kLetters)) throw Exception(Format("the format has an unknown letter '{0}'", format.front()));
    format.remove_prefix(1);

    Field field = letter->field;
    // The size is zeroed first because from_chars leaves it alone on overflow. Too many digits
    // then end as 0 and fail the range check, just as a written 0 does.
    const char* end = std::from_chars(format.begin(), format.end(), field.size = 0).ptr;
    // Without digits the letter keeps its own size: "i" has 4 bytes, "i3" has 3.
    if (end == format.begin()) return letter->field;
    // Letters without a size have a maximum of 0, so any digits after them throw, even the
    // harmless-looking "h2".
    if (field.size < 1 || field.size > letter->maxSize) throw Exception(Format("a bad size for '{0}'", letter->letter));
    format = {end, format.end()};
    return field;
}

std::vector<Field> FieldsOf(std::string_view format) {
    std::vector<Field> fields;
    for (bool isBigEndian = false; !format.empty();) {
        if (const char first = format.front(); first == '<' || first == '>' || first == '=' || first == ' ') {
            // A mark holds for the fields after it until the next one. '=' means little-endian,
            // like '<' and the start of a format; a space changes nothing.
            if (first != ' ') isBigEndian = first == '>';
            format.remove_prefix(1);
        } else {
            fields.emplace_back(TakeField(format)).isBigEndian = isBigEndian;
        }
    }
    return fields;
}

unsigned ShiftOf(const Field& field, size_t byte) {
    // Byte 0 is the first in the data. For two bytes the shifts are 0 and 8 in little-endian
    // order, 8 and 0 in big-endian.
    return static_cast<unsigned>(8 * (field.isBigEndian ? field.size - 1 - byte : byte));
}

std::uint64_t NumberBits(const Field& field, const Value& value) {
    if (field.type != Field::Real) return BitsOf(value);
    // A float's 32 bits are widened with zeros, so Append can treat every number as one 64-bit
    // pattern.
    return field.size == 4 ? std::bit_cast<std::uint32_t>(FromValue<float>(value))
                           : std::bit_cast<std::uint64_t>(FromValue<double>(value));
}

void Append(std::string& packed, const Field& field, const Value& value) {
    if (field.type == Field::FixedText || field.type == Field::EndedText) {
        const auto text = FromValue<std::string_view>(value);
        // A longer text is cut to the field's size below; a shorter one is refused and not padded.
        if (field.type == Field::FixedText && text.size() < field.size) throw Exception("a text is too short");
        // Unpacking stops at the first zero, so a text that holds one would not come back whole.
        if (field.type == Field::EndedText && text.find('\0') != text.npos) throw Exception("a text holds a zero");
        field.type == Field::FixedText ? packed.append(text, 0, field.size) : packed.append(text).append(1, '\0');
        return;
    }
    const std::uint64_t bits = NumberBits(field, value);
    // The cast keeps the low 8 bits of each shift: 258 gives 01 02 for ">H" and 02 01 for "<H".
    // Bits beyond the field's size are dropped, so 300 packed as 'B' becomes 44.
    for (size_t byte = 0; byte < field.size; ++byte) packed += static_cast<char>(bits >> ShiftOf(field, byte));
}

Value Decode(const Field& field, std::string_view bytes) {
    // The text points into the data being unpacked, so that must outlive the result.
    if (field.type == Field::FixedText) return Value::Borrowed(bytes);
    // The bytes include the closing zero, which is not part of the text.
    if (field.type == Field::EndedText) return Value::Borrowed(bytes.substr(0, bytes.size() - 1));

    std::uint64_t bits = 0;
    for (size_t byte = 0; byte < field.size; ++byte)
        bits |= std::uint64_t{AsBytes(bytes)[byte]} << ShiftOf(field, byte);
    if (field.type == Field::Unsigned) return Value(bits);
    if (field.type == Field::Real) {
        return Value(field.size == 4 ? std::bit_cast<float>(static_cast<std::uint32_t>(bits))
                                     : std::bit_cast<double>(bits));
    }
    // Moves the field's sign bit to the top, and the signed shift back copies it down: one byte FF
    // is shifted by 56 both ways and gives -1. Sizes run from 1 to 8, so the shift stays below 64.
    const size_t unused = 64 - 8 * field.size;
    return Value(static_cast<std::int64_t>(bits << unused) >> unused);
}

std::string Pack(std::string_view format, const Varargs& given) {
    std::string packed;
    auto next = given.values.begin();
    for (const Field& field : FieldsOf(format)) {
        if (field.type == Field::Padding) {
            // Padding writes a zero and takes no value. Values left over after the last field are
            // ignored.
            packed += '\0';
        } else if (next == given.values.end()) {
            throw Exception("the format has more fields than there are values");
        } else {
            Append(packed, field, *next++);
        }
    }
    return packed;
}

/// Answers the values, then the position behind them.
Varargs Unpack(std::string_view format, std::string_view data, std::int64_t position) {
    Varargs results;
    std::string_view rest = From(data, position);
    for (const Field& field : FieldsOf(format)) {
        // If no zero is found, the minimum is the length of the rest, and adding 1 makes the size
        // too large, so the next line throws.
        const size_t size = field.type == Field::EndedText ? std::min(rest.find('\0'), rest.size()) + 1 : field.size;
        if (size > rest.size()) throw Exception("the data is too short");
        if (field.type != Field::Padding) results.values.push_back(Decode(field, rest.substr(0, size)));
        rest.remove_prefix(size);
    }
    // Counted from 1 in the whole data, so it can be passed to the next call: with 7 bytes, 3 of
    // them unread, it is 7 - 3 + 1 = 5.
    results.values.push_back(ToValue(data.size() - rest.size() + 1));
    return results;
}

size_t Size(std::string_view format) {
    size_t size = 0;
    for (const Field& field : FieldsOf(format)) {
        if (field.type == Field::EndedText) throw Exception("'s' has no fixed size");
        // Fields follow each other without alignment, so "bi" has 1 + 4 = 5 bytes; gaps need an
        // explicit 'x'.
        size += field.size;
    }
    return size;
}

}  // namespace

void Struct::Describe(TypeBuilder<Struct>& type) {
    type.Name("struct").Static("pack", Pack).Static("unpack", Unpack, Defaults(1)).Static("size", Size);
}

}  // namespace Scripting::Modules
