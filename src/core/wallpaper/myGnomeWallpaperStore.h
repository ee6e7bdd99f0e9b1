#pragma once

#include "core/wallpaper/myGsettingsWallpaperStore.h"

#include <string>

namespace skivra {

// The wallpaper of the GNOME family of desktops, whose own background replaces the root
// window's: org.gnome.desktop.background "picture-uri" (a file: URI), "picture-uri-dark"
// and "picture-options". The dark picture shows ours too while the takeover lasts; it and
// the picture options come back exactly through the extra layout. UI thread only.
class TMyGnomeWallpaperStore : public TMyGsettingsWallpaperStore {
public:
    // sTool is the gsettings program to run (a test can point elsewhere).
    explicit TMyGnomeWallpaperStore(std::string sTool = "gsettings");

    // Whether the desktop runs: XDG_CURRENT_DESKTOP names GNOME or one of its kin.
    static bool IsRunningDesktop();
};

} // namespace skivra
