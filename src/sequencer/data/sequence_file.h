#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/bytes.h"
#include "sequencer/data/sequence.pb.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ravo {

/// The stored messages that scripts hold: made empty, from bytes or text, and read and written by field name.
void Describe(Engine::TypeBuilder<PSequence>& type);
void Describe(Engine::TypeBuilder<PTimeline>& type);
void Describe(Engine::TypeBuilder<PTrack>& type);
void Describe(Engine::TypeBuilder<PEvent>& type);
void Describe(Engine::TypeBuilder<PSettings>& type);
void Describe(Engine::TypeBuilder<PColour>& type);
void Describe(Engine::TypeBuilder<PPoint2>& type);
void Describe(Engine::TypeBuilder<PPoint3>& type);
void Describe(Engine::TypeBuilder<PPoint4>& type);
void Describe(Engine::TypeBuilder<PPosition>& type);

/// A file that is no valid encoding of the message it should hold.
class SequenceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Checks a message read by the schema's rules: a required field may be missing and reads as its default, fields of
/// unknown numbers stay with the message, and a known field with another wire type than its own is an error.
void CheckMessage(const google::protobuf::Message& message);

/// Reads the whole of `bytes` as one message, or throws `SequenceFileError`.
template <class Message>
Message ReadMessage(Engine::ByteView bytes, const std::string& fileName = "") {
    Message message;
    if (!message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw SequenceFileError(fileName + ": not a valid " + Message::descriptor()->name());
    try {
        CheckMessage(message);
    } catch (const SequenceFileError& failure) {
        throw SequenceFileError(fileName + ": " + failure.what());
    }
    return message;
}

/// The encoding of the text form of a sequence or of the settings, as the packer writes it; throws, with the line and
/// column, for text that is not one.
Engine::Bytes CompileMessageText(const google::protobuf::Descriptor& type, std::string_view text);
Engine::Bytes CompileSequenceText(std::string_view text);
Engine::Bytes CompileSettingsText(std::string_view text);

/// Writes `number` into the enumeration field `name` of `message`. A number that the schema does not name goes out as
/// it stands, as a reader keeps one, rather than being refused.
void SetEnumField(google::protobuf::Message& message, const char* name, int number);

/// The encoding of `message`, with required fields that were never set left out as they are.
std::string WriteMessage(const google::protobuf::Message& message);

}  // namespace Ravo
