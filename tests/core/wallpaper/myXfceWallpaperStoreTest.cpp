#include "core/wallpaper/myXfceWallpaperStore.h"

#include "core/wallpaper/myKeyValueText.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace skivra {
namespace {

namespace fs = std::filesystem;

// xfconf-query over a folder: values/<property> holds a property's value, types/<property>
// its type. Like the real tool it prints a value and a line break, fails for a missing
// property, creates one only with -n and a type, and keeps an existing property's type.
// extra-listing, when there, is added to the listing as it is.
constexpr std::string_view kFakeTool = R"sh(#!/bin/sh
root='@ROOT@'
channel= property= list= reset= create= type= value= set=
while [ $# -gt 0 ]; do
    case "$1" in
    -c) channel=$2; shift 2 ;;
    -p) property=$2; shift 2 ;;
    -l) list=1; shift ;;
    -r) reset=1; shift ;;
    -n) create=1; shift ;;
    -t) type=$2; shift 2 ;;
    --set=*) value=${1#--set=}; set=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[ "$channel" = xfce4-desktop ] || exit 1
if [ -n "$list" ]; then
    (cd "$root/values" && find . -type f | sed 's/^\.//' | LC_ALL=C sort)
    [ -f "$root/extra-listing" ] && cat "$root/extra-listing"
    exit 0
fi
file=$root/values$property
typefile=$root/types$property
if [ -n "$reset" ]; then
    rm -f "$file" "$typefile"
    exit 0
fi
if [ -n "$set" ]; then
    if [ ! -f "$file" ]; then
        [ -n "$create" ] && [ -n "$type" ] || exit 1
        mkdir -p "$(dirname "$file")" "$(dirname "$typefile")"
        printf '%s' "$type" >"$typefile"
    fi
    if [ "$(cat "$typefile")" = int ]; then
        case "$value" in '' | *[!0-9-]*) exit 1 ;; esac
    fi
    printf '%s' "$value" >"$file"
    exit 0
fi
[ -f "$file" ] || exit 1
cat "$file"
echo
)sh";

class FakeXfconf {
public:
    FakeXfconf() {
        std::string sScript(kFakeTool);
        sScript.replace(sScript.find("@ROOT@"), 6, FFolder.Path());
        FFolder.Write(u"xfconf-query", sScript);
        fs::permissions(Tool(), fs::perms::owner_all);
        FFolder.MakeFolder(u"values");
        FFolder.MakeFolder(u"types");
    }

    std::string Tool() const { return FFolder.Path() + "/xfconf-query"; }

    void Put(const std::string& sProperty, std::string_view sValue, std::string_view sType) {
        WriteFile("values" + sProperty, sValue);
        WriteFile("types" + sProperty, sType);
    }
    void Remove(const std::string& sProperty) {
        fs::remove(FFolder.Path() + "/values" + sProperty);
        fs::remove(FFolder.Path() + "/types" + sProperty);
    }
    void ExtraListing(std::string_view sLines) { WriteFile("extra-listing", sLines); }

    std::optional<std::string> Value(const std::string& sProperty) const {
        return ReadFile(FFolder.Path() + "/values" + sProperty);
    }
    std::optional<std::string> Type(const std::string& sProperty) const {
        return ReadFile(FFolder.Path() + "/types" + sProperty);
    }

    // Every property with its type and value.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> properties;
        const std::string sValues = FFolder.Path() + "/values";
        for (const auto& entry : fs::recursive_directory_iterator(sValues)) {
            if (entry.is_regular_file()) {
                const std::string sProperty = entry.path().string().substr(sValues.size());
                properties[sProperty] =
                    Type(sProperty).value_or("?") + ":" + Value(sProperty).value_or("?");
            }
        }
        return properties;
    }

