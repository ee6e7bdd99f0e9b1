// The MATE store against the real gsettings with its settings in a key file of the test's
// own, and a dconf that reads and writes that same file (kit/fake-dconf), as the real one
// shares the user's database with gsettings.
#include "core/wallpaper/myMateWallpaperStore.h"

#include "core/system/myProcess.h"
#include "core/text/myUnicode.h"
#include "kit/GnomeSettings.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace skivra {
namespace {

const std::string kFakeDconf = SKIVRA_TEST_TOOLS "/fake-dconf";

// What a shell command prints, without its last line end.
std::string Output(const std::string& sCommand) {
    std::string sOut = RunForOutput({"sh", "-c", sCommand}, 1 << 16).value_or("");
    if (!sOut.empty() && sOut.back() == '\n') {
        sOut.pop_back();
    }
    return sOut;
}

std::string ShellQuoted(const std::string& sText) {
    std::string sQuoted = "'";
    for (const char c : sText) {
        sQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return sQuoted + "'";
}

class MateStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("gsettings list-keys org.mate.background >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "the org.mate.background schema is not installed";
        }
    }

    static std::string Get(const std::string& sKey) {
        return Output("gsettings get org.mate.background " + sKey);
    }
    static bool Set(const std::string& sKey, const std::string& sValue) {
        return std::system(("gsettings set org.mate.background " + sKey + " " +
                            ShellQuoted(sValue) + " 2>/dev/null")
                               .c_str()) == 0;
    }
    // What dconf holds: empty for a key never set.
    static std::string Stored(const std::string& sKey) {
        return Output(kFakeDconf + " read /org/mate/desktop/background/" + sKey);
    }
    static std::string Dump() { return Output(kFakeDconf + " dump /org/mate/desktop/background/"); }

    test::GnomeSettings settings; // the key file environment, whatever the schema
    test::TempFolder folder;
    std::u16string sOurs = folder / u"skivra.wallpaper.bmp";
    TMyMateWallpaperStore store{"gsettings", kFakeDconf};
};

