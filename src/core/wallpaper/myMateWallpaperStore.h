#pragma once

#include "core/wallpaper/myGsettingsWallpaperStore.h"

#include <string>

namespace skivra {

// The wallpaper of the MATE desktop, which its file manager draws under the icons in a
// window of its own from org.mate.background: "picture-filename" (a plain path) and
// "picture-options". While our picture shows, the cross-fade is off (the player would read
// a half-faded picture) and the background is drawn; every key
// changed comes back as dconf held it, and a key the user never set is reset again.
// "none" is no option there: a removed picture is an empty file name. UI thread only.
class TMyMateWallpaperStore : public TMyGsettingsWallpaperStore {
public:
    // The gsettings and dconf programs to run (a test can point elsewhere).
    explicit TMyMateWallpaperStore(std::string sGsettings = "gsettings",
                                   std::string sDconf = "dconf");
};

} // namespace skivra