private:
    void WriteFile(const std::string& sName, std::string_view sContent) {
        const fs::path path = FFolder.Path() + "/" + sName;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << sContent;
    }
    static std::optional<std::string> ReadFile(const std::string& sPath) {
        std::ifstream file(sPath, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    test::TempFolder FFolder;
};

const std::string kWs0 = "/backdrop/screen0/monitorscreen/workspace0";
const std::string kWs1 = "/backdrop/screen0/monitorscreen/workspace1";
const std::u16string kOurs = u"/home/u/.local/share/skivra/wallpaper.bmp";
const std::string kOurs8 = "/home/u/.local/share/skivra/wallpaper.bmp";
constexpr std::string_view kRgba = "Value is an array with 4 items:\n\n"
                                   "0.250000\n0.500000\n1.000000\n1.000000";

class XfceWallpaperStoreTest : public ::testing::Test {
protected:
    // A desktop as xfdesktop leaves it, one monitor and two workspaces; the second
    // workspace's picture has an awkward name and no image-style of its own.
    void PutUsersDesktop() {
        xfconf.Put(kWs0 + "/color-style", "0", "int");
        xfconf.Put(kWs0 + "/image-style", "5", "int");
        xfconf.Put(kWs0 + "/last-image", "/usr/share/backgrounds/xfce/shapes.svg", "string");
        xfconf.Put(kWs0 + "/rgba1", kRgba, "double[4]");
        xfconf.Put(kWs1 + "/color-style", "1", "int");
        xfconf.Put(kWs1 + "/last-image", "-dash and\nline break ü.png", "string");
        xfconf.Put("/desktop-icons/style", "2", "int");
    }

    FakeXfconf xfconf;
    TMyXfceWallpaperStore store{xfconf.Tool()};
};

// What the takeover does: record the user's values, install our picture tiled on every
// workspace, and put the user's values back, byte for byte, a missing property missing.
TEST_F(XfceWallpaperStoreTest, TakeoverRoundTrip) {
    PutUsersDesktop();
    const std::map<std::string, std::string> before = xfconf.Snapshot();

    ASSERT_TRUE(store.CanOpenValues());
    const TMyUserWallpaper user{store.GetDesktopWallpaper().value_or(u"?"),
                                ReadWallpaperStyle(store), store.SaveExtraLayout()};
    EXPECT_EQ(user.WallPaperName, u"/usr/share/backgrounds/xfce/shapes.svg");
    EXPECT_EQ(user.Style, wsStretch);
    EXPECT_EQ(store.GetDesktopColor(), 0x00FF8040u);

    ASSERT_TRUE(WriteTilingStyle(store));
    ASSERT_TRUE(store.SetDesktopWallpaper(kOurs));
    EXPECT_EQ(store.FindInstalledWallpaper(kOurs), TMyInstalledWallpaper::Shown);
    EXPECT_EQ(store.FindInstalledWallpaper(user.WallPaperName), TMyInstalledWallpaper::Replaced);
    EXPECT_EQ(ReadWallpaperStyle(store), wsTiling);
    for (const std::string& sFolder : {kWs0, kWs1}) {
        EXPECT_EQ(xfconf.Value(sFolder + "/last-image"), kOurs8) << sFolder;
        EXPECT_EQ(xfconf.Value(sFolder + "/image-style"), "2") << sFolder;
    }
    // A property created for our picture has the type the desktop reads.
    EXPECT_EQ(xfconf.Type(kWs1 + "/image-style"), "int");

    ASSERT_TRUE(store.RestoreUserWallpaper(user));
    EXPECT_EQ(xfconf.Snapshot(), before);
    EXPECT_EQ(store.FindInstalledWallpaper(kOurs), TMyInstalledWallpaper::Replaced);
}

// Two monitors and two workspaces, each with a background of its own (one showing only its
// colour). While our picture shows, the user picks a new one for one workspace: the
// takeover records again, and at the end that workspace keeps the user's new picture in
// its old layout while every other one gets exactly what it had.
TEST_F(XfceWallpaperStoreTest, EveryMonitorAndWorkspaceComesBack) {
    const std::string kDp = "/backdrop/screen0/monitorDP-1/workspace";
    const std::string kHdmi = "/backdrop/screen0/monitorHDMI-1/workspace";
    const std::pair<std::string, std::string> backdrops[] = {
        {kDp + "0", "5"}, {kDp + "1", "1"}, {kHdmi + "0", "0"}, {kHdmi + "1", "3"}};
    for (const auto& [sFolder, sStyle] : backdrops) {
        xfconf.Put(sFolder + "/image-style", sStyle, "int");
        xfconf.Put(sFolder + "/last-image", "/pics" + sFolder + ".png", "string");
    }
    std::map<std::string, std::string> expected = xfconf.Snapshot();

    TMyUserWallpaper user{store.GetDesktopWallpaper().value_or(u"?"), ReadWallpaperStyle(store),
                          store.SaveExtraLayout()};
    EXPECT_EQ(user.WallPaperName, u"/pics" + *Utf8ToUtf16(kDp) + u"0.png");
    ASSERT_TRUE(WriteTilingStyle(store));
    ASSERT_TRUE(store.SetDesktopWallpaper(kOurs));
    EXPECT_EQ(store.FindInstalledWallpaper(kOurs), TMyInstalledWallpaper::Shown);
    for (const auto& [sFolder, sStyle] : backdrops) {
        EXPECT_EQ(xfconf.Value(sFolder + "/last-image"), kOurs8) << sFolder;
        EXPECT_EQ(xfconf.Value(sFolder + "/image-style"), "2") << sFolder;
    }

    xfconf.Put(kHdmi + "1/last-image", "/pics/new.png", "string");
    EXPECT_EQ(store.FindInstalledWallpaper(kOurs), TMyInstalledWallpaper::Replaced);
    // Recording again as the takeover does: the first workspace still shows our picture,
    // which is never the user's.
    EXPECT_EQ(store.GetDesktopWallpaper(), kOurs);
    user.WallPaperName.clear();
    user.ExtraLayout = store.SaveExtraLayout();
    ASSERT_TRUE(store.SetDesktopWallpaper(kOurs));
    EXPECT_EQ(store.FindInstalledWallpaper(kOurs), TMyInstalledWallpaper::Shown);

    ASSERT_TRUE(store.RestoreUserWallpaper(user));
    expected[kHdmi + "1/last-image"] = "string:/pics/new.png";
    EXPECT_EQ(xfconf.Snapshot(), expected);
}

// image-style and the layout values, both ways, on every backdrop.
TEST_F(XfceWallpaperStoreTest, LayoutValuesMapOntoImageStyle) {
    const std::pair<std::optional<std::string>, TMyWallpaperStyle> reads[] = {
        {"0", wsCenter},  {"1", wsCenter},  {"2", wsTiling},          {"3", wsStretch},
        {"4", wsStretch}, {"5", wsStretch}, {"6", wsStretch},         {"7", wsCenter},
        {"-1", wsCenter}, {"", wsCenter},   {std::nullopt, wsCenter},
    };
    xfconf.Put(kWs0 + "/last-image", "/pics/a.png", "string");
    for (const auto& [sStyle, style] : reads) {
        if (sStyle) {
            xfconf.Put(kWs0 + "/image-style", *sStyle, "int");
        } else {
            xfconf.Remove(kWs0 + "/image-style");
        }
        // An empty value is not a number the desktop writes.
        if (sStyle == "") {
            EXPECT_EQ(store.ReadValue(u"WallpaperStyle"), std::nullopt);
            continue;
        }
        EXPECT_EQ(ReadWallpaperStyle(store), style) << sStyle.value_or("missing");
    }
    const std::pair<TMyWallpaperStyle, std::string_view> writes[] = {
        {wsCenter, "1"}, {wsTiling, "2"}, {wsStretch, "3"}, {wsDesktopZoom, "2"}};
    xfconf.Put(kWs1 + "/last-image", "/pics/b.png", "string");
    for (const auto& [style, sStyle] : writes) {
        ASSERT_TRUE(WriteWallpaperStyle(store, style));
        EXPECT_EQ(xfconf.Value(kWs0 + "/image-style"), sStyle) << style;
        EXPECT_EQ(xfconf.Value(kWs1 + "/image-style"), sStyle) << style;
    }
    // No picture: every backdrop shows its colour, and nothing shows a picture.
    ASSERT_TRUE(store.SetDesktopWallpaper(u""));
    EXPECT_EQ(xfconf.Value(kWs0 + "/image-style"), "0");
    EXPECT_EQ(xfconf.Value(kWs1 + "/image-style"), "0");
    EXPECT_EQ(store.GetDesktopWallpaper(), u"");
    EXPECT_EQ(store.FindInstalledWallpaper(u"/pics/a.png"), TMyInstalledWallpaper::Replaced);
}

TEST_F(XfceWallpaperStoreTest, ColorFromRgba) {
    const std::pair<std::optional<std::string_view>, std::uint32_t> cases[] = {
        {kRgba, 0x00FF8040},
        {"Value is an array with 4 items:\n\n0,250000\n0,500000\n1,000000\n1,000000", 0x00FF8040},
        {"Value is an array with 4 items:\n\n0.000000\n0.000000\n0.000000\n1.000000", 0},
        {"Value is an array with 4 items:\n\nnan\n0.5\n0.5\n1", 0},
        {"Value is an array with 4 items:\n\n1.5\n0.5\n0.5\n1", 0},
        {"Value is an array with 4 items:\n\n-0.1\n0.5\n0.5\n1", 0},
        {"Value is an array with 2 items:\n\n0.5\n0.5", 0},
        {"0.5", 0},
        {std::nullopt, 0},
    };
    xfconf.Put(kWs0 + "/last-image", "/pics/a.png", "string");
    for (const auto& [sRgba, color] : cases) {
        if (sRgba) {
            xfconf.Put(kWs0 + "/rgba1", *sRgba, "double[]");
        } else {
            xfconf.Remove(kWs0 + "/rgba1");
        }
        EXPECT_EQ(store.GetDesktopColor(), color) << sRgba.value_or("missing");
    }
}

// A desktop that cannot be asked gives neutral answers, claims no picture and changes
// nothing.
TEST(XfceWallpaperStoreFailure, ToolFailsOrIsMissing) {
    test::TempFolder folder;
    FakeXfconf xfconf;
    xfconf.Put(kWs0 + "/last-image", "/pics/a.png", "string");
    xfconf.Put(kWs0 + "/image-style", "5", "int");
    // What xfconf-query does without a session bus.
    folder.Write(u"no-bus", "#!/bin/sh\necho 'Failed to init libxfconf' >&2\nexit 1\n");
    // The listing works, then the connection is lost: the values must not read as missing.
    folder.Write(u"lost", "#!/bin/sh\ncase \" $* \" in *' -l '*) exec " + xfconf.Tool() +
                              " \"$@\" ;; esac\nexit 1\n");
    for (const char* pszName : {"no-bus", "lost"}) {
        fs::permissions(folder.Path() + "/" + pszName, fs::perms::owner_all);
    }
    const std::map<std::string, std::string> before = xfconf.Snapshot();
    for (const std::string& sTool :
         {folder.Path() + "/missing", folder.Path() + "/no-bus", folder.Path() + "/lost"}) {
        TMyXfceWallpaperStore store(sTool);
        EXPECT_FALSE(store.CanOpenValues()) << sTool;
        EXPECT_EQ(store.ReadValue(u"TileWallpaper"), std::nullopt) << sTool;
        EXPECT_EQ(ReadWallpaperStyle(store), wsCenter) << sTool;
        EXPECT_EQ(store.GetDesktopWallpaper(), std::nullopt) << sTool;
        EXPECT_EQ(store.GetDesktopColor(), 0u) << sTool;
        EXPECT_EQ(store.FindInstalledWallpaper(u"/pics/a.png"), TMyInstalledWallpaper::Unknown)
            << sTool;
        EXPECT_EQ(store.SaveExtraLayout(), u"") << sTool;
        EXPECT_FALSE(WriteTilingStyle(store)) << sTool;
        EXPECT_FALSE(store.SetDesktopWallpaper(kOurs)) << sTool;
    }
    EXPECT_EQ(xfconf.Snapshot(), before);
}

// Answers that are not what the desktop writes: listing lines that name no backdrop are
// passed over; values that could not be put back as they are make the desktop unknown,
// and then nothing is written.
TEST_F(XfceWallpaperStoreTest, GarbledAnswers) {
    struct Case {
        const char* pszWhat;
        std::string sListing;
        std::string sImage;
        std::string sStyle;
        bool bReadable;
    };
    std::string sManyBackdrops;
    for (int i = 0; i < 300; ++i) {
        sManyBackdrops += "/backdrop/screen0/monitorX/workspace" + std::to_string(i) + "/x\n";
    }
    const Case cases[] = {
        {"stray lines",
         "/backdrop/screen0/monitor/workspace0/last-image\n"
         "/backdrop/screen0/monitorB/workspaceX/last-image\n"
         "/backdrop/screen0/monitorB/workspace/last-image\n"
         "/backdrop/screen0/monitorB/workspace0/deeper/last-image\n"
         "/backdrop/screen0/monitorB/workspace0/\n"
         "/backdrop/screen0/monitorB/workspace99999/last-image\n"
         "/backdrop/screen0/monitorB C/workspace0/last-image\n"
         "/backdrop/screen1/monitorB/workspace0/last-image\n"
         "\x01\xff\xfe junk\n\n",
         "/pics/a.png", "5", true},
        {"a word for a style", "", "/pics/a.png", "zoomed", false},
        {"a style past 32 bits", "", "/pics/a.png", "99999999999", false},
        {"a picture name that is not UTF-8", "", "/pics/\xff\xfe.png", "5", false},
        {"an array for a picture", "", "Value is an array with 1 items:\n\n/pics/a.png", "5",
         false},
        {"an answer past any sense", "", std::string(1100 * 1024, 'a'), "5", false},
        {"more backdrops than a desktop has", sManyBackdrops, "/pics/a.png", "5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        xfconf.ExtraListing(c.sListing);
        xfconf.Put(kWs0 + "/last-image", c.sImage, "string");
        xfconf.Put(kWs0 + "/image-style", c.sStyle, "int");
        TMyXfceWallpaperStore one(xfconf.Tool());
        const std::map<std::string, std::string> before = xfconf.Snapshot();
        if (!c.bReadable) {
            EXPECT_EQ(one.GetDesktopWallpaper(), std::nullopt);
            EXPECT_EQ(one.FindInstalledWallpaper(u"/pics/a.png"), TMyInstalledWallpaper::Unknown);
            EXPECT_EQ(one.SaveExtraLayout(), u"");
            EXPECT_FALSE(one.SetDesktopWallpaper(kOurs));
            EXPECT_EQ(xfconf.Snapshot(), before);
            continue;
        }
        EXPECT_EQ(one.GetDesktopWallpaper(), u"/pics/a.png");
        EXPECT_EQ(one.FindInstalledWallpaper(u"/pics/a.png"), TMyInstalledWallpaper::Shown);
        ASSERT_TRUE(one.SetDesktopWallpaper(kOurs));
        // Only the backdrop that exists changed; no property was made up for a stray line.
        std::map<std::string, std::string> expected = before;
        expected[kWs0 + "/last-image"] = "string:" + kOurs8;
        EXPECT_EQ(xfconf.Snapshot(), expected);
    }
}

// The extra layout comes from the journal, a file anyone may edit: only a backdrop's
// picture and image-style are ever written or reset from it.
TEST_F(XfceWallpaperStoreTest, TamperedLayoutTouchesOnlyBackdrops) {
    PutUsersDesktop();
    const std::map<std::string, std::string> before = xfconf.Snapshot();
    const TMyKeyValues tampered = {
        {u"xfconf-backdrops", u"1"},
        {u"/desktop-icons/style", u"-"},
        {*Utf8ToUtf16(kWs0) + u"/color-style", u"+9"},
        {*Utf8ToUtf16(kWs0) + u"/../../../../desktop-icons/style", u"-"},
        {*Utf8ToUtf16(kWs0) + u"/image-style", u"+1; rm -rf ~"},
        {*Utf8ToUtf16(kWs0) + u"/image-style", u"3"},
        {*Utf8ToUtf16(kWs1) + u"/last-image", u"+/pics/ok.png"},
    };
    const std::u16string sLayout = *Utf8ToUtf16(FormatKeyValueText(tampered));
    store.RestoreExtraLayout(sLayout);
    std::map<std::string, std::string> expected = before;
    expected[kWs1 + "/last-image"] = "string:/pics/ok.png";
    EXPECT_EQ(xfconf.Snapshot(), expected);

    // A text that is not this store's layout at all is ignored whole.
    PutUsersDesktop();
    store.RestoreExtraLayout(sLayout.substr(sLayout.find(u'\n') + 1));
    store.RestoreExtraLayout(u"picture-options='zoom'");
    EXPECT_EQ(xfconf.Snapshot(), before);
}

} // namespace
} // namespace skivra
