#pragma once

#include <typeindex>

#include "network/packet.h"

namespace Zentho {

/// Which protocol-buffer message each command carries. It is empty as shipped, so every message reaches the scripts as
/// bytes. Fill it before the first connect: the I/O thread reads it.
class MessageMapping {
public:
    static constexpr std::uint32_t kUnmapped = 0xFFFFFFFF;

    template <class ProtoType>
    static void Add(std::uint32_t command) {
        Add(command, ProtoType::default_instance());
    }

    static std::uint32_t Query(std::type_index t);
    /// An empty message of the command's class, or null.
    static const Network::Message* Query(std::uint32_t id);
    static int Count();

    /// The codec's two hooks. A body that does not parse is a malformed frame.
    static void Serialize(Engine::Bytes& stream, const Network::Message& message);
    static std::shared_ptr<Network::Message> Deserialize(std::uint32_t command, Engine::ByteView body);

private:
    static void Add(std::uint32_t command, const Network::Message& prototype);
};

}  // namespace Zentho
