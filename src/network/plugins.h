#pragma once

#include <vector>

#include "network/aes.h"
#include "network/packet.h"

namespace Zentho::Network {

struct PluginParam {
    Util::AES::KeySource EncryptKey;
};

/// Transforms a frame's inner part, when the frame's flag asks for that. The result is the input itself, or lies in a
/// buffer of the plug-in's that is good until its next call in the same direction. The two directions share nothing,
/// and may run on two threads. A failure is an exception.
class IPlugin {
public:
    virtual ~IPlugin() = default;
    virtual Engine::ByteView PluginEncode(Engine::ByteView inner, EncryptHeader encrypt_header,
                                          const PluginParam& param) = 0;
    virtual Engine::ByteView PluginDecode(Engine::ByteView inner, EncryptHeader encrypt_header,
                                          const PluginParam& param) = 0;
};

/// One of each enabled plug-in, in the order in which they encode.
std::vector<std::unique_ptr<IPlugin>> CreatePlugins();

/// The LZMA-alone layout.
class Compress final : public IPlugin {
public:
    Engine::ByteView PluginEncode(Engine::ByteView inner, EncryptHeader encrypt_header,
                                  const PluginParam& param) override;
    Engine::ByteView PluginDecode(Engine::ByteView inner, EncryptHeader encrypt_header,
                                  const PluginParam& param) override;

private:
    Engine::Bytes mEncoded;
    Engine::Bytes mDecoded;
};

/// AES over the inner part's Base64 text, filled up to whole blocks with zeros.
class Encrypt final : public IPlugin {
public:
    Engine::ByteView PluginEncode(Engine::ByteView inner, EncryptHeader encrypt_header,
                                  const PluginParam& param) override;
    Engine::ByteView PluginDecode(Engine::ByteView inner, EncryptHeader encrypt_header,
                                  const PluginParam& param) override;

private:
    Engine::Bytes mEncoded;
    Engine::Bytes mDecoded;
};

}  // namespace Zentho::Network
