/*
 * Checks pictures from encoded bytes to the numbers a renderer draws with: pixels, sprite uv and
 * local rects, glyph quads and advances. The texture tests encode and decode in memory, so reader
 * and writer check one another. The font tests also cover odd sizes, unknown characters and an
 * atlas that runs out of room.
 */
#include <gmock/gmock.h>

#include "engine/content/font.h"
#include "engine/content/sprite.h"
#include "support/matchers.h"
#include "support/test_world.h"

namespace {

using namespace Engine;

/// One pixel wide, with a palette: half-clear red above green.
const Bytes kPng = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                    0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0xAE,
                    0x5F, 0x46, 0x15, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4C, 0x54, 0x45, 0xFF, 0x00, 0x00, 0x00,
                    0xFF, 0x00, 0xD2, 0x87, 0xEF, 0x71, 0x00, 0x00, 0x00, 0x01, 0x74, 0x52, 0x4E, 0x53, 0x80,
                    0xAD, 0x5E, 0x5B, 0x46, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63,
                    0x60, 0x60, 0x60, 0x04, 0x00, 0x00, 0x05, 0x00, 0x02, 0xF5, 0x4D, 0x41, 0xCE, 0x00, 0x00,
                    0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(Texture, ReadsAPngBottomRowFirstAndWritesItBack) {
    const auto texture = Texture::Decode(kPng);
    // Pixels are stored from the bottom row up, so the lower green pixel comes before the
    // half-clear red one.
    EXPECT_THAT(texture->picture().pixels, testing::ElementsAre(Color32{0, 255, 0, 255}, Color32{255, 0, 0, 128}));
    EXPECT_EQ(DecodePicture(texture->EncodeToPNG()).pixels, texture->picture().pixels);
}

TEST(Texture, KeepsAJpegUpright) {
    Texture texture(33, 32);
    // The 50 by 20 picture hangs over three edges and is clipped to rows 0 to 15: row 4 turns red
    // while row 28 keeps its full green. A flipped JPEG would swap the two checks below.
    texture.Paste(Picture(50, 20, {255, 0, 0}), -4, -4);
    const auto decoded = Texture::Decode(texture.EncodeToJPG(95));
    EXPECT_EQ(decoded->size(), Vector2(33, 32));
    EXPECT_NEAR(decoded->GetPixel(16, 4).g, 0, 0.03);
    EXPECT_NEAR(decoded->GetPixel(16, 28).g, 1, 0.03);
}

TEST(Texture, RefusesBrokenFilesAndAbsurdSizes) {
    Texture texture(3, 3);
    const Bytes jpeg = texture.EncodeToJPG();
    for (const ByteView file : {ByteView(), AsBytes("GIF89a"), ByteView(kPng).first(70), ByteView(jpeg).first(200)})
        EXPECT_FALSE(texture.LoadImage(file));
    // The failed loads returned false without touching the picture already there.
    EXPECT_EQ(texture.width(), 3);
    EXPECT_THROW(Texture(-1, 1), Exception);
    EXPECT_THROW(Texture(100'000, 100'000), Exception);
    EXPECT_THROW(Texture().EncodeToPNG(), Exception);
}

TEST(Sprite, IsMeasuredAroundItsPivot) {
    const auto sprite = Sprite::Create(std::make_shared<Texture>(100, 50), {50, 0, 25, 50}, {0, 0.5f}, 25);
    // The uv is the pixel rect over the texture size: 50/100, 0/50, 25/100, 50/50. At 25 pixels
    // per unit the sprite measures 1 by 2, and a pivot halfway up puts its bottom at -1.
    EXPECT_EQ(sprite->uv(), (Rect{0.5f, 0, 0.25f, 1}));
    EXPECT_EQ(sprite->localRect(), (Rect{0, -1, 1, 2}));
    // An empty rect stands for the whole texture.
    sprite->SetRect({});
    EXPECT_EQ(sprite->uv(), (Rect{0, 0, 1, 1}));
}

TEST(Font, MeasuresLatinChineseBoldAndBlanks) {
    Font& font = *Font::Default();
    EXPECT_EQ(font.GetGlyph(U'中', 32).advance, 32);
    EXPECT_GT(font.GetGlyph('l', 32, true).quad.width, font.GetGlyph('l', 32).quad.width);
    // The tail of the g hangs below the baseline, which lies at y = 0.
    EXPECT_LT(font.GetGlyph('g', 32).quad.y, 0);
    EXPECT_EQ(font.GetGlyph(' ', 32).quad, Rect());
    EXPECT_GT(font.GetGlyph(' ', 32).advance, 0);
    EXPECT_NEAR(font.GetMetrics(32).lineHeight, 38, 3);
}

TEST(Font, DrawsABoxForAnUnknownCharacterAfterOneWarning) {
    const CapturedLog log;
    Font font;
    // Sizes far out of range must still give a visible box, and three requests for one character
    // log one warning.
    for (const int size : {-5, 20, 1'000'000}) EXPECT_GT(font.GetGlyph(0x10FFF0, size).quad.width, 0);
    EXPECT_THAT(log.Warnings(), testing::ElementsAre("No font has the character U+10FFF0"));
    EXPECT_THROW(Font(ToBytes("not a font")), Exception);
}

TEST(Font, LeavesAFullAtlasToThoseWhoHoldIt) {
    Font font;
    const Glyph first = font.GetGlyph(U'一', Font::kMaxSize);
    const auto full = font.texture();
    // Asks for new large characters until the font moves on to another texture; `full` still holds
    // the old one.
    for (char32_t character = U'丁'; font.texture() == full; ++character) font.GetGlyph(character, Font::kMaxSize);

    const auto inkAt = [](const Texture& atlas, Vector2 at) { return atlas.GetPixel(ToInt(at.x), ToInt(at.y)).a; };
    // The character is a single horizontal stroke, so the centre of its uv, used here as pixel
    // coordinates, lies on ink.
    EXPECT_EQ(inkAt(*full, first.uv.center()), 1);
    const Glyph again = font.GetGlyph(U'一', Font::kMaxSize);
    EXPECT_EQ(inkAt(*font.texture(), again.uv.center()), 1);
}

}  // namespace
