/*
 * Picks the wallpaper store that matches the running desktop and builds the takeover's environment
 * around it. MakeDesktopWallpaperStore tries three sources in order: the icon manager process
 * found through an X11 connection and recognised by its program name, then a GNOME store whose
 * values can be opened, then the X root window store with a Qt picture codec.
 * MakeDesktopWallpaperEnvironment calls it once for the initial store, and puts the same call in
 * FindStore so that every later lookup runs the whole search again.
 */
#include "playback/myWallpaperDesktop.h"

#include "core/system/myProcessInfo.h"
#include "core/system/myProgram.h"
#include "core/wallpaper/myGnomeWallpaperStore.h"
#include "core/wallpaper/myMateWallpaperStore.h"
#include "core/wallpaper/myPcmanfmWallpaperStore.h"
#include "core/wallpaper/myWallpaperJournal.h"
#include "core/wallpaper/myXfceWallpaperStore.h"
#include "platform/x11/myX11DesktopWindow.h"
#include "platform/x11/myX11RootWallpaperStore.h"
#include "playback/myQtPictureCodec.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace skivra {

namespace {

// The store of the icon manager that runs with these arguments and this environment, by its
// program's name; null for one whose settings the program does not know.
std::shared_ptr<TMyDesktopWallpaperStore>
MakeIconManagerStore(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& environment) {
    // Only the file name counts, so "/usr/bin/pcmanfm" and "pcmanfm" both give "pcmanfm". An empty
    // argument list gives an empty name, which matches no branch.
    const std::string sProgram =
        argv.empty() ? std::string() : std::filesystem::path(argv.front()).filename().string();
    if (sProgram == "pcmanfm") {
        // pcmanfm's store also gets the process's arguments and environment, plus a callback that
        // counts monitors from MyScreen when the store asks.
        return TMyPcmanfmWallpaperStore::ForRunningDesktop(
            argv, environment, [] { return TMyDesktopGeometry::FromMyScreen().Monitors.size(); });
    }
    if (sProgram == "xfdesktop") {
        return std::make_shared<TMyXfceWallpaperStore>();
    }
    if (sProgram == "caja") {
        return std::make_shared<TMyMateWallpaperStore>();
    }
    return nullptr;
}

} // namespace

std::shared_ptr<TMyDesktopWallpaperStore>
MakeDesktopWallpaperStore(std::u16string sCaptureFileName) {
    // An icon manager that draws the desktop keeps the wallpaper in its own settings.
    TMyX11Connection connection;
    // A zero pid means no icon manager was found. An icon manager whose program is not known also
    // falls through to the GNOME and root-window choices.
    if (const std::uint32_t iPid = FindIconManagerProcess(connection)) {
        const auto pid = static_cast<pid_t>(iPid);
        if (auto store =
                MakeIconManagerStore(ReadProcessArguments(pid), ReadProcessEnvironment(pid))) {
            return store;
        }
    }
    if (TMyGnomeWallpaperStore::IsRunningDesktop()) {
        auto gnome = std::make_shared<TMyGnomeWallpaperStore>();
        // A GNOME-family desktop whose settings cannot be opened falls through to the root-window
        // store.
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
    // The lambda runs the search again each time it is called rather than handing back Store, so
    // it sees the desktop as it is at that moment.
    env.FindStore = [] {
        return MakeDesktopWallpaperStore(GetDataFileName(u".wallpaper.user.bmp"));
    };
    env.Geometry = [] {
        return TMyDesktopGeometry::FromMyScreen();
    };
    env.BitmapFileName = GetDataFileName(u".wallpaper.bmp");
    env.JournalFileName = GetWallpaperJournalFileName();
    return env;
}

} // namespace skivra
