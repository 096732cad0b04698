/*
 * Turns schema messages into bytes, compiles their text form, and checks parsed messages against
 * the schema. Text is parsed into a fresh message and leaves through `WriteMessage`; bytes come in
 * through `ReadMessage`, which parses leniently and then relies on `CheckMessage` to refuse
 * mismatched fields. Bad input ends in `SequenceFileError`, while a wrong field name in
 * `SetEnumField` is a caller's mistake and throws `std::logic_error`.
 */
#include "sequencer/data/sequence_file.h"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>

#include "engine/core/format.h"

namespace Ravo {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::UnknownField;

/// The wire types a known field may arrive in; a repeated number may come packed.
bool AcceptsWireType(const FieldDescriptor& field, UnknownField::Type type) {
    if (type == UnknownField::TYPE_GROUP) return field.type() == FieldDescriptor::TYPE_GROUP;
    switch (field.type()) {
        case FieldDescriptor::TYPE_STRING:
        case FieldDescriptor::TYPE_BYTES:
        case FieldDescriptor::TYPE_MESSAGE: return type == UnknownField::TYPE_LENGTH_DELIMITED;
        case FieldDescriptor::TYPE_FLOAT:
        case FieldDescriptor::TYPE_FIXED32:
        case FieldDescriptor::TYPE_SFIXED32:
            // Three packed floats arrive as one length-delimited block of 12 bytes, not as three
            // fixed32 values, so a repeated field must accept both.
            return type == UnknownField::TYPE_FIXED32 ||
                   (field.is_repeated() && type == UnknownField::TYPE_LENGTH_DELIMITED);
        case FieldDescriptor::TYPE_DOUBLE:
        case FieldDescriptor::TYPE_FIXED64:
        case FieldDescriptor::TYPE_SFIXED64:
            return type == UnknownField::TYPE_FIXED64 ||
                   (field.is_repeated() && type == UnknownField::TYPE_LENGTH_DELIMITED);
        default:
            return type == UnknownField::TYPE_VARINT ||
                   (field.is_repeated() && type == UnknownField::TYPE_LENGTH_DELIMITED);
    }
}

/// Keeps the first complaint of the text parser.
class FirstError final : public google::protobuf::io::ErrorCollector {
public:
    std::string message;

    void AddError(int line, int column, const std::string& text) override {
        if (message.empty()) message = fmt::format("line {}, column {}: {}", line + 1, column + 1, text);
    }
};

}  // namespace

Engine::Bytes CompileMessageText(const google::protobuf::Descriptor& type, std::string_view text) {
    // The factory keeps the prototype, but `New` hands its result to the caller, hence the owning
    // pointer.
    const std::unique_ptr<google::protobuf::Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type)->New());
    FirstError errors;
    google::protobuf::TextFormat::Parser parser;
    parser.RecordErrorsTo(&errors);
    // The text parser also fails when a required field is missing, which `ReadMessage` lets pass
    // for bytes.
    if (!parser.ParseFromString(std::string(text), message.get()))
        throw SequenceFileError(errors.message.empty() ? "not a " + type.name() : errors.message);
    const std::string bytes = WriteMessage(*message);
    return {bytes.begin(), bytes.end()};
}

Engine::Bytes CompileSequenceText(std::string_view text) {
    return CompileMessageText(*PSequence::descriptor(), text);
}

Engine::Bytes CompileSettingsText(std::string_view text) {
    return CompileMessageText(*PSettings::descriptor(), text);
}

void CheckMessage(const google::protobuf::Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    const auto& unknown = reflection->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        const UnknownField& field = unknown.field(i);
        const FieldDescriptor* known = descriptor->FindFieldByNumber(field.number());
        // A known number may legally sit among the unknown fields: the parser puts a value there
        // that a closed enumeration does not name. Only a wire type that cannot belong to the
        // field is refused.
        if (known && !AcceptsWireType(*known, field.type()))
            throw SequenceFileError(descriptor->name() + "." + known->name() + " has the wrong wire type");
    }
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        // `HasField` may not be asked of a repeated field, so those go by their size. An unset
        // single field is skipped, since its default instance has nothing to check and a
        // self-containing type would recurse without end.
        if (field->is_repeated()) {
            for (int k = 0; k < reflection->FieldSize(message, field); ++k)
                CheckMessage(reflection->GetRepeatedMessage(message, field, k));
        } else if (reflection->HasField(message, field)) {
            CheckMessage(reflection->GetMessage(message, field));
        }
    }
}

void SetEnumField(google::protobuf::Message& message, const char* name, int number) {
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    if (!field || field->cpp_type() != FieldDescriptor::CPPTYPE_ENUM)
        throw std::logic_error(message.GetDescriptor()->name() + " has no enumeration " + name);
    // For a closed enumeration, reflection stores an unnamed number among the unknown fields, so
    // it is written out although the getter still returns the default.
    message.GetReflection()->SetEnumValue(&message, field, number);
}

std::string WriteMessage(const google::protobuf::Message& message) {
    // The partial form is needed because the ordinary one treats a missing required field as an
    // error.
    return message.SerializePartialAsString();
}

}  // namespace Ravo
