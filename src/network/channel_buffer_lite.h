#pragma once

#include "engine/core/bytes.h"
#include "engine/core/exception.h"

namespace Zentho::Network {

class ChannelBufferLiteExpcetion final : public Engine::Exception {
public:
    using Exception::Exception;
};

/// Received bytes that have not been cut into frames yet. It moves them to its start before it grows.
class ChannelBufferLite {
public:
    static constexpr size_t InitialSize = 1 << 20;

    void Write(Engine::ByteView data);
    /// The readable bytes, until the next write.
    Engine::ByteView GetBuffer() const { return Engine::ByteView(mBuffer).subspan(mReadIndex, ReadableSize()); }
    void Consume(size_t size);
    void Clear() { mReadIndex = mWriteIndex = 0; }

    size_t ReadableSize() const { return mWriteIndex - mReadIndex; }
    size_t WritableSize() const { return mBuffer.size() - mWriteIndex; }
    size_t DiscardableSize() const { return mReadIndex; }

private:
    Engine::Bytes mBuffer = Engine::Bytes(InitialSize);
    size_t mReadIndex = 0;
    size_t mWriteIndex = 0;
};

}  // namespace Zentho::Network
