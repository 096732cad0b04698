/*
 * Keeps the link between commands and message classes in two tables, and uses it to turn a
 * received body into a typed message. Add fills both tables together, the Query overloads read one
 * each, and Deserialize goes from command to prototype to a new message.
 */
#include "network/message_mapping.h"

#include <unordered_map>

#include <google/protobuf/message_lite.h>

#include "engine/core/format.h"
#include "engine/core/immortal.h"

namespace Zentho {

using Network::Message;

namespace {

struct Tables {
    std::unordered_map<std::type_index, std::uint32_t> type2id;
    std::unordered_map<std::uint32_t, const Message*> id2type;
};

}  // namespace

void MessageMapping::Add(std::uint32_t command, const Message& prototype) {
    // On a reference to a polymorphic class typeid gives the object's own class, not Message.
    Engine::Immortal<Tables>().type2id[typeid(prototype)] = command;
    // Just the pointer is kept, so the prototype must outlive the table; a default instance does.
    Engine::Immortal<Tables>().id2type[command] = &prototype;
}

std::uint32_t MessageMapping::Query(std::type_index t) {
    const auto& type2id = Engine::Immortal<Tables>().type2id;
    return type2id.contains(t) ? type2id.at(t) : kUnmapped;
}

const Message* MessageMapping::Query(std::uint32_t id) {
    const auto& id2type = Engine::Immortal<Tables>().id2type;
    return id2type.contains(id) ? id2type.at(id) : nullptr;
}

// Counts classes: one that was added under two commands counts once.
int MessageMapping::Count() {
    return static_cast<int>(Engine::Immortal<Tables>().type2id.size());
}

void MessageMapping::Serialize(Engine::Bytes& stream, const Message& message) {
    // Checked before anything is appended, so a throw leaves the stream as it was.
    if (!message.IsInitialized()) throw Engine::Exception(message.GetTypeName() + " lacks a required field");
    const std::string body = message.SerializeAsString();
    stream.insert(stream.end(), body.begin(), body.end());
}

std::shared_ptr<Message> MessageMapping::Deserialize(std::uint32_t command, Engine::ByteView body) {
    const Message* prototype = Query(command);
    if (!prototype) return nullptr;
    // The prototype stays untouched, and the new message belongs to the caller.
    std::shared_ptr<Message> message(prototype->New());
    if (message->ParseFromArray(body.data(), static_cast<int>(body.size()))) return message;
    throw Network::MalformedFrame(Engine::Format("The body of command {0} is no {1}", command, message->GetTypeName()));
}

}  // namespace Zentho
