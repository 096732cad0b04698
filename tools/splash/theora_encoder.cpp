/*
 * Turns each picture into three colour planes, has libtheora compress them, and packs the
 * resulting packets into Ogg pages that gather in memory. The constructor writes the stream's
 * headers, which must precede the first frame. Frames then follow in order, and the last one has
 * to be marked as such to close the stream.
 */
#include "splash/theora_encoder.h"

#include <array>

#include <theora/theoraenc.h>

#include "engine/core/exception.h"

namespace {

using namespace Engine;

constexpr int kQuality = 44;

/// Luma, blue and red, at full resolution and with the top row first.
std::array<Bytes, 3> ToPlanes(const Picture& picture) {
    std::array<Bytes, 3> planes;
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const auto [r, g, b, a] = picture.At(x, y);
            // Adding 128 before the shift rounds to nearest. Black gives 16 and white 16 + 219 =
            // 235.
            planes[0].push_back(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
            // The factors in each colour row add up to 0, so any grey gives exactly 128.
            planes[1].push_back(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8));
            planes[2].push_back(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8));
        }
    }
    return planes;
}

class Encoder {
public:
    Encoder(const Picture& first, int frameRate) {
        th_info info;
        th_info_init(&info);
        info.frame_width = info.pic_width = first.width;
        info.frame_height = info.pic_height = first.height;
        info.fps_numerator = frameRate;
        info.fps_denominator = 1;
        // This must match ToPlanes, which makes all three planes as large as the picture.
        info.pixel_fmt = TH_PF_444;
        info.quality = kQuality;
        mEncoder = th_encode_alloc(&info);
        if (!mEncoder) throw Exception("Theora takes no video of this size");
        ogg_stream_init(&mStream, 1);

        th_comment comment;
        th_comment_init(&comment);
        // Flushing ends the page after each header, so the first header has a page to itself and
        // frames start on a new one, as Ogg Theora requires.
        for (ogg_packet packet; th_encode_flushheader(mEncoder, &comment, &packet) > 0;)
            Write(packet, ogg_stream_flush);
    }
    Encoder(const Encoder&) = delete;
    ~Encoder() {
        ogg_stream_clear(&mStream);
        th_encode_free(mEncoder);
    }

    Bytes file;

    void Add(const Picture& picture, bool isLast) {
        std::array<Bytes, 3> planes = ToPlanes(picture);
        th_ycbcr_buffer buffer;
        for (size_t plane = 0; plane < planes.size(); ++plane)
            buffer[plane] = {picture.width, picture.height, picture.width, planes[plane].data()};
        if (th_encode_ycbcr_in(mEncoder, buffer) != 0) throw Exception("A video's pictures must have one size");
        // The last packet carries the end-of-stream mark, which makes pageout release even a
        // part-filled page, so no final flush is needed.
        for (ogg_packet packet; th_encode_packetout(mEncoder, isLast, &packet) > 0;) Write(packet, ogg_stream_pageout);
    }

private:
    void Write(ogg_packet& packet, int (*takePage)(ogg_stream_state*, ogg_page*)) {
        ogg_stream_packetin(&mStream, &packet);
        // A page points into the stream's own buffers, so its bytes are copied before the next one
        // is taken.
        for (ogg_page page; takePage(&mStream, &page) > 0;) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    }

    th_enc_ctx* mEncoder = nullptr;
    ogg_stream_state mStream{};
};

}  // namespace

Bytes EncodeTheora(int frameCount, int frameRate, const std::function<Picture(int frame)>& draw) {
    // Frame 0 is drawn once here for its size and again in the loop.
    Encoder encoder(draw(0), frameRate);
    for (int frame = 0; frame < frameCount; ++frame) encoder.Add(draw(frame), frame == frameCount - 1);
    return std::move(encoder.file);
}
