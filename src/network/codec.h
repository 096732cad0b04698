#pragma once

#include <functional>
#include <mutex>
#include <unordered_map>

#include "network/plugins.h"

namespace Zentho::Network {

/// Builds and parses frames. The main thread encodes and changes the settings; one other thread may decode meanwhile.
class Codec {
public:
    /// Appends a typed message's body.
    using Serialize = std::function<void(Engine::Bytes& stream, const Message& message)>;
    /// Answers none for a command without a typed form.
    using Deserialize = std::function<std::shared_ptr<Message>(std::uint32_t command, Engine::ByteView body)>;

    explicit Codec(Serialize serialize = nullptr, Deserialize deserialize = nullptr);

    static constexpr size_t HeaderSize() { return EncryptHeader::kSize + Header::kSize; }
    static constexpr size_t StreamSize(size_t message_serialized_size) {
        return HeaderSize() + message_serialized_size;
    }

    void SetDefaultEncryptType(EncryptType type) { defaultEncrytType = type; }
    /// A command that has a type keeps it.
    void SetCommandEncryptType(std::uint32_t command, EncryptType type) { comandEncryptType.emplace(command, type); }
    void RemoveEncryptCommand(std::uint32_t command) { comandEncryptType.erase(command); }
    /// An absent key stands for the fixed key text.
    void SetEncryptStaticKey(std::optional<Engine::Bytes> key) { SetKey(EncryptStaticKey, std::move(key)); }
    void SetEncryptShareKey(std::optional<Engine::Bytes> key) { SetKey(EncryptShareKey, std::move(key)); }

    /// What the command is sent with. The fixed key stands in for the agreed one until there is one.
    EncryptType GetEncryptType(std::uint32_t cmdid) const;
    std::shared_ptr<const Engine::Bytes> GetEncryptShareKey(std::uint32_t cmdid) const;

    /// Throws rather than give a frame that should be encrypted and is not.
    Engine::Bytes Encode(Header header, Engine::ByteView buffer);
    Engine::Bytes Encode(Header header, const Message& message);

    /// The first frame of `bytes`; none while it is incomplete. Throws for one that is malformed. `bytes_read` is the
    /// frame's length once all of it is there, also when the deserialiser throws.
    std::optional<PacketInfo> Decode(Engine::ByteView bytes, size_t& bytes_read);

    Engine::ByteView PluginEncode(Engine::ByteView inner, EncryptHeader encrypt_header, const PluginParam& param);
    Engine::ByteView PluginDecode(Engine::ByteView inner, EncryptHeader encrypt_header, const PluginParam& param);

private:
    using Key = std::shared_ptr<const Engine::Bytes>;

    void SetKey(Key& slot, std::optional<Engine::Bytes> key);
    Key KeyToDecode(EncryptType type) const;
    /// Makes a frame of the body that follows the header's place in `encodeStream`.
    Engine::Bytes Seal(Header header);

    const Serialize doSerialize;
    const Deserialize doDeserialize;
    const std::vector<std::unique_ptr<IPlugin>> mPlugins = CreatePlugins();
    Engine::Bytes encodeStream;

    EncryptType defaultEncrytType = EncryptType::encrypt_exchange_key;
    std::unordered_map<std::uint32_t, EncryptType> comandEncryptType;
    /// Held to write the two keys, and to read them on the decoding thread.
    mutable std::mutex mKeyLock;
    Key EncryptStaticKey;
    Key EncryptShareKey;
};

}  // namespace Zentho::Network
