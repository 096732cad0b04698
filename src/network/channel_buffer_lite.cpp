#include "network/channel_buffer_lite.h"

#include <algorithm>
#include <cstring>

namespace Zentho::Network {

void ChannelBufferLite::Write(Engine::ByteView data) {
    if (WritableSize() < data.size()) {
        // The regions may overlap, which `memcpy` wouldn't allow.
        std::memmove(mBuffer.data(), mBuffer.data() + mReadIndex, ReadableSize());
        mWriteIndex = ReadableSize();
        mReadIndex = 0;

        // Capacity grows by half until the data fits: 1,048,576 bytes become 1,572,864 when
        // 1,500,000 are needed. If moving made enough room, it stays unchanged.
        size_t capacity = mBuffer.size();
        while (capacity < mWriteIndex + data.size()) capacity += capacity / 2;
        mBuffer.reserve(capacity);
        mBuffer.resize(capacity);
    }
    std::ranges::copy(data, mBuffer.data() + mWriteIndex);
    mWriteIndex += data.size();
}

// Asking for too much throws before the index moves.
void ChannelBufferLite::Consume(size_t size) {
    if (size > ReadableSize()) throw ChannelBufferLiteExpcetion("consume size error");
    mReadIndex += size;
}

}  // namespace Zentho::Network
