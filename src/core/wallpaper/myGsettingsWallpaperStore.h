#pragma once

#include "core/wallpaper/myKeyValueText.h"
#include "core/wallpaper/myWallpaperStore.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace skivra {

// A setting held at a value of ours while our picture shows, because the desktop would
// not show the picture as it is otherwise (a cross-fade, a half-transparent picture).
struct TMyPinnedSetting {
    const char* Key;
    const char* Value; // GVariant text
};

// Where a desktop keeps its background in GSettings, and how: the GNOME family and MATE
// differ only in these.
struct TMyBackgroundSchema {
    std::u16string_view Kind; // the store's Kind()
    const char* Schema;
    // The picture's key; its value is a file: URI, or a plain path.
    const char* PictureKey;
    bool PictureIsUri;
    // Keys that must show our picture too (the dark style's picture).
    std::span<const char* const> PictureCopies;
    std::span<const TMyPinnedSetting> Pinned;
    // The keys the extra layout keeps, in the order they are put back: what the layout
    // values cannot express, and every key pinned.
    std::span<const char* const> LayoutKeys;
    // The schema's folder in dconf ("/org/.../"). With one, the extra layout keeps the
    // values as dconf holds them, so that a key the user never set is reset again instead
    // of being fixed at today's default. Null: the values gsettings reads.
    const char* DconfFolder;
};

// The wallpaper of a desktop that draws its own background from GSettings, read and
// written through the gsettings tool (and dconf's), so that no GLib reaches the program's
// core. The layout values map onto "picture-options": tiling is "wallpaper", centre
// "centered", stretch "stretched"; the options that have no value of their own (zoom,
// scaled, spanned) come back through the extra layout. The desktop colour is
// "primary-color". UI thread only.
class TMyGsettingsWallpaperStore : public TMyDesktopWallpaperStore {
public:
    // sGsettings and sDconf are the programs to run (a test can point elsewhere); the
    // schema must outlive the store.
    TMyGsettingsWallpaperStore(const TMyBackgroundSchema& schema, std::string sGsettings,
                               std::string sDconf);

    std::u16string Kind() const override { return std::u16string(FSchema.Kind); }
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
    std::optional<std::string> Get(const char* pszKey);
    bool Set(const char* pszKey, const std::string& sValue);
    // A key as the extra layout keeps it: empty when dconf holds no value of the user's.
    std::optional<std::string> ReadKept(const char* pszKey);
    bool WriteKept(const char* pszKey, const std::string& sValue);
    std::string PictureValue(std::u16string_view sFileName) const;

    const TMyBackgroundSchema& FSchema;
    std::string FsGsettings;
    std::string FsDconf;
    // A value written but not yet turned into picture-options (Tile comes before Style).
    std::u16string FsTile;
    // What this store wrote since the user's values were last put back, and the extra
    // layout it kept: a key that still holds our value when the layout is kept again (the
    // user chose a new picture while ours showed) is not the user's choice.
    std::map<std::string, std::string, std::less<>> FWritten;
    TMyKeyValues FKept;
};

// The text form gsettings uses for a string: a GVariant string literal.
std::string QuoteGVariantString(std::string_view sText);
std::optional<std::string> UnquoteGVariantString(std::string_view sText);

} // namespace skivra
