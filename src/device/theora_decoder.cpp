/*
 * Decodes the video of an Ogg file held in memory. ReadTheoraPackets unwraps the packets of one
 * stream at once: the first three are headers, and each one behind them counts as a frame. Decode
 * feeds them to libtheora in order, with mNextFrame telling where the decoder stands, and
 * CurrentPicture turns its planes into RGB. Since a frame can depend on those before it, a jump
 * starts again from a key frame.
 */
#include "device/theora_decoder.h"

#include <algorithm>
#include <optional>

#include <theora/theoradec.h>

namespace Device {
namespace {

using namespace Engine;

constexpr int kHeaderCount = 3;

bool StartsTheora(const ogg_page& page) {
    return ogg_page_bos(&page) && AsText({page.body, static_cast<size_t>(page.body_len)}).starts_with("\x80theora");
}

std::vector<Bytes> ReadTheoraPackets(ByteView file) {
    std::vector<Bytes> packets;
    ogg_sync_state pages;
    ogg_sync_init(&pages);
    // The whole file goes in at once, so a 0 from ogg_sync_pageout below means the end. Without a
    // buffer there are no packets, and the constructor throws.
    if (char* buffer = ogg_sync_buffer(&pages, std::ssize(file))) {
        std::ranges::copy(file, buffer);
        ogg_sync_wrote(&pages, std::ssize(file));
    }

    std::optional<ogg_stream_state> stream;
    ogg_page page;
    // Below zero, both calls report a gap, and reading goes on behind it.
    while (const int paged = ogg_sync_pageout(&pages, &page)) {
        if (paged < 0) continue;
        if (!stream && StartsTheora(page)) ogg_stream_init(&stream.emplace(), ogg_page_serialno(&page));
        // Refuses pages with another serial number, which leaves out sound and further videos.
        if (!stream || ogg_stream_pagein(&*stream, &page) != 0) continue;
        ogg_packet packet;
        while (const int taken = ogg_stream_packetout(&*stream, &packet)) {
            // Copied, because the packet points into the stream's own memory, which later pages
            // reuse.
            if (taken > 0) packets.emplace_back(packet.packet, packet.packet + packet.bytes);
        }
    }
    if (stream) ogg_stream_clear(&*stream);
    ogg_sync_clear(&pages);
    return packets;
}

/// From the studio range that Theora uses.
Color32 ToRgb(int luma, int blue, int red) {
    // Fixed point with 8 bits of fraction; the 128 rounds. White, a luma of 235 with both colours
    // at 128, gives 298 * 219 + 128 = 65390, and shifted by 8 that is 255. Luma 16 gives 0.
    const int y = 298 * (luma - 16) + 128, u = blue - 128, v = red - 128;
    const auto channel = [](int scaled) { return static_cast<unsigned char>(std::clamp(scaled >> 8, 0, 255)); };
    return {channel(y + 409 * v), channel(y - 100 * u - 208 * v), channel(y + 516 * u)};
}

class TheoraDecoder final : public VideoDecoder {
public:
    explicit TheoraDecoder(ByteView file) : mPackets(ReadTheoraPackets(file)) {
        // The count is tested first, since ReadHeaders reads three packets without asking whether
        // they exist.
        if (frameCount() <= 0 || !ReadHeaders()) throw Exception("not an Ogg Theora video");
    }

    int frameCount() const override { return static_cast<int>(mPackets.size()) - kHeaderCount; }
    double frameRate() const override { return static_cast<double>(mInfo.fps_numerator) / mInfo.fps_denominator; }

    Picture Decode(int frame) override {
        // Goes back to a key frame or to where the decoder stands, whichever is nearer. With
        // mNextFrame at 10, frame 12 decodes 10, 11 and 12; frame 5, with a key frame at 3,
        // decodes 3, 4 and 5. `frame` must be at least 0 and below frameCount.
        int start = frame;
        while (start > 0 && start != mNextFrame && !IsKeyFrame(start)) --start;
        for (mNextFrame = start; mNextFrame <= frame; ++mNextFrame) {
            const ogg_packet packet = PacketAt(kHeaderCount + mNextFrame);
            // One success is enough for good: when a later packet fails, the decoder still holds
            // the last picture.
            mHasPicture |= th_decode_packetin(mDecoder.get(), &packet, nullptr) == 0;
        }
        return mHasPicture ? CurrentPicture() : Picture(1, 1, {});
    }

private:
    ogg_packet PacketAt(int index) {
        // libtheora takes the first header only from a packet marked as the beginning of its
        // stream. The bytes are not copied, so mPackets must outlive the packet.
        return {.packet = mPackets[index].data(), .bytes = std::ssize(mPackets[index]), .b_o_s = index == 0};
    }

    bool IsKeyFrame(int frame) {
        ogg_packet packet = PacketAt(kHeaderCount + frame);
        return th_packet_iskeyframe(&packet) == 1;
    }

    bool ReadHeaders() {
        th_comment comment;
        th_comment_init(&comment);
        th_info_init(&mInfo);
        th_setup_info* setup = nullptr;
        bool isSound = true;
        for (int index = 0; isSound && index < kHeaderCount; ++index) {
            ogg_packet packet = PacketAt(index);
            // Above zero means a header; 0 is already video and below zero an error, so all three
            // must be good.
            isSound = th_decode_headerin(&mInfo, &comment, &setup, &packet) > 0;
        }
        isSound = isSound && mInfo.pic_width > 0 && mInfo.pic_height > 0 &&
                  std::max(mInfo.frame_width, mInfo.frame_height) <= Picture::kMaxSide;
        if (isSound) mDecoder.reset(th_decode_alloc(&mInfo, setup));
        // Freed on success and failure alike, as the decoder does not need the setup once it is
        // allocated.
        th_setup_free(setup);
        th_comment_clear(&comment);
        return mDecoder != nullptr;
    }

    Picture CurrentPicture() {
        th_ycbcr_buffer planes;
        th_decode_ycbcr_out(mDecoder.get(), planes);
        // The colour planes may have half the width or height. The shift is then 1, and pixels 6
        // and 7 both read colour sample 3.
        const int shiftX = planes[1].width < planes[0].width, shiftY = planes[1].height < planes[0].height;
        const auto row = [&](int plane, int top) { return planes[plane].data + ptrdiff_t{top} * planes[plane].stride; };

        Picture picture(ToInt(mInfo.pic_width), ToInt(mInfo.pic_height));
        for (int y = 0; y < picture.height; ++y) {
            // Turns the rows over: with a pic_y of 8 and a height of 240, y 0 reads row 247 and y
            // 239 reads row 8.
            const int top = static_cast<int>(mInfo.pic_y) + picture.height - 1 - y;
            const unsigned char *luma = row(0, top), *blue = row(1, top >> shiftY), *red = row(2, top >> shiftY);
            for (int x = 0, left = static_cast<int>(mInfo.pic_x); x < picture.width; ++x, ++left)
                picture.At(x, y) = ToRgb(luma[left], blue[left >> shiftX], red[left >> shiftX]);
        }
        return picture;
    }

    std::vector<Bytes> mPackets;
    th_info mInfo{};
    std::unique_ptr<th_dec_ctx, decltype(&th_decode_free)> mDecoder{nullptr, th_decode_free};
    int mNextFrame = 0;
    bool mHasPicture = false;
};

}  // namespace

std::unique_ptr<VideoDecoder> OpenTheora(ByteView file) {
    return std::make_unique<TheoraDecoder>(file);
}

}  // namespace Device
