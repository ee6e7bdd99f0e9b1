/*
 * Sets up the gsettings-backed store for org.gnome.desktop.background, and tells whether a
 * GNOME-family desktop is running. The picture is a file: URI, and the dark picture gets the same
 * value. The picture options and the dark picture are kept in the extra layout. There is no dconf
 * folder, so the kept values are the ones gsettings reads.
 */
#include "core/wallpaper/myGnomeWallpaperStore.h"

#include <array>
#include <cstdlib>

namespace skivra {

namespace {

// The dark picture is also a layout key, so the user's value is saved before SetDesktopWallpaper
// overwrites it with ours.
constexpr std::array<const char*, 1> kPictureCopies = {"picture-uri-dark"};
constexpr std::array<const char*, 2> kLayoutKeys = {"picture-options", "picture-uri-dark"};

constexpr TMyBackgroundSchema kGnomeBackground = {
    .Kind = u"gnome",
    .Schema = "org.gnome.desktop.background",
    .PictureKey = "picture-uri",
    .PictureIsUri = true,
    .PictureCopies = kPictureCopies,
    .Pinned = {},
    .LayoutKeys = kLayoutKeys,
    .DconfFolder = nullptr,
};

} // namespace

// No dconf program is given; with a null DconfFolder it is never run.
TMyGnomeWallpaperStore::TMyGnomeWallpaperStore(std::string sTool)
    : TMyGsettingsWallpaperStore(kGnomeBackground, std::move(sTool), {}) {}

bool TMyGnomeWallpaperStore::IsRunningDesktop() {
    const char* pszDesktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (!pszDesktop) {
        return false;
    }
    std::string_view desktops = pszDesktop;
    // The variable is a colon-separated list; for "ubuntu:GNOME", "ubuntu" fails and "GNOME"
    // matches.
    while (!desktops.empty()) {
        const std::size_t iEnd = desktops.find(':');
        const std::string_view name = desktops.substr(0, iEnd);
        for (const std::string_view kin : {"GNOME", "Unity", "Budgie", "Pantheon"}) {
            if (name == kin || name == std::string("X-") + std::string(kin)) {
                return true;
            }
        }
        // No colon left means this was the last entry, so the loop ends.
        desktops = iEnd == std::string_view::npos ? std::string_view{} : desktops.substr(iEnd + 1);
    }
    return false;
}

} // namespace skivra
