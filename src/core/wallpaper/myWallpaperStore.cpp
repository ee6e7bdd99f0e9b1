/*
 * Holds the layout rules every backend shares, the text parsers for integers and colours, and the
 * default restore order. Style and origin are worked out from the store's text values, and a store
 * whose values cannot be opened gives centre and origin 0,0.
 */
#include "core/wallpaper/myWallpaperStore.h"

#include "core/text/myString.h"

#include <limits>

namespace skivra {

TMyWallpaperStyle ReadWallpaperStyle(TMyDesktopWallpaperStore& store) {
    if (!store.CanOpenValues()) {
        return wsCenter;
    }
    // A missing value reads as an empty text, which is not "0": tiling.
    if (store.ReadValue(u"TileWallpaper").value_or(u"") != u"0") {
        return wsTiling;
    }
    // Reached only when TileWallpaper is exactly "0". Here "1" is still tiling and "2" is stretch.
    // Any other text, including a missing value, is centre.
    const std::u16string sStyle = store.ReadValue(u"WallpaperStyle").value_or(u"");
    if (sStyle == u"1") {
        return wsTiling;
    }
    if (sStyle == u"2") {
        return wsStretch;
    }
    return wsCenter;
}

std::int32_t WallpaperValueToInt(std::u16string_view sValue) {
    std::size_t i = 0;
    bool bNegative = false;
    if (i < sValue.size() && (sValue[i] == u'-' || sValue[i] == u'+')) {
        bNegative = sValue[i] == u'-';
        ++i;
    }
    // An empty text or a lone sign reads as 0.
    if (i == sValue.size()) {
        return 0;
    }
    std::int64_t iValue = 0;
    for (; i < sValue.size(); ++i) {
        if (sValue[i] < u'0' || sValue[i] > u'9') {
            return 0;
        }
        iValue = iValue * 10 + (sValue[i] - u'0');
        // The bound is 2^31, not 2^31-1, so "-2147483648" still fits. The early exit also keeps
        // long digit runs from overflowing the 64-bit sum.
        if (iValue > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return 0;
        }
    }
    iValue = bNegative ? -iValue : iValue;
    // "2147483648" passed the loop bound, but without a minus it is out of range, so it gives 0.
    if (iValue > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(iValue);
}

std::optional<std::uint32_t> ColorFromHexText(std::string_view sText) {
    // The length is checked before sText[0] is read, so an empty text is never indexed.
    if ((sText.size() != 7 && sText.size() != 13) || sText[0] != '#') {
        return std::nullopt;
    }
    // Of a 16-bit channel the high byte is what an 8-bit screen shows (cairo drops the low).
    const std::size_t iWidth = (sText.size() - 1) / 3;
    std::uint32_t clColor = 0;
    for (std::size_t iChannel = 0; iChannel < 3; ++iChannel) {
        std::uint32_t iValue = 0;
        for (std::size_t i = 0; i < iWidth; ++i) {
            const int iDigit = HexDigitValue(sText[1 + iChannel * iWidth + i]);
            if (iDigit < 0) {
                return std::nullopt;
            }
            iValue = iValue << 4 | static_cast<std::uint32_t>(iDigit);
        }
        // Only the channel's top 8 bits are kept, shifting by 0 for 2 digits and by 8 for 4. Red
        // lands in the low byte. For example "#ff8000" gives 0x000080FF.
        clColor |= (iValue >> (iWidth * 4 - 8)) << (iChannel * 8);
    }
    return clColor;
}

TMyWallpaperOrigin ReadWallpaperOrigin(TMyDesktopWallpaperStore& store) {
    TMyWallpaperOrigin origin;
    if (!store.CanOpenValues()) {
        return origin;
    }
    origin.X = WallpaperValueToInt(store.ReadValue(u"WallpaperOriginX").value_or(u""));
    origin.Y = WallpaperValueToInt(store.ReadValue(u"WallpaperOriginY").value_or(u""));
    return origin;
}

bool WriteWallpaperStyle(TMyDesktopWallpaperStore& store, TMyWallpaperStyle style) {
    if (!store.CanOpenValues()) {
        return false;
    }
    // Only centre and stretch have values of their own; the zoom styles have none and
    // come back as tiling.
    std::u16string_view sTile = u"1";
    std::u16string_view sStyle = u"1";
    if (style == wsCenter) {
        sTile = u"0";
        sStyle = u"0";
    } else if (style == wsStretch) {
        sTile = u"0";
        sStyle = u"2";
    }
    // Both values are written even if the first write fails. The result is true only when both
    // writes succeed.
    const bool bTile = store.WriteValue(u"TileWallpaper", sTile);
    const bool bStyle = store.WriteValue(u"WallpaperStyle", sStyle);
    return bTile && bStyle;
}

// The style goes first because SetDesktopWallpaper lays the picture out by the current values. The
// extra layout comes last, and only the picture's result is returned.
bool TMyDesktopWallpaperStore::RestoreUserWallpaper(const TMyUserWallpaper& user) {
    WriteWallpaperStyle(*this, user.Style);
    const bool bRestored = SetDesktopWallpaper(user.WallPaperName);
    RestoreExtraLayout(user.ExtraLayout);
    return bRestored;
}

bool WriteTilingStyle(TMyDesktopWallpaperStore& store) {
    return WriteWallpaperStyle(store, wsTiling);
}

} // namespace skivra
