#pragma once

#include "core/wallpaper/myWallpaperStore.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skivra {

// Where pcmanfm's desktop keeps its settings: one GLib key file per monitor,
// <ConfigHome>/pcmanfm/<Profile>/desktop-items-<N>.conf, whose group "[*]" holds
// "wallpaper_mode", "wallpaper", "wallpaper_common" and "desktop_bg".
struct TMyPcmanfmConfig {
    std::string ConfigHome; // $XDG_CONFIG_HOME or ~/.config; empty: no settings at all
    std::string Profile = "default";
    // Read for a monitor whose user file is missing; our first change starts from it.
    std::string SystemConfigDir = "/etc/xdg";
};

// Tells the running desktop what the files now say: the picture (empty for none) and the
// wallpaper_mode. pcmanfm 1.3 has no command that re-reads its files, and the one that sets
// a wallpaper rewrites the file from its own memory (comments, unknown keys and icon
// positions gone), so the store writes its own bytes back after each call.
using TMyPcmanfmShow = std::function<void(const std::string& sPicture, std::string_view sMode)>;

// The wallpaper of pcmanfm's desktop, which draws the background and the icons in a window
// of its own. Every monitor's file gets the same picture. The layout values map onto
// wallpaper_mode: tiling is "tile", centre "center", stretch "stretch"; "fit", "crop" and
// "screen" read as centre, as they do in the GNOME store. The lines we change, and whether
// the user's file existed at all, are the extra layout: they come back byte for byte, a
// file we created goes again. "color" mode shows no picture. UI thread only.
class TMyPcmanfmWallpaperStore : public TMyDesktopWallpaperStore {
public:
    TMyPcmanfmWallpaperStore(TMyPcmanfmConfig config, std::function<std::size_t()> monitorCount,
                             TMyPcmanfmShow show);

    // The store of the pcmanfm that runs with these arguments (its argv, program first) and
    // this environment (its own: the settings are where it reads them), found in its
    // XDG_CONFIG_HOME or HOME; it tells that desktop of each change by running
    // "pcmanfm --profile=X --set-wallpaper=... --wallpaper-mode=...".
    static std::unique_ptr<TMyPcmanfmWallpaperStore>
    ForRunningDesktop(const std::vector<std::string>& argv,
                      const std::map<std::string, std::string>& environment,
                      std::function<std::size_t()> monitorCount);
    // "--profile X", "--profile=X", "-p X", "-pX"; "default" when none is given.
    static std::string ProfileFromArguments(const std::vector<std::string>& argv);
    // XDG_CONFIG_HOME when it is an absolute path, else HOME/.config; empty when neither.
    static std::string
    ConfigHomeFromEnvironment(const std::map<std::string, std::string>& environment);

    std::u16string Kind() const override { return u"pcmanfm"; }
    bool CanOpenValues() override;
    std::optional<std::u16string> ReadValue(std::u16string_view sName) override;
    bool WriteValue(std::u16string_view sName, std::u16string_view sValue) override;
    std::optional<std::u16string> GetDesktopWallpaper() override;
    bool SetDesktopWallpaper(std::u16string_view sFileName) override;
    std::uint32_t GetDesktopColor() override;
    TMyInstalledWallpaper FindInstalledWallpaper(std::u16string_view sFileName) override;
    std::u16string SaveExtraLayout() override;
    void RestoreExtraLayout(std::u16string_view sLayout) override;

    std::string UserFileName(std::size_t iMonitor) const;

private:
    struct TFile;
    std::size_t MonitorCount() const;
    std::optional<TFile> Load(std::size_t iMonitor, bool bSystemFallback) const;
    // Writes every file, tells the desktop, and puts our bytes back over the desktop's.
    bool Commit(const std::vector<std::optional<TFile>>& files);

    TMyPcmanfmConfig FConfig;
    std::function<std::size_t()> FMonitorCount;
    TMyPcmanfmShow FShow;
    // A layout written but not yet applied: "TileWallpaper" comes before "WallpaperStyle".
    std::u16string FsTile;
    std::string FsMode; // the picture mode the layout values asked for
};

} // namespace skivra