// What the takeover does: read the user's values, install our picture tiled and keep it
// unfaded, then put everything back. dconf must hold afterwards exactly what it held before:
// the user's values as they were, and the keys never set still unset (a fresh user's
// desktop keeps following the system defaults).
TEST_F(MateStoreTest, TakeoverRoundTripLeavesDconfAsItWas) {
    struct Case {
        const char* pszName;
        std::vector<std::pair<std::string, std::string>> user;
        std::u16string sPicture;
        TMyWallpaperStyle style;
    };
    const std::u16string sPicture = folder / u"it's ü pic.jpg";
    const Case cases[] = {
        {"fresh user", {}, u"", wsCenter},
        {"zoomed picture",
         {{"picture-filename", Utf16ToUtf8(sPicture)},
          {"picture-options", "'zoom'"},
          {"picture-opacity", "80"},
          {"draw-background", "false"},
          {"primary-color", "'#102030'"}},
         sPicture,
         wsCenter},
        {"stretched, fade set",
         {{"picture-options", "'stretched'"}, {"background-fade", "true"}},
         u"",
         wsStretch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Output(kFakeDconf + " reset /org/mate/desktop/background/primary-color");
        for (const char* pszKey : {"picture-filename", "picture-options", "picture-opacity",
                                   "draw-background", "background-fade"}) {
            Output(kFakeDconf + " reset /org/mate/desktop/background/" + pszKey);
        }
        for (const auto& [sKey, sValue] : c.user) {
            ASSERT_TRUE(Set(sKey, sValue)) << sKey;
        }
        const std::string sBefore = Dump();
        const bool bFadeSet = !Stored("background-fade").empty();

        TMyDesktopWallpaperStore& s = store;
        ASSERT_TRUE(s.CanOpenValues());
        const std::optional<std::u16string> sUser = s.GetDesktopWallpaper();
        // The schema's default names a picture by an unexpanded "${prefix}": no file.
        EXPECT_EQ(sUser, c.sPicture);
        const TMyUserWallpaper user{sUser.value_or(u""), ReadWallpaperStyle(s),
                                    s.SaveExtraLayout()};
        EXPECT_EQ(user.Style, c.style);

        ASSERT_TRUE(WriteTilingStyle(s));
        ASSERT_TRUE(s.SetDesktopWallpaper(sOurs));
        EXPECT_EQ(Get("picture-options"), "'wallpaper'");
        EXPECT_EQ(Get("picture-filename"), "'" + Utf16ToUtf8(sOurs) + "'");
        EXPECT_EQ(Get("background-fade"), "false");
        EXPECT_EQ(Get("draw-background"), "true");
        EXPECT_EQ(ReadWallpaperStyle(s), wsTiling);
        EXPECT_EQ(s.FindInstalledWallpaper(sOurs), TMyInstalledWallpaper::Shown);
        EXPECT_EQ(s.FindInstalledWallpaper(sPicture), TMyInstalledWallpaper::Replaced);

        EXPECT_TRUE(s.RestoreUserWallpaper(user));
        EXPECT_EQ(Dump(), sBefore);
        EXPECT_EQ(Stored("background-fade").empty(), !bFadeSet);
        EXPECT_EQ(s.FindInstalledWallpaper(sOurs), TMyInstalledWallpaper::Replaced);
    }
}

// The user picks a new picture while ours shows, and the takeover records the user's
// values again: the new picture is the user's, but the fade and the options we set are not.
TEST_F(MateStoreTest, ValuesRecordedAgainKeepTheUsersOwnSettings) {
    ASSERT_TRUE(Set("picture-options", "'zoom'"));
    const std::u16string sNew = folder / u"new.png";
    EXPECT_FALSE(store.SaveExtraLayout().empty());
    ASSERT_TRUE(WriteTilingStyle(store));
    ASSERT_TRUE(store.SetDesktopWallpaper(sOurs));
    ASSERT_TRUE(Set("picture-filename", Utf16ToUtf8(sNew)));
    EXPECT_EQ(store.FindInstalledWallpaper(sOurs), TMyInstalledWallpaper::Replaced);
    const TMyUserWallpaper user{*store.GetDesktopWallpaper(), wsCenter, store.SaveExtraLayout()};
    EXPECT_EQ(user.WallPaperName, sNew);
    ASSERT_TRUE(store.SetDesktopWallpaper(sOurs));

    EXPECT_TRUE(store.RestoreUserWallpaper(user));
    EXPECT_EQ(Get("picture-filename"), "'" + Utf16ToUtf8(sNew) + "'");
    EXPECT_EQ(Stored("picture-options"), "'zoom'");
    EXPECT_EQ(Stored("background-fade"), "");
    EXPECT_EQ(Stored("draw-background"), "");
}

// Colour pickers write 16 bits a channel; the screen shows the high byte of each.
TEST_F(MateStoreTest, DesktopColorInBothForms) {
    const std::pair<const char*, std::uint32_t> colors[] = {
        {"'#5891BC'", 0xBC9158}, {"'#1234abcdff00'", 0xFFAB12}, {"'#ffff00000000'", 0x0000FF},
        {"'#12345'", 0},         {"'#12345678901'", 0},         {"'#12g456'", 0},
    };
    for (const auto& [pszValue, clExpected] : colors) {
        ASSERT_TRUE(Set("primary-color", pszValue));
        EXPECT_EQ(store.GetDesktopColor(), clExpected) << pszValue;
    }
}

// Without dconf the values still come back, as gsettings reads them.
TEST_F(MateStoreTest, WithoutDconfTheValuesStillComeBack) {
    ASSERT_TRUE(Set("picture-options", "'spanned'"));
    TMyMateWallpaperStore plain("gsettings", "/nonexistent/dconf");
    const TMyUserWallpaper user{*plain.GetDesktopWallpaper(), ReadWallpaperStyle(plain),
                                plain.SaveExtraLayout()};
    ASSERT_TRUE(WriteTilingStyle(plain));
    ASSERT_TRUE(plain.SetDesktopWallpaper(sOurs));
    EXPECT_TRUE(plain.RestoreUserWallpaper(user));
    EXPECT_EQ(Get("picture-options"), "'spanned'");
    EXPECT_EQ(Get("background-fade"), "true");
}

// Tools that cannot run, or fail: neutral results, never a claim that the desktop changed,
// and Unknown for whether our picture shows (the journal waits for the next try).
TEST(MateStoreTools, FailingToolsGiveNeutralResults) {
    test::TempFolder folder;
    const std::string sFailing = folder.Path() + "/failing";
    std::ofstream(sFailing) << "#!/bin/sh\necho \"'/home/u/pic.png'\"\nexit 1\n";
    std::filesystem::permissions(sFailing, std::filesystem::perms::owner_all);
    for (const std::string& sTool : {std::string("/nonexistent/gsettings"), sFailing}) {
        SCOPED_TRACE(sTool);
        TMyMateWallpaperStore store(sTool, sTool);
        EXPECT_EQ(store.Kind(), u"mate");
        EXPECT_FALSE(store.CanOpenValues());
        EXPECT_EQ(store.ReadValue(u"TileWallpaper"), std::nullopt);
        EXPECT_EQ(ReadWallpaperStyle(store), wsCenter);
        EXPECT_FALSE(WriteTilingStyle(store));
        EXPECT_EQ(store.GetDesktopWallpaper(), std::nullopt);
        EXPECT_EQ(store.GetDesktopColor(), 0u);
        EXPECT_FALSE(store.SetDesktopWallpaper(folder / u"ours.bmp"));
        EXPECT_EQ(store.FindInstalledWallpaper(folder / u"ours.bmp"),
                  TMyInstalledWallpaper::Unknown);
        EXPECT_EQ(store.SaveExtraLayout(), u"");
        EXPECT_FALSE(store.RestoreUserWallpaper({u"/home/u/pic.png", wsCenter, u""}));
    }
}

// Answers that are not what gsettings prints for a path are no picture the desktop can show,
// or tell nothing; none is taken for our picture.
TEST(MateStoreTools, HostileAnswers) {
    test::TempFolder folder;
    const std::string sTool = folder.Path() + "/answering";
    std::ofstream(sTool) << "#!/bin/sh\ncat \"$(dirname \"$0\")/answer\"\n";
    std::filesystem::permissions(sTool, std::filesystem::perms::owner_all);
    const std::string sLong(70000, 'a');
    const std::pair<std::string, std::optional<std::u16string>> answers[] = {
        {"'/tmp/a' '/tmp/b'", std::nullopt},
        {"'/tmp/a'/tmp/b'", std::nullopt},
        {"@ms nothing", std::nullopt},
        {"/tmp/unquoted.png", std::nullopt},
        {"'/tmp/\xff.png'", std::nullopt},
        {"'/tmp/" + sLong + "'", std::nullopt},
        {"'/tmp/bad\\ud800.png'", std::nullopt},
        {"'relative/pic.png'", u""},
        {"'${prefix}/share/backgrounds/x.png'", u""},
        {"'file:///tmp/pic.png'", u""},
        {"''", u""},
        {"'/tmp/two\\nlines \\u00e9\\U0001F600.png'", u"/tmp/two\nlines é😀.png"},
        {"\"/tmp/it's.png\"", u"/tmp/it's.png"},
    };
    TMyMateWallpaperStore store(sTool, sTool);
    for (const auto& [sAnswer, sExpected] : answers) {
        SCOPED_TRACE(sAnswer.substr(0, 60));
        std::ofstream(folder.Path() + "/answer") << sAnswer << "\n";
        EXPECT_EQ(store.GetDesktopWallpaper(), sExpected);
        EXPECT_EQ(store.GetDesktopColor(), 0u);
        EXPECT_NE(store.FindInstalledWallpaper(u"/tmp/a"), TMyInstalledWallpaper::Shown);
    }
}

// A damaged or foreign journal names other keys, or values no tool prints: only the
// schema's own keys come back, and only values of one line.
TEST_F(MateStoreTest, JournalLayoutWritesOnlyItsOwnKeys) {
    store.RestoreExtraLayout(u"show-desktop-icons=false\n"
                             u"picture-filename='/tmp/a'\\n/org/mate/desktop/x=1\n"
                             u"picture-options='scaled'\n"
                             u"/org/mate/desktop/background/draw-background=false\n");
    EXPECT_EQ(Stored("show-desktop-icons"), "");
    EXPECT_EQ(Stored("picture-filename"), "");
    EXPECT_EQ(Stored("draw-background"), "");
    EXPECT_EQ(Stored("picture-options"), "'scaled'");
    store.RestoreExtraLayout(u"picture-options");
    EXPECT_EQ(Stored("picture-options"), "'scaled'");
}

} // namespace
} // namespace skivra
