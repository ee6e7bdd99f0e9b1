#include "platform/x11/myKeyColourMask.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace skivra {
namespace {

constexpr std::uint32_t kKey = 0x100010; // 0x00BBGGRR: red 16, green 0, blue 16

struct TLayoutCase {
    const char* pName;
    TMyPixelLayout Layout;
};

// Writes an RGB triple as a pixel of the layout.
void PutPixel(std::vector<std::uint8_t>& rows, int iStride, int iX, int iY,
              const TMyPixelLayout& layout, std::array<int, 3> rgb) {
    const auto place = [](std::uint32_t iMask, int iValue) {
        int iShift = 0;
        while (iMask && !(iMask & 1u)) {
            iMask >>= 1;
            ++iShift;
        }
        return static_cast<std::uint32_t>(iValue) << iShift;
    };
    const std::uint32_t iPixel = place(layout.RedMask, rgb[0]) | place(layout.GreenMask, rgb[1]) |
                                 place(layout.BlueMask, rgb[2]);
    const int iBytes = layout.BitsPerPixel / 8;
    std::uint8_t* p = rows.data() + iY * iStride + iX * iBytes;
    for (int i = 0; i < iBytes; ++i) {
        const int iShift = 8 * (layout.MostSignificantByteFirst ? iBytes - 1 - i : i);
        p[i] = static_cast<std::uint8_t>(iPixel >> iShift);
    }
}

// A 13x3 picture (rows of the mask take two bytes, the second one partly) in the layout:
// the key colour everywhere but a few pixels. Every layout the server may hand back reads
// the same.
TEST(KeyColourMaskTest, MarksTheKeyColourInEveryPixelLayout) {
    const TLayoutCase cases[] = {
        {"32 bits, least significant byte first", {32, false, 0xFF0000, 0x00FF00, 0x0000FF}},
        {"32 bits, most significant byte first", {32, true, 0xFF0000, 0x00FF00, 0x0000FF}},
        {"32 bits, blue high", {32, false, 0x0000FF, 0x00FF00, 0xFF0000}},
        {"24 bits packed", {24, false, 0xFF0000, 0x00FF00, 0x0000FF}},
        {"24 bits packed, most significant byte first", {24, true, 0xFF0000, 0x00FF00, 0x0000FF}},
    };
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.pName);
        constexpr int kWidth = 13;
        constexpr int kHeight = 3;
        // Rows padded beyond the pixels, as servers pad them.
        const int iStride = kWidth * c.Layout.BitsPerPixel / 8 + 5;
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(iStride * kHeight), 0xEE);
        for (int iY = 0; iY < kHeight; ++iY) {
            for (int iX = 0; iX < kWidth; ++iX) {
                PutPixel(rows, iStride, iX, iY, c.Layout, {16, 0, 16});
            }
        }
        PutPixel(rows, iStride, 0, 0, c.Layout, {0x33, 0x66, 0x99});   // an icon
        PutPixel(rows, iStride, 8, 1, c.Layout, {16, 0, 16 + 40});     // a label's edge
        PutPixel(rows, iStride, 12, 2, c.Layout, {16 + 2, 2, 16 - 2}); // a rounding step
        PutPixel(rows, iStride, 5, 2, c.Layout, {16 + 3, 0, 16});      // just beyond it

        TMyKeyColourMask mask;
        const TMyPixelRows picture{rows.data(), kWidth, kHeight, iStride, c.Layout};
        EXPECT_EQ(mask.Compute(picture, kKey, 2), static_cast<std::size_t>(kWidth * kHeight - 3));
        EXPECT_EQ(mask.RowBytes(), 2);
        EXPECT_FALSE(mask.IsSet(0, 0));
        EXPECT_TRUE(mask.IsSet(1, 0));
        EXPECT_FALSE(mask.IsSet(8, 1));
        EXPECT_TRUE(mask.IsSet(12, 2));
        EXPECT_FALSE(mask.IsSet(5, 2));
        EXPECT_TRUE(mask.IsSet(12, 0));
        // The padding bits past the last pixel stay clear: the server reads whole bytes.
        EXPECT_EQ(mask.Bits()[1] & 0xE0, 0);
        EXPECT_EQ(mask.Bits()[1], 0x1F);
    }
}

// A window with an alpha channel (nemo's) paints nothing where it is wholly transparent:
// the video shows there, whatever the colour bits hold; partly transparent label edges and
// opaque icons stay its own.
TEST(KeyColourMaskTest, WhollyTransparentPixelsOfAnAlphaWindowAreWallpaper) {
    const TMyPixelLayout layout{32, false, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
    const std::uint32_t pixels[] = {
        0x00000000, // transparent
        0x00123456, // transparent, colour bits set
        0x80404040, // half transparent
        0xFF336699, // opaque icon
        0xFF100010, // opaque key colour
    };
    const TMyPixelRows picture{reinterpret_cast<const std::uint8_t*>(pixels), 5, 1,
                               static_cast<int>(sizeof(pixels)), layout};
    TMyKeyColourMask mask;
    EXPECT_EQ(mask.Compute(picture, kKey, 2), 3u);
    EXPECT_TRUE(mask.IsSet(0, 0));
    EXPECT_TRUE(mask.IsSet(1, 0));
    EXPECT_FALSE(mask.IsSet(2, 0));
    EXPECT_FALSE(mask.IsSet(3, 0));
    EXPECT_TRUE(mask.IsSet(4, 0));
}

// What cannot be read shows no video rather than a wrong cut.
TEST(KeyColourMaskTest, LayoutsItCannotReadGiveAnEmptyMask) {
    std::vector<std::uint8_t> rows(64, 0x10);
    const TMyPixelRows cases[] = {
        {rows.data(), 4, 4, 8, {16, false, 0xF800, 0x07E0, 0x001F}},       // 16 bits per pixel
        {rows.data(), 4, 4, 16, {32, false, 0x3FF00000, 0xFFC00, 0x3FF}},  // 10-bit channels
        {rows.data(), 4, 4, 8, {32, false, 0xFF0000, 0x00FF00, 0x0000FF}}, // rows too short
        {nullptr, 4, 4, 16, {32, false, 0xFF0000, 0x00FF00, 0x0000FF}},
    };
    for (const TMyPixelRows& picture : cases) {
        TMyKeyColourMask mask;
        EXPECT_EQ(mask.Compute(picture, 0x101010, 255), 0u);
        EXPECT_EQ(mask.Width(), 4);
        EXPECT_FALSE(mask.IsSet(0, 0));
        EXPECT_EQ(mask.Bits().size(), 4u);
    }
}

} // namespace
} // namespace skivra
