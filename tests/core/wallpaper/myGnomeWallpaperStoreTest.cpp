/*
 * Tests for the GNOME wallpaper store. They cover quoting and unquoting of GVariant strings,
 * detection of the running desktop from XDG_CURRENT_DESKTOP, and a takeover round trip run in the
 * settings environment that test::GnomeSettings sets up. The round trip forces our picture, lets
 * the user pick a new one, records the values again and restores them.
 */
#include "core/wallpaper/myGnomeWallpaperStore.h"

#include "kit/GnomeSettings.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace skivra {
namespace {

// Each pair must survive both directions: quotes and backslashes inside the single quotes get a
// backslash, and an empty string becomes ''.
TEST(GnomeWallpaperText, Quotes) {
    const std::pair<std::string_view, std::string_view> quotes[] = {
        {"", "''"}, {"a b", "'a b'"}, {"it's", "'it\\'s'"}, {"back\\slash", "'back\\\\slash'"}};
    for (const auto& [sText, sQuoted] : quotes) {
        EXPECT_EQ(QuoteGVariantString(sText), sQuoted);
        EXPECT_EQ(UnquoteGVariantString(sQuoted), std::string(sText));
    }
    EXPECT_EQ(UnquoteGVariantString("\"double\""), "double");
    // Control characters travel as escapes, so a file name keeps its line breaks.
    EXPECT_EQ(QuoteGVariantString("a\nb\x7f"), "'a\\u000ab\\u007f'");
    EXPECT_EQ(UnquoteGVariantString("'a\\u000ab\\u007f'"), "a\nb\x7f");
    EXPECT_EQ(UnquoteGVariantString("'\\t\\u00e9\\U0001F600\\q'"), "\t\u00e9\U0001F600q");
    // These give nullopt: a missing closing quote, a stray inner quote, a short escape, a
    // surrogate escape, an escape beyond Unicode, and an escaped NUL.
    for (const std::string_view sBad : {"", "'", "'open", "plain", "'bad\\'", "'a'b'", "'\\u12'",
                                        "'\\ud800'", "'\\U00110000'", "'\\u0000'"}) {
        EXPECT_EQ(UnquoteGVariantString(sBad), std::nullopt) << sBad;
    }
}

TEST(GnomeWallpaperText, RunningDesktop) {
    // The old value is copied into a string, because setenv may invalidate the pointer from
    // getenv. It is put back at the end, or the variable is unset if it was absent, so later tests
    // see the environment unchanged.
    const char* pszOld = std::getenv("XDG_CURRENT_DESKTOP");
    const std::string sOld = pszOld ? pszOld : "";
    // An entry of a colon-separated list counts only when it is exactly GNOME; "GNOMEish" shows
    // that a prefix is not enough.
    const std::pair<const char*, bool> cases[] = {
        {"GNOME", true},       {"ubuntu:GNOME", true}, {"Budgie:GNOME", true},
        {"X-Cinnamon", false}, {"XFCE", false},        {"KDE", false},
        {"", false},           {"GNOMEish", false},
    };
    for (const auto& [pszDesktop, bGnome] : cases) {
        setenv("XDG_CURRENT_DESKTOP", pszDesktop, 1);
        EXPECT_EQ(TMyGnomeWallpaperStore::IsRunningDesktop(), bGnome) << pszDesktop;
    }
    if (pszOld) {
        setenv("XDG_CURRENT_DESKTOP", sOld.c_str(), 1);
    } else {
        unsetenv("XDG_CURRENT_DESKTOP");
    }
}

// The user picks a new picture while ours shows and the values are recorded again: the
// picture options we forced are not the user's, the new dark picture is.
TEST(GnomeWallpaperStore, ValuesRecordedAgainKeepTheUsersOptions) {
    test::GnomeSettings settings;
    ASSERT_TRUE(test::GnomeSettings::Set("picture-options", "'zoom'"));
    TMyGnomeWallpaperStore store;
    EXPECT_FALSE(store.SaveExtraLayout().empty());
    ASSERT_TRUE(WriteTilingStyle(store));
    ASSERT_TRUE(store.SetDesktopWallpaper(u"/tmp/ours.bmp"));
    EXPECT_EQ(store.FindInstalledWallpaper(u"/tmp/ours.bmp"), TMyInstalledWallpaper::Shown);
    ASSERT_TRUE(test::GnomeSettings::Set("picture-uri", "'file:///tmp/new.png'"));
    ASSERT_TRUE(test::GnomeSettings::Set("picture-uri-dark", "'file:///tmp/new-dark.png'"));
    // The values are recorded while our forced options still apply. The checks after the restore
    // show that the recorded layout holds the user's earlier 'zoom' and the new dark picture.
    const TMyUserWallpaper user{*store.GetDesktopWallpaper(), wsCenter, store.SaveExtraLayout()};
    EXPECT_EQ(user.WallPaperName, u"/tmp/new.png");
    ASSERT_TRUE(store.SetDesktopWallpaper(u"/tmp/ours.bmp"));
    EXPECT_TRUE(store.RestoreUserWallpaper(user));
    EXPECT_EQ(ReadWallpaperStyle(store), wsCenter);
    const TMyUserWallpaper again{u"", wsCenter, store.SaveExtraLayout()};
    EXPECT_NE(again.ExtraLayout.find(u"picture-options='zoom'"), std::u16string::npos);
    EXPECT_NE(again.ExtraLayout.find(u"picture-uri-dark='file:///tmp/new-dark.png'"),
              std::u16string::npos);
}

} // namespace
} // namespace skivra
