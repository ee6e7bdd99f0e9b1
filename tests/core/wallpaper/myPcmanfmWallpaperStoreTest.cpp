/*
 * Tests TMyPcmanfmWallpaperStore against pcmanfm desktop-items files in a temporary folder. The
 * fixture gives the store a config root, the profile "default" and an etc root, along with a
 * monitor count. It also gives a callback that records each picture and mode shown and then, as
 * pcmanfm does, replaces every monitor's file with only the group and the mode. The tests check
 * that a takeover and its restore give the user's file back byte for byte, and that files the
 * store created go away. They also check that system defaults stand in for a missing file, and
 * that garbled or oversized files give neutral results. The last tests cover how the profile and
 * the config home are taken from pcmanfm's arguments and environment.
 */
#include "core/wallpaper/myPcmanfmWallpaperStore.h"

#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace skivra {
namespace {

// As pcmanfm writes it, with a comment, icon positions and keys the store must not touch.
constexpr std::string_view kUserFile = "# my desktop\n"
                                       "[*]\n"
                                       "wallpaper_mode=crop\n"
                                       "wallpaper_common=1\n"
                                       "wallpaper=/home/u/Pictures/sea\\sview.jpg\n"
                                       "desktop_bg=#102030\n"
                                       "desktop_fg=#ffffff\n"
                                       "show_trash=1\n"
                                       "\n"
                                       "[notes.txt]\n"
                                       "x=10\n"
                                       "y=20\n";

// Reads in binary so that CR LF and other raw bytes compare exactly; a file that cannot be opened
// yields an empty string.
std::string ReadAll(const std::string& sName) {
    std::ifstream in(sName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PcmanfmStoreTest : public ::testing::Test {
protected:
    // Uses the store's own name for monitor i's file, so the checks follow whatever path the store
    // computes.
    std::string File(std::size_t i) const { return store.UserFileName(i); }
    // Builds the path by hand from the config root and profile given on the store's construction;
    // the single digit means i must stay below 10, e.g. i = 1 gives desktop-items-1.conf.
    void WriteUser(std::size_t i, std::string_view sText) {
        folder.Write(u"config/pcmanfm/default/desktop-items-" +
                         std::u16string(1, static_cast<char16_t>(u'0' + i)) + u".conf",
                     sText);
    }

    test::TempFolder folder;
    // The store reads this through the lambda each time it asks, so a test may change it before
    // acting.
    std::size_t iMonitors = 1;
    // Every picture and mode handed to the callback, in call order.
    std::vector<std::pair<std::string, std::string>> shown;
    TMyPcmanfmWallpaperStore store{{folder.Path() + "/config", "default", folder.Path() + "/etc"},
                                   [this] { return iMonitors; },
                                   [this](const std::string& sPicture, std::string_view sMode) {
                                       shown.emplace_back(sPicture, sMode);
                                       // pcmanfm saves every monitor's file from its memory when
                                       // told of a wallpaper, replacing it.
                                       for (std::size_t i = 0; i < iMonitors; ++i) {
                                           // Writing a side file and renaming it over the real one
                                           // replaces each monitor's file whole, keeping only the
                                           // group line and the mode.
                                           std::ofstream(File(i) + ".new")
                                               << "[*]\nwallpaper_mode=" << sMode << "\n";
                                           std::filesystem::rename(File(i) + ".new", File(i));
                                       }
                                   }};
};

TEST_F(PcmanfmStoreTest, TakeoverAndRestoreLeaveTheFileByteForByte) {
    WriteUser(0, kUserFile);
    // What the takeover records of the user's desktop.
    EXPECT_EQ(store.GetDesktopWallpaper(), u"/home/u/Pictures/sea view.jpg");
    const TMyWallpaperStyle style = ReadWallpaperStyle(store);
    EXPECT_EQ(style, wsCenter); // crop has no layout value of its own
    const std::u16string sExtra = store.SaveExtraLayout();
    // desktop_bg #102030 comes back as 0x302010: red in the low byte, blue in the high one.
    EXPECT_EQ(store.GetDesktopColor(), 0x302010u);
    // Our bitmap, tiled.
    const std::u16string sBitmap = folder / u"bitmap one.bmp";
    EXPECT_EQ(store.FindInstalledWallpaper(sBitmap), TMyInstalledWallpaper::Replaced);
    ASSERT_TRUE(WriteTilingStyle(store));
    ASSERT_TRUE(store.SetDesktopWallpaper(sBitmap));
    EXPECT_EQ(store.FindInstalledWallpaper(sBitmap), TMyInstalledWallpaper::Shown);
    EXPECT_EQ(ReadWallpaperStyle(store), wsTiling);
    ASSERT_FALSE(shown.empty());
    // The callback gets the picture as UTF-8 and the mode tile for the tiling style.
    EXPECT_EQ(shown.back(), std::make_pair(folder.Path() + "/bitmap one.bmp", std::string("tile")));
    const std::string sDuring = ReadAll(File(0));
    // The comment line and the icon group must survive the takeover.
    EXPECT_NE(sDuring.find("[notes.txt]\nx=10\n"), std::string::npos) << sDuring;
    EXPECT_NE(sDuring.find("# my desktop\n"), std::string::npos) << sDuring;
    // The user's values back, the exact mode through the extra layout.
    ASSERT_TRUE(store.RestoreUserWallpaper({u"/home/u/Pictures/sea view.jpg", style, sExtra}));
    // The restore must write back exactly the bytes the user had before the takeover.
    EXPECT_EQ(ReadAll(File(0)), kUserFile);
    EXPECT_EQ(store.FindInstalledWallpaper(sBitmap), TMyInstalledWallpaper::Replaced);
    // The restore shows the user's exact crop mode again through the callback, not the centre
    // style it reads as.
    EXPECT_EQ(shown.back().second, "crop");
}

// Monitor 0 has no file of its own, so the store has to create one and later remove it.
TEST_F(PcmanfmStoreTest, FilesWeCreatedGoAgainOnEveryMonitor) {
    iMonitors = 2;
    // Kept as written, CR LF line ends and all, so the restore can be compared byte for byte.
    WriteUser(1, "[*]\r\nwallpaper_mode=stretch\r\nwallpaper=/a.png"); // no final line end
    const std::string sSecond = ReadAll(File(1));
    const std::u16string sExtra = store.SaveExtraLayout();
    const TMyWallpaperStyle style = ReadWallpaperStyle(store);
    ASSERT_TRUE(WriteTilingStyle(store));
    ASSERT_TRUE(store.SetDesktopWallpaper(u"/tmp/key.bmp"));
    EXPECT_EQ(store.FindInstalledWallpaper(u"/tmp/key.bmp"), TMyInstalledWallpaper::Shown);
    ASSERT_TRUE(std::filesystem::exists(File(0)));
    // Another picture on one monitor is the user's newer choice.
    WriteUser(1, "[*]\nwallpaper_mode=tile\nwallpaper=/mine.png\n");
    // A different picture on any single monitor is enough to make the result Replaced.
    EXPECT_EQ(store.FindInstalledWallpaper(u"/tmp/key.bmp"), TMyInstalledWallpaper::Replaced);
    // The user's file and our picture go back in, so the restore runs against an installed
    // wallpaper.
    WriteUser(1, sSecond);
    ASSERT_TRUE(store.SetDesktopWallpaper(u"/tmp/key.bmp"));
    // The empty name leaves the extra layout to decide what each monitor's file returns to.
    store.RestoreUserWallpaper({u"", style, sExtra});
    // The file the store created for monitor 0 goes away again on restore.
    EXPECT_FALSE(std::filesystem::exists(File(0)));
    EXPECT_EQ(ReadAll(File(1)), sSecond);
}

TEST_F(PcmanfmStoreTest, ColourModeShowsNoPicture) {
    // In color mode the wallpaper key is ignored, and #ff8000 reads as 0x0080FF.
    WriteUser(0, "[*]\nwallpaper_mode=color\nwallpaper=/old.png\ndesktop_bg=#ff8000\n");
    EXPECT_EQ(store.GetDesktopWallpaper(), u"");
    EXPECT_EQ(store.GetDesktopColor(), 0x0080FFu);
    ASSERT_TRUE(store.SetDesktopWallpaper(u"/p.png"));
    EXPECT_EQ(store.GetDesktopWallpaper(), u"/p.png");
    ASSERT_TRUE(store.SetDesktopWallpaper(u""));
    EXPECT_EQ(store.GetDesktopWallpaper(), u"");
    // An empty picture reaches the callback as an empty string with the mode color.
    EXPECT_EQ(shown.back(), std::make_pair(std::string(), std::string("color")));
}

TEST_F(PcmanfmStoreTest, SystemDefaultsStandInForAMissingUserFile) {
    // No user file exists, so the file under the etc root supplies the values.
    folder.Write(u"etc/pcmanfm/default/desktop-items-0.conf",
                 "[*]\nwallpaper_mode=stretch\nwallpaper=/usr/share/bg.png\ndesktop_bg=#000010\n");
    EXPECT_EQ(store.GetDesktopWallpaper(), u"/usr/share/bg.png");
    EXPECT_EQ(ReadWallpaperStyle(store), wsStretch);
    const std::u16string sExtra = store.SaveExtraLayout();
    ASSERT_TRUE(store.SetDesktopWallpaper(u"/k.bmp"));
    // Our file starts from the defaults, so the colour stays.
    EXPECT_EQ(store.GetDesktopColor(), 0x100000u);
    // Restoring the extra layout alone removes the file the store created from the defaults.
    store.RestoreExtraLayout(sExtra);
    EXPECT_FALSE(std::filesystem::exists(File(0)));
}

TEST_F(PcmanfmStoreTest, GarbledFilesGiveNeutralResults) {
    const std::string sHuge(300000, 'w');
    // None of these texts yields a picture or a colour, yet each still accepts a new picture; at
    // 300000 bytes, the largest of them is still within the accepted size.
    const std::string_view garbled[] = {
        "wallpaper_mode=tile\nwallpaper=/no/group.png\n",
        "[desktop]\nwallpaper_mode=tile\nwallpaper=/other/group.png\n",
        "[*]\nwallpaper_mode=tile\nwallpaper=/bad\\escape\ndesktop_bg=#12345\n",
        "[*]\nwallpaper_mode=sideways\nwallpaper=/x.png\ndesktop_bg=red\n",
        "[*\nwallpaper_mode=tile\nwallpaper=/x.png\n",
        "\xff\xfe[*]\x00\n=\n==\n[]\n[*]\nwallpaper",
        sHuge,
    };
    for (const std::string_view sText : garbled) {
        WriteUser(0, sText);
        EXPECT_EQ(store.GetDesktopWallpaper(), u"") << sText.substr(0, 40);
        EXPECT_EQ(store.GetDesktopColor(), 0u);
        EXPECT_EQ(store.FindInstalledWallpaper(u"/x.png"), TMyInstalledWallpaper::Replaced);
        ASSERT_TRUE(store.SetDesktopWallpaper(u"/k.bmp"));
        EXPECT_EQ(store.GetDesktopWallpaper(), u"/k.bmp");
    }
    // A file larger than any pcmanfm writes is not understood, and not written over.
    WriteUser(0, std::string(2 << 20, '#'));
    EXPECT_EQ(store.GetDesktopWallpaper(), std::nullopt);
    EXPECT_FALSE(store.SetDesktopWallpaper(u"/k.bmp"));
    EXPECT_EQ(store.SaveExtraLayout(), u"");
    EXPECT_EQ(store.FindInstalledWallpaper(u"/k.bmp"), TMyInstalledWallpaper::Unknown);
    // A damaged extra layout changes nothing.
    WriteUser(0, kUserFile);
    for (const std::u16string_view sBad :
         {u"", u"monitors=1\n", u"monitors=1\n0.file=present\n0.wallpaper=x\n", u"monitors=99999\n",
          u"x"}) {
        // Each damaged layout must leave the user's file exactly as written.
        store.RestoreExtraLayout(sBad);
        EXPECT_EQ(ReadAll(File(0)), kUserFile);
    }
}

TEST(PcmanfmProfile, FromArguments) {
    // The profile comes from --profile X, --profile=X, -p X or -pX; with no value, an option after
    // "--" or no arguments at all it is "default".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"pcmanfm", "--desktop"}, "default"},
        {{"pcmanfm", "--desktop", "--profile", "LXDE"}, "LXDE"},
        {{"pcmanfm", "--profile=lubuntu", "--desktop"}, "lubuntu"},
        {{"pcmanfm", "-p", "x"}, "x"},
        {{"pcmanfm", "-px"}, "x"},
        {{"pcmanfm", "--profile"}, "default"},
        {{"pcmanfm", "--", "--profile=no"}, "default"},
        {{}, "default"},
    };
    for (const auto& [argv, sProfile] : cases) {
        EXPECT_EQ(TMyPcmanfmWallpaperStore::ProfileFromArguments(argv), sProfile)
            << (argv.size() > 1 ? argv[1] : "");
    }
}

// The settings are where the running pcmanfm reads them, by its own environment.
TEST(PcmanfmProfile, ConfigHomeFromTheDesktopsEnvironment) {
    using TEnvironment = std::map<std::string, std::string>;
    // XDG_CONFIG_HOME counts only when absolute; otherwise HOME plus "/.config" is used, and only
    // for an absolute HOME; failing both, the result is empty.
    const std::pair<TEnvironment, std::string> cases[] = {
        {{{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}}, "/c"},
        {{{"HOME", "/h"}}, "/h/.config"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}}, "/h/.config"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "relative"}}, ""},
        {{}, ""},
    };
    for (const auto& [environment, sHome] : cases) {
        EXPECT_EQ(TMyPcmanfmWallpaperStore::ConfigHomeFromEnvironment(environment), sHome);
    }
}

TEST(PcmanfmProfile, AProfileOutsideItsFolderIsRefused) {
    test::TempFolder folder;
    // Profiles that climb out of the folder, are empty or contain a slash must be refused before
    // any file is touched.
    for (const std::string sProfile : {"../../x", "", "..", "a/b"}) {
        TMyPcmanfmWallpaperStore store({folder.Path(), sProfile}, [] { return 1; }, {});
        EXPECT_FALSE(store.CanOpenValues()) << sProfile;
        EXPECT_FALSE(store.SetDesktopWallpaper(u"/k.bmp"));
    }
    // Nothing at all may have been created in the folder by the refused profiles.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace skivra
