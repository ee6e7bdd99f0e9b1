#pragma once

#include "core/wallpaper/myWallpaperStore.h"

#include <map>
#include <string>
#include <vector>

namespace skivra {

// The wallpaper of Xfce's desktop, which draws its own background (and the icons) in its
// desktop window from the settings channel "xfce4-desktop", read and written through the
// xfconf-query tool (so no GLib or D-Bus reaches the program's core).
//
// The desktop keeps a background per monitor and workspace, each a folder
// /backdrop/screen0/monitor<name>/workspace<n> with "last-image" (the picture),
// "image-style" (0 none, 1 centred, 2 tiled, 3 stretched, 4 scaled, 5 zoomed, 6 spanning)
// and "rgba1" (the colour). Every folder gets our picture, since the user may switch to
// any workspace while the video plays. The values read are the first folder's (by monitor
// name, then workspace number). The layout values map onto image-style: tiling is 2,
// centre 1, stretch 3; scaled, zoomed and spanning read as stretch, which fills the
// monitor as they do. The exact picture and style of every folder, and whether they
// existed at all, are the extra layout and come back exactly. UI thread only.
class TMyXfceWallpaperStore : public TMyDesktopWallpaperStore {
public:
    // sTool is the xfconf-query program to run (a test can point elsewhere).
    explicit TMyXfceWallpaperStore(std::string sTool = "xfconf-query") : FsTool(std::move(sTool)) {}

    std::u16string Kind() const override { return u"xfce"; }
    bool CanOpenValues() override;
    std::optional<std::u16string> ReadValue(std::u16string_view sName) override;
    bool WriteValue(std::u16string_view sName, std::u16string_view sValue) override;
    std::optional<std::u16string> GetDesktopWallpaper() override;
    bool SetDesktopWallpaper(std::u16string_view sFileName) override;
    std::uint32_t GetDesktopColor() override;
    TMyInstalledWallpaper FindInstalledWallpaper(std::u16string_view sFileName) override;
    std::u16string SaveExtraLayout() override;
    void RestoreExtraLayout(std::u16string_view sLayout) override;

private:
    // One monitor's and workspace's background; a value that is not set is missing.
    struct TBackdrop {
        std::string Folder; // "/backdrop/screen0/monitor<name>/workspace<n>"
        std::optional<std::string> Image;
        std::optional<std::string> Style;
    };
    // Every backdrop, first one first; nothing when the settings cannot be read or make no
    // sense.
    std::optional<std::vector<TBackdrop>> ReadBackdrops();
    std::optional<std::string> Get(const std::string& sProperty);
    // Sets a property, creating it with the type given when it does not exist.
    bool Set(const std::string& sProperty, const std::string& sValue, const char* pszType);
    bool Reset(const std::string& sProperty);
    // Writes image-style on every backdrop whose value differs; false when one failed.
    bool WriteStyles(const std::vector<TBackdrop>& backdrops, std::string_view sStyle);

    std::string FsTool;
    // A value written but not yet turned into image-style (Tile comes before Style).
    std::u16string FsTile;
    // The image-style the layout values last asked for, for the picture installed next.
    std::string FsStyle;
    // The picture we installed last and its image-style, and the user's values as last
    // recorded, by property: a backdrop that still shows our picture when the values are
    // recorded again keeps the user's values from before rather than ours.
    std::string FsInstalled;
    std::string FsInstalledStyle;
    std::map<std::string, std::optional<std::string>> FUserValues;
};

} // namespace skivra
