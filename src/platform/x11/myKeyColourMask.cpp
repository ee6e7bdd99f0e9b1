/*
 * Builds the one-bit mask of TMyKeyColourMask from a captured picture. Each colour channel becomes
 * a shift, a mask and the key's byte; each pixel is assembled from its bytes in the layout's
 * order, reduced to its colour bits and marked when it equals the key pixel, is wholly
 * transparent, or has every channel within the tolerance. IsSet reads a bit back with bounds
 * checks.
 */
#include "platform/x11/myKeyColourMask.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

namespace skivra {

namespace {

// One channel of the layout: where it sits and how to read it back as a byte.
struct TChannel {
    int iShift = 0;
    std::uint32_t iMask = 0;
    int iKey = 0;

    // E.g. mask 0xFF00, shift 8, key 0x10 and tolerance 2: a pixel 0x1200 gives 0x12, and |18 -
    // 16| = 2 counts as near.
    bool Near(std::uint32_t iPixel, int iTolerance) const {
        const int iValue = static_cast<int>((iPixel & iMask) >> iShift);
        return std::abs(iValue - iKey) <= iTolerance;
    }
};

std::optional<TChannel> ChannelOf(std::uint32_t iMask, std::uint32_t iKeyByte) {
    // Accepts only a contiguous 8-bit channel: 0xFF0000 gives shift 16 and 0xFF, a 10-bit
    // 0x3FF00000 gives 0x3FF and is refused. A zero mask is refused first, as shifting by its 32
    // trailing zeros is undefined.
    if (iMask == 0 || (iMask >> std::countr_zero(iMask)) != 0xFF) {
        return std::nullopt;
    }
    return TChannel{std::countr_zero(iMask), iMask, static_cast<int>(iKeyByte)};
}

std::uint32_t ReadPixel(const std::uint8_t* p, int iBytes, bool bMsbFirst) {
    std::uint32_t iPixel = 0;
    for (int i = 0; i < iBytes; ++i) {
        // With least significant byte first, bytes 11 22 33 44 are read from the last to the first
        // and give 0x44332211; most significant first gives 0x11223344.
        const int iByte = bMsbFirst ? i : iBytes - 1 - i;
        iPixel = (iPixel << 8) | p[iByte];
    }
    return iPixel;
}

} // namespace

std::size_t TMyKeyColourMask::Compute(const TMyPixelRows& picture, std::uint32_t clKey,
                                      int iTolerance) {
    // Negative sizes count as 0; the buffer is refilled with zeros first, so each early return
    // leaves an empty mask of the picture's size.
    FiWidth = std::max(picture.Width, 0);
    FiHeight = std::max(picture.Height, 0);
    FBits.assign(static_cast<std::size_t>(RowBytes()) * static_cast<std::size_t>(FiHeight), 0);
    const TMyPixelLayout& layout = picture.Layout;
    // The key is 0x00BBGGRR: red sits in the lowest byte.
    const std::optional<TChannel> red = ChannelOf(layout.RedMask, clKey & 0xFF);
    const std::optional<TChannel> green = ChannelOf(layout.GreenMask, (clKey >> 8) & 0xFF);
    const std::optional<TChannel> blue = ChannelOf(layout.BlueMask, (clKey >> 16) & 0xFF);
    const int iBytes = layout.BitsPerPixel / 8;
    if (!red || !green || !blue || (layout.BitsPerPixel != 24 && layout.BitsPerPixel != 32) ||
        !picture.Pixels || picture.Stride < FiWidth * iBytes) {
        return 0;
    }
    // The pixel value of the key colour itself: most pixels of a desktop are exactly that,
    // and one comparison settles them.
    const std::uint32_t iChannels = layout.RedMask | layout.GreenMask | layout.BlueMask;
    const std::uint32_t iKeyPixel = (static_cast<std::uint32_t>(red->iKey) << red->iShift) |
                                    (static_cast<std::uint32_t>(green->iKey) << green->iShift) |
                                    (static_cast<std::uint32_t>(blue->iKey) << blue->iShift);
    std::size_t nSet = 0;
    for (int iY = 0; iY < FiHeight; ++iY) {
        const std::uint8_t* pRow =
            picture.Pixels + static_cast<std::ptrdiff_t>(iY) * picture.Stride;
        std::uint8_t* pBits = FBits.data() + static_cast<std::ptrdiff_t>(iY) * RowBytes();
        for (int iX = 0; iX < FiWidth; ++iX) {
            const std::uint32_t iRaw = ReadPixel(pRow + static_cast<std::ptrdiff_t>(iX) * iBytes,
                                                 iBytes, layout.MostSignificantByteFirst);
            const std::uint32_t iPixel = iRaw & iChannels;
            // Transparency is read from the raw value, since the alpha bits were stripped from
            // iPixel.
            if (iPixel == iKeyPixel || (layout.AlphaMask && (iRaw & layout.AlphaMask) == 0) ||
                (red->Near(iPixel, iTolerance) && green->Near(iPixel, iTolerance) &&
                 blue->Near(iPixel, iTolerance))) {
                // Leftmost pixel in the lowest bit: pixel 10 sets bit 2 of the row's byte 1.
                pBits[iX / 8] = static_cast<std::uint8_t>(pBits[iX / 8] | (1u << (iX % 8)));
                ++nSet;
            }
        }
    }
    return nSet;
}

bool TMyKeyColourMask::IsSet(int iX, int iY) const {
    if (iX < 0 || iY < 0 || iX >= FiWidth || iY >= FiHeight) {
        return false;
    }
    // Outside the mask the answer is false.
    return (FBits[static_cast<std::size_t>(iY) * static_cast<std::size_t>(RowBytes()) +
                  static_cast<std::size_t>(iX / 8)] >>
            (iX % 8)) &
           1u;
}

} // namespace skivra
