#include "playback/myWallpaperDesktop.h"

#include "core/system/myProgram.h"
#include "core/wallpaper/myGnomeWallpaperStore.h"
#include "core/wallpaper/myWallpaperJournal.h"
#include "platform/x11/myX11RootWallpaperStore.h"
#include "playback/myQtPictureCodec.h"

namespace skivra {

std::shared_ptr<TMyDesktopWallpaperStore>
MakeDesktopWallpaperStore(std::u16string sCaptureFileName) {
    if (TMyGnomeWallpaperStore::IsRunningDesktop()) {
        auto gnome = std::make_shared<TMyGnomeWallpaperStore>();
        if (gnome->CanOpenValues()) {
            return gnome;
        }
    }
    return std::make_shared<TMyX11RootWallpaperStore>(std::make_shared<TMyQtPictureCodec>(),
                                                      std::move(sCaptureFileName));
}

TMyWallpaperEnvironment MakeDesktopWallpaperEnvironment() {
    TMyWallpaperEnvironment env;
    env.Store = MakeDesktopWallpaperStore(GetDataFileName(u".wallpaper.user.bmp"));
    env.Geometry = [] {
        return TMyDesktopGeometry::FromMyScreen();
    };
    env.BitmapFileName = GetDataFileName(u".wallpaper.bmp");
    env.JournalFileName = GetWallpaperJournalFileName();
    return env;
}

} // namespace skivra
