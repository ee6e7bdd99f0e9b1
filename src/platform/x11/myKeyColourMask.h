#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skivra {

// How the pixels of a captured window lie in memory, as the server describes its image:
// 24 or 32 bits per pixel, the byte order of a pixel and where each channel sits in it.
struct TMyPixelLayout {
    int BitsPerPixel = 32;
    bool MostSignificantByteFirst = false;
    std::uint32_t RedMask = 0xFF0000;
    std::uint32_t GreenMask = 0x00FF00;
    std::uint32_t BlueMask = 0x0000FF;
    // The bits of the alpha channel of a window with one (0: none). Where such a window is
    // wholly transparent it paints nothing of its own, whatever the colour bits hold.
    std::uint32_t AlphaMask = 0;
};

// A picture in memory: rows of Stride bytes, Width pixels each.
struct TMyPixelRows {
    const std::uint8_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    TMyPixelLayout Layout;
};

// A one-bit mask of the picture's size in the layout of an X bitmap: rows padded to a whole
// byte, the leftmost pixel in the lowest bit. The buffer is kept between masks, so that a
// mask of the same size allocates nothing.
class TMyKeyColourMask {
public:
    // Sets the bit of every pixel whose channels each lie within iTolerance of the key colour
    // (0x00BBGGRR), or that is wholly transparent, and clears the others. An icon manager
    // paints the key colour exactly where its wallpaper shows, or (nemo) nothing at all
    // where it leaves the wallpaper to another program; its labels' anti-aliased edges mix
    // the key colour with the text's, or are partly transparent, and stay its own. A layout this
    // cannot read (16 bits per pixel, a channel wider than a byte) gives an empty mask. Returns the
    // number of pixels set.
    std::size_t Compute(const TMyPixelRows& picture, std::uint32_t clKey, int iTolerance);

    const std::vector<std::uint8_t>& Bits() const { return FBits; }
    int Width() const { return FiWidth; }
    int Height() const { return FiHeight; }
    int RowBytes() const { return (FiWidth + 7) / 8; }
    bool IsSet(int iX, int iY) const;

private:
    std::vector<std::uint8_t> FBits;
    int FiWidth = 0;
    int FiHeight = 0;
};

} // namespace skivra
