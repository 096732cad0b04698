/*
 * Gives scripts one common interface to the stored protobuf messages, without code for single
 * fields. Each Describe overload passes its type to DescribeMessage, which registers conversion to
 * and from bytes and text as well as access by field name. That access goes through protobuf
 * reflection at run time, so a plain field added to the schema becomes reachable with no change
 * here. Nested messages and repeated fields cross only as part of a whole message, in its text or
 * its bytes.
 */
#include <stdexcept>

#include <google/protobuf/text_format.h>

#include "engine/reflect/type_builder.h"
#include "sequencer/data/sequence_file.h"

namespace Ravo {

using namespace Engine;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {

// Both GetField and SetField pass through this check. Protobuf's reflection treats a call that
// does not fit the field as a fatal error and not as an exception, so a wrong name or kind has to
// be turned into an exception beforehand. The returned reference belongs to the message's
// descriptor, not to the message.
const FieldDescriptor& SingularField(const Message& message, const std::string& name) {
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    if (!field) throw std::invalid_argument(message.GetDescriptor()->name() + " has no field " + name);
    if (field->is_repeated() || field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
        throw std::invalid_argument(message.GetDescriptor()->name() + "." + name +
                                    " is not a single value: use the text form");
    return *field;
}

/// A plain field's value, its default when it is absent; an enumeration's as its number.
Value GetField(const Message& message, const std::string& name) {
    const FieldDescriptor& field = SingularField(message, name);
    const auto* reflection = message.GetReflection();
    // The accessor must match the field's C++ type exactly, hence one case per type with no
    // conversion between them.
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return ToValue(reflection->GetInt32(message, &field));
        case FieldDescriptor::CPPTYPE_INT64: return ToValue(reflection->GetInt64(message, &field));
        case FieldDescriptor::CPPTYPE_UINT32: return ToValue(reflection->GetUInt32(message, &field));
        case FieldDescriptor::CPPTYPE_UINT64: return ToValue(reflection->GetUInt64(message, &field));
        case FieldDescriptor::CPPTYPE_FLOAT: return ToValue(reflection->GetFloat(message, &field));
        case FieldDescriptor::CPPTYPE_DOUBLE: return ToValue(reflection->GetDouble(message, &field));
        case FieldDescriptor::CPPTYPE_BOOL: return ToValue(reflection->GetBool(message, &field));
        case FieldDescriptor::CPPTYPE_ENUM: return ToValue(reflection->GetEnumValue(message, &field));
        // Messages were refused by SingularField, so what remains is the string type, which in
        // protobuf covers both string and bytes fields.
        default: return ToValue(reflection->GetString(message, &field));
    }
}

// The field's type in the schema, not the type of the script's value, decides the conversion. The
// value is converted before the setter runs, so a conversion that throws leaves the message
// unchanged.
void SetField(Message& message, const std::string& name, const Value& value) {
    const FieldDescriptor& field = SingularField(message, name);
    const auto* reflection = message.GetReflection();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return reflection->SetInt32(&message, &field, FromValue<int>(value));
        case FieldDescriptor::CPPTYPE_INT64:
            return reflection->SetInt64(&message, &field, FromValue<std::int64_t>(value));
        case FieldDescriptor::CPPTYPE_UINT32:
            return reflection->SetUInt32(&message, &field, FromValue<std::uint32_t>(value));
        case FieldDescriptor::CPPTYPE_UINT64:
            return reflection->SetUInt64(&message, &field, FromValue<std::uint64_t>(value));
        case FieldDescriptor::CPPTYPE_FLOAT: return reflection->SetFloat(&message, &field, FromValue<float>(value));
        case FieldDescriptor::CPPTYPE_DOUBLE: return reflection->SetDouble(&message, &field, FromValue<double>(value));
        case FieldDescriptor::CPPTYPE_BOOL: return reflection->SetBool(&message, &field, FromValue<bool>(value));
        case FieldDescriptor::CPPTYPE_ENUM: {
            const int number = FromValue<int>(value);
            // Scripts give enumerations as plain numbers, so membership is checked before the
            // write. If an enumeration has only the members 0, 1 and 2, a 3 throws and the field
            // keeps its old value.
            if (!field.enum_type()->FindValueByNumber(number))
                throw std::invalid_argument(field.enum_type()->name() + " has no value " + std::to_string(number));
            return reflection->SetEnumValue(&message, &field, number);
        }
        default: return reflection->SetString(&message, &field, FromValue<std::string>(value));
    }
}

/// Stored messages cross to scripts as records: made empty, from their encoding or from their text form, and read
/// and written a plain field at a time by the field's name in the schema.
template <class M>
void DescribeMessage(TypeBuilder<M>& type) {
    type.template Constructor<>()
        .Static(
            "Parse", +[](const Bytes& bytes) { return std::make_shared<M>(ReadMessage<M>(bytes)); })
        .Static(
            "FromText",
            +[](const std::string& text) {
                // The text is first turned into the binary encoding and then read by the same
                // ReadMessage that Parse uses, so both ways in end in the same reader.
                const Bytes bytes = CompileMessageText(*M::descriptor(), text);
                return std::make_shared<M>(ReadMessage<M>(bytes));
            })
        .Method("ToBytes",
                [](const M& message) {
                    const std::string bytes = WriteMessage(message);
                    // The string holds raw encoding that may contain zero bytes, so it is copied
                    // by its full range and not as a terminated string.
                    return Bytes(bytes.begin(), bytes.end());
                })
        .Method("ToText",
                [](const M& message) {
                    std::string text;
                    // Text format prints only fields that are present. A field without presence
                    // tracking that holds its default is therefore left out, although Get still
                    // returns that default.
                    google::protobuf::TextFormat::PrintToString(message, &text);
                    return text;
                })
        .Method("Get", [](const M& message, const std::string& name) { return GetField(message, name); })
        .Method("Set", [](M& message, const std::string& name, const Value& value) { SetField(message, name, value); })
        .Method("Has", [](const M& message, const std::string& name) {
            // SingularField is not used here, because this question also makes sense for nested
            // and repeated fields. A repeated field has no presence of its own and HasField may
            // not be called on it, so having at least one element counts. For a plain field
            // without presence tracking, HasField means "differs from the default": after Set to
            // 0, a number of that kind reports false.
            const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
            if (!field) throw std::invalid_argument(message.GetDescriptor()->name() + " has no field " + name);
            return field->is_repeated() ? message.GetReflection()->FieldSize(message, field) > 0
                                        : message.GetReflection()->HasField(message, field);
        });
}

}  // namespace

// The template is private to this file, so each message type needs its own overload to be
// described. A change in DescribeMessage reaches all of them at once.
void Describe(TypeBuilder<PSequence>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PTimeline>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PTrack>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PEvent>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PSettings>& type) {
    DescribeMessage(type);
}
// Where one of these small messages is a field of another, Get and Set on the outer message refuse
// it; Has still tells whether it is present.
void Describe(TypeBuilder<PColour>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PPoint2>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PPoint3>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PPoint4>& type) {
    DescribeMessage(type);
}
void Describe(TypeBuilder<PPosition>& type) {
    DescribeMessage(type);
}

}  // namespace Ravo
