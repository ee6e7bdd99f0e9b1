/*
 * Sets up the gsettings-backed store for org.mate.background, whose picture is a plain path. While
 * our picture shows, draw-background and background-fade are pinned. Both pinned keys are layout
 * keys, and the dconf folder makes keys the user never set reset again.
 */
#include "core/wallpaper/myMateWallpaperStore.h"

#include <array>

namespace skivra {

namespace {

// The values are GVariant text, written by SetDesktopWallpaper before the picture key.
constexpr std::array<TMyPinnedSetting, 2> kPinned = {{
    {"draw-background", "true"},
    {"background-fade", "false"},
}};
// The fade last: the user's pictures come back without a cross-fade over ours.
constexpr std::array<const char*, 4> kLayoutKeys = {"picture-filename", "picture-options",
                                                    "draw-background", "background-fade"};

constexpr TMyBackgroundSchema kMateBackground = {
    .Kind = u"mate",
    .Schema = "org.mate.background",
    .PictureKey = "picture-filename",
    .PictureIsUri = false,
    .PictureCopies = {},
    .Pinned = kPinned,
    .LayoutKeys = kLayoutKeys,
    .DconfFolder = "/org/mate/desktop/background/",
};

} // namespace

TMyMateWallpaperStore::TMyMateWallpaperStore(std::string sGsettings, std::string sDconf)
    : TMyGsettingsWallpaperStore(kMateBackground, std::move(sGsettings), std::move(sDconf)) {}

} // namespace skivra
