#include "foundation/lzma.h"

#include <utility>

#include <lzma.h>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "foundation/little_endian.h"

using namespace Engine;

namespace Zentho::IO::Lzma {
namespace {

constexpr size_t kDictionaryOffset = 1;
constexpr size_t kSizeOffset = 5;

/// No match reaches further back than the data is long, so a larger dictionary would only cost memory.
std::uint32_t FitDictionary(std::uint32_t wanted, size_t dataSize) {
    return static_cast<std::uint32_t>(std::min<size_t>(wanted, std::max<size_t>(dataSize, LZMA_DICT_SIZE_MIN)));
}

class Coder : public lzma_stream {
public:
    Coder() : lzma_stream{} {}
    Coder(const Coder&) = delete;
    ~Coder() { lzma_end(this); }

    void Feed(ByteView input) {
        next_in = input.data();
        avail_in = input.size();
    }

    /// The next piece of output, good until the next call. `status` says how it went.
    ByteView Produce(lzma_action action) {
        next_out = mBlock.data();
        avail_out = mBlock.size();
        status = lzma_code(this, action);
        return {mBlock.data(), next_out};
    }

    lzma_ret status = LZMA_OK;

private:
    std::array<std::uint8_t, 32'768> mBlock;
};

}  // namespace

Bytes Encode(ByteView plain) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    options.dict_size = FitDictionary(options.dict_size, plain.size());

    Coder coder;
    coder.status = lzma_alone_encoder(&coder, &options);
    coder.Feed(plain);
    Bytes packed;
    while (coder.status == LZMA_OK) {
        const ByteView piece = coder.Produce(LZMA_FINISH);
        packed.insert(packed.end(), piece.begin(), piece.end());
    }
    if (coder.status != LZMA_STREAM_END) throw Exception(Format("LZMA encoding failed with code {0}", coder.status));
    WriteLittleEndian<std::uint64_t>(&packed[kSizeOffset], plain.size());
    return packed;
}

Bytes Decode(ByteView packed, size_t maxSize) {
    Bytes plain;
    plain.reserve(StatedSize(packed, maxSize));
    DecodeTo(packed, [&](ByteView piece) { plain.insert(plain.end(), piece.begin(), piece.end()); });
    return plain;
}

size_t StatedSize(ByteView packed, size_t maxSize) {
    if (packed.size() < kHeaderSize) throw Exception("The LZMA data ends inside its header");
    const auto size = ReadLittleEndian<std::int64_t>(&packed[kSizeOffset]);
    if (size < 0 || std::cmp_greater(size, maxSize)) {
        throw Exception(Format("The LZMA data states a size of {0}, which is out of range", size));
    }
    return static_cast<size_t>(size);
}

void DecodeTo(ByteView packed, const std::function<void(ByteView)>& take) {
    size_t missing = StatedSize(packed, SIZE_MAX);
    Bytes header(packed.begin(), packed.begin() + kHeaderSize);
    std::uint8_t* dictionary = &header[kDictionaryOffset];
    WriteLittleEndian(dictionary, FitDictionary(ReadLittleEndian<std::uint32_t>(dictionary), missing));

    Coder coder;
    coder.status = lzma_alone_decoder(&coder, 2 * kMaxSizeInMemory);
    coder.Feed(header);
    if (coder.status == LZMA_OK) coder.Produce(LZMA_RUN);
    coder.Feed(packed.subspan(kHeaderSize));
    while (missing > 0) {
        if (coder.status != LZMA_OK) throw Exception("The LZMA data is corrupt or cut short");
        const ByteView piece = coder.Produce(LZMA_RUN);
        missing -= piece.size();
        take(piece);
    }
}

}  // namespace Zentho::IO::Lzma
