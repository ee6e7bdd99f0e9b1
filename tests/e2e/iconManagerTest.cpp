// A desktop whose icon manager draws the wallpaper and the icons in a window of its own
// (pcmanfm, xfdesktop, caja): the video shows around the live icons, which keep their pixels
// and take the clicks; a window the user opens comes above the video; and the icon
// manager's settings are exactly as before once the player stops, exits or is killed.

#include "e2e/e2ePlayback.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace skivra::e2e {
namespace {

// The user's desktop colour: nothing of it is near black or the key colour.
constexpr std::uint32_t kUserColour = 0x406080;

// The icon manager of the case, as SKIVRA_E2E_ICON_MANAGER names it: pcmanfm (LXDE, under
// the openbox of with-xvfb), xfdesktop (Xfce, under xfwm4, which the test starts) or caja
// (MATE, under openbox) or nemo-desktop (Cinnamon's, under openbox, with or without picom:
// it paints no wallpaper, only icons on a window that is transparent elsewhere). All but
// pcmanfm keep their settings behind a session bus.
std::string IconManagerName() {
    const char* pName = std::getenv("SKIVRA_E2E_ICON_MANAGER");
    return pName && *pName ? pName : "pcmanfm";
}

class IconManagerTest : public TPlaybackTest {
protected:
    void SetUp() override {
        TE2eTest::SetUp();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(HasTool(sManager)) << sManager << " is missing: run scripts/deps";
        clips = MakeClips();
        ASSERT_FALSE(HasFailure());
        StartSession();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(WaitFor([&] { return desktop.HasWindowManager(); }, 60s))
            << "no window manager";
        StartIconManager();
        ASSERT_FALSE(HasFailure());
        KeepScreenAsWallpaper();
        FindIcons();
        settingsBefore = Settings();
        ASSERT_TRUE(settingsBefore);
    }

    void TearDown() override {
        TPlaybackTest::TearDown();
        if (iBus > 0) {
            kill(iBus, SIGTERM);
        }
    }

    // The user's home (the desktop folder), the session bus and the window manager of the
    // case; the tools the test runs and the player share them.
    void StartSession() {
        const std::string sHome = TempPath("home");
        std::filesystem::create_directories(sHome + "/Desktop");
        for (const char* pName : {"Notes.txt", "Photos.txt", "旅行 2026.txt"}) {
            std::ofstream(sHome + "/Desktop/" + pName) << "text\n";
        }
        setenv("HOME", sHome.c_str(), 1);
        // One session: the settings' change notices go through the runtime folder too.
        for (const char* pName : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            setenv(pName, ProgramEnvironment().at(pName).c_str(), 1);
        }
        if (sManager != "pcmanfm") {
            const std::optional<std::string> sBus = ToolOutput(
                {"dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"});
            ASSERT_TRUE(sBus) << "no session bus";
            std::istringstream lines(*sBus);
            std::string sAddress;
            lines >> sAddress >> iBus;
            setenv("DBUS_SESSION_BUS_ADDRESS", sAddress.c_str(), 1);
        }
        if (sManager == "xfdesktop") {
            windowManager = Spawn({"xfwm4"}, ProgramEnvironment(), TempPath("xfwm4.log"));
        }
    }

    // The user's colour as the wallpaper, in the icon manager's own settings, and three files
    // on the desktop; then it draws the desktop.
    void StartIconManager() {
        if (sManager == "pcmanfm") {
            std::filesystem::create_directories(std::filesystem::path(PcmanfmFile()).parent_path());
            std::ofstream(PcmanfmFile()) << "[*]\nwallpaper_mode=color\nwallpaper_common=1\n"
                                            "desktop_bg=#406080\ndesktop_fg=#ffffff\n"
                                            "desktop_shadow=#000000\nshow_trash=0\n";
            iconManager =
                Spawn({"pcmanfm", "--desktop"}, ProgramEnvironment(), TempPath("pcmanfm.log"));
        } else if (sManager == "caja") {
            for (const auto& [sKey, sValue] : {std::pair{"picture-filename", "''"},
                                               {"primary-color", "'#406080'"},
                                               {"color-shading-type", "'solid'"},
                                               {"draw-background", "true"}}) {
                ASSERT_TRUE(Tool({"gsettings", "set", "org.mate.background", sKey, sValue}));
            }
            iconManager = Spawn({"caja", "-n", "--force-desktop"}, ProgramEnvironment(),
                                TempPath("caja.log"));
        } else if (sManager == "nemo-desktop") {
            // nemo refuses the root user, which test machines often are, unless told.
            if (geteuid() == 0) {
                ASSERT_TRUE(Tool(
                    {"gsettings", "set", "org.nemo.preferences", "treat-root-as-normal", "true"}));
            }
            // The root's picture, which a compositing manager shows through nemo's window.
            const std::string sColour = TempPath("colour.ppm");
            std::ofstream(sColour, std::ios::binary) << "P6\n1 1\n255\n\x40\x60\x80";
            ASSERT_TRUE(Tool({"feh", "--no-fehbg", "--bg-tile", sColour}));
            iconManager = Spawn({"nemo-desktop"}, ProgramEnvironment(), TempPath("nemo.log"));
        } else {
            iconManager = Spawn({"xfdesktop"}, ProgramEnvironment(), TempPath("xfdesktop.log"));
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                for (const TWindowFacts& w : desktop.Windows()) {
                    if (w.Pid == iconManager.Pid() && w.Viewable &&
                        std::find(w.Types.begin(), w.Types.end(), "_NET_WM_WINDOW_TYPE_DESKTOP") !=
                            w.Types.end()) {
                        iconWindow = w.Id;
                        return true;
                    }
                }
                return false;
            },
            60s))
            << sManager << " shows no desktop";
        if (sManager == "xfdesktop") {
            SetXfceBackdropsToTheUsersColour();
        }
        // Drawn once the icons show and the screen holds still.
        TShot previous;
        ASSERT_TRUE(WaitFor(
            [&] {
                const TShot shot = desktop.Shot();
                const bool bStill = !previous.Pixels.empty() && shot.Pixels == previous.Pixels &&
                                    shot.At(shot.Width / 2, shot.Height / 2) == Background();
                previous = shot;
                return bStill && IconPixels(shot) > 500;
            },
            60s))
            << sManager << " does not draw its icons";
    }

    // xfdesktop names its backdrops after the monitors and workspaces it finds once it runs:
    // each gets the colour, and no picture.
    void SetXfceBackdropsToTheUsersColour() {
        std::optional<std::string> sList;
        ASSERT_TRUE(WaitFor(
            [&] {
                sList = ToolOutput({"xfconf-query", "-c", "xfce4-desktop", "-l"});
                return sList && sList->find("/last-image") != std::string::npos;
            },
            60s))
            << "xfdesktop made no backdrops";
        std::istringstream lines(*sList);
        for (std::string sProperty; std::getline(lines, sProperty);) {
            const std::size_t iEnd = sProperty.rfind("/last-image");
            if (iEnd == std::string::npos) {
                continue;
            }
            const std::string sBackdrop = sProperty.substr(0, iEnd);
            ASSERT_TRUE(Tool({"xfconf-query",
                              "-c",
                              "xfce4-desktop",
                              "-p",
                              sBackdrop + "/rgba1",
                              "-n",
                              "-t",
                              "double",
                              "-t",
                              "double",
                              "-t",
                              "double",
                              "-t",
                              "double",
                              "-s",
                              "0.25098",
                              "-s",
                              "0.376471",
                              "-s",
                              "0.501961",
                              "-s",
                              "1"}));
            for (const char* pStyle : {"/color-style", "/image-style"}) {
                ASSERT_TRUE(Tool({"xfconf-query", "-c", "xfce4-desktop", "-p", sBackdrop + pStyle,
                                  "-n", "-t", "int", "-s", "0"}));
            }
        }
    }

    std::string PcmanfmFile() const {
        return ProgramEnvironment().at("XDG_CONFIG_HOME") + "/pcmanfm/default/desktop-items-0.conf";
    }

    // The icon manager's settings as they are stored.
    std::optional<std::string> Settings() const {
        if (sManager == "caja") {
            return ToolOutput({"dconf", "dump", "/org/mate/desktop/background/"});
        }
        if (sManager == "xfdesktop") {
            return ToolOutput({"xfconf-query", "-c", "xfce4-desktop", "-l", "-v"});
        }
        if (sManager == "nemo-desktop") {
            return "nemo keeps no wallpaper";
        }
        if (!std::filesystem::exists(PcmanfmFile())) {
            return std::nullopt;
        }
        return ReadWholeFile(PcmanfmFile());
    }

    // What the desktop shows around the icons: the user's colour, or black where nemo's
    // window, transparent but for its icons, has no compositing manager to show through it.
    std::uint32_t Background() const {
        return sManager == "nemo-desktop" && !std::getenv("SKIVRA_XVFB_COMPOSITOR") ? 0
                                                                                    : kUserColour;
    }

    // Pixels of the icons and their labels: whatever is not the background.
    long IconPixels(const TShot& shot) const {
        long nIcons = 0;
        for (const std::uint32_t iPixel : shot.Pixels) {
            nIcons += iPixel != Background();
        }
        return nIcons;
    }

    void FindIcons() {
        const TShot& before = Wallpaper();
        int iRight = 0;
        int iBottom = 0;
        icons = {before.Width, before.Height, 0, 0};
        for (int y = 0; y < before.Height; ++y) {
            for (int x = 0; x < before.Width; ++x) {
                if (before.At(x, y) != Background()) {
                    icons.X = std::min(icons.X, x);
                    icons.Y = std::min(icons.Y, y);
                    iRight = std::max(iRight, x + 1);
                    iBottom = std::max(iBottom, y + 1);
                }
            }
        }
        icons.Width = iRight - icons.X;
        icons.Height = iBottom - icons.Y;
        ASSERT_GT(icons.Width, 0);
    }

    // Icon pixels of the wallpaper shot that the shot shows otherwise.
    long ChangedIconPixels(const TShot& shot) const {
        const TShot& before = Wallpaper();
        long nChanged = 0;
        for (std::size_t i = 0; i < before.Pixels.size(); ++i) {
            nChanged += before.Pixels[i] != Background() && shot.Pixels[i] != before.Pixels[i];
        }
        return nChanged;
    }

    // Pixels of the screen shot that differ from what the icon manager itself paints there,
    // where it paints anything but the key colour (its icons over our wallpaper); and how
    // many such pixels it paints.
    std::pair<long, long> IconPixelsCovered(const TShot& shot) const {
        const TShot own = desktop.Shot(iconWindow);
        const auto nearKey = [](std::uint32_t iPixel) {
            for (int iShift : {0, 8, 16}) {
                const int iDelta = static_cast<int>((iPixel >> iShift) & 0xFF) -
                                   static_cast<int>((kKeyColourRgb >> iShift) & 0xFF);
                if (iDelta < -2 || iDelta > 2) {
                    return false;
                }
            }
            return true;
        };
        long nIcons = 0;
        long nCovered = 0;
        // Of a window with an alpha channel, its opaque pixels: the others show what lies
        // below them, blended.
        const auto painted = [&](int x, int y) {
            return own.Alpha.empty()
                       ? !nearKey(own.At(x, y))
                       : own.Alpha[static_cast<std::size_t>(y * own.Width + x)] == 255;
        };
        for (int y = 0; y < std::min(own.Height, shot.Height); ++y) {
            for (int x = 0; x < std::min(own.Width, shot.Width); ++x) {
                if (painted(x, y)) {
                    ++nIcons;
                    nCovered += shot.At(x, y) != own.At(x, y);
                }
            }
        }
        return {nCovered, nIcons};
    }

    // Starts the player with its window clear of the icons, playing the first clip.
    TChild StartPlayingBesideTheIcons() {
        SeedPlaylist(clips);
        SeedSettings("[Bounds]\r\nApp_Skivra_Left=600\r\nApp_Skivra_Top=200\r\n"
                     "App_Skivra_Right=1000\r\nApp_Skivra_Bottom=560\r\n\r\n");
        TChild player = StartPlayer();
        if (!HasFailure()) {
            ExpectClipOnWindowsMonitor(player.Pid(), 'r');
        }
        return player;
    }

    void ExpectSettingsAsBefore() {
        EXPECT_TRUE(WaitFor([&] { return Settings() == settingsBefore; }, 20s))
            << sManager << "'s settings now:\n"
            << Settings().value_or("(none)") << "\nbefore:\n"
            << settingsBefore.value_or("(none)");
    }

    const std::string sManager = IconManagerName();
    pid_t iBus = 0;
    TChild windowManager;
    TChild iconManager;
    unsigned long iconWindow = 0;
    TBox icons;
    std::optional<std::string> settingsBefore;
};

TEST_F(IconManagerTest, VideoShowsAroundTheLiveIconsAndTheSettingsComeBack) {
    TChild player = StartPlayingBesideTheIcons();
    ASSERT_FALSE(HasFailure());
    ExpectVideoBelowTheMainWindow(player.Pid());

    // Every icon shows as the icon manager paints it, over the key colour that the video
    // replaces: the screen shows its very pixels, once a compositing window manager has
    // faded the new video window in.
    std::pair<long, long> covered;
    EXPECT_TRUE(WaitFor(
        [&] {
            covered = IconPixelsCovered(desktop.Shot());
            return covered.second > 2000 && covered.first <= covered.second / 100;
        },
        20s))
        << covered.first << " icon pixels covered, of " << covered.second << " painted";
    const TShot playing = Shot("playing");
    EXPECT_TRUE(WaitForNewFrame(player.Pid(), playing)) << "the video does not move";
    const long nIcons = IconPixels(Wallpaper());

    // A click on the first icon reaches the icon manager, which shows it selected.
    const int iClickX = icons.X + 20;
    const int iClickY = icons.Y + 20;
    ASSERT_TRUE(Tool(
        {"xdotool", "mousemove", std::to_string(iClickX), std::to_string(iClickY), "click", "1"}));
    EXPECT_TRUE(WaitFor([&] { return ChangedIconPixels(desktop.Shot()) > nIcons / 20; }, 20s))
        << "the icon was not selected";
    Shot("selected");
    // The pointer leaves the icon, and with it the icon manager's tooltip.
    const TBox root = desktop.Root();
    ASSERT_TRUE(Tool(
        {"xdotool", "mousemove", std::to_string(root.Width - 2), std::to_string(root.Height - 2)}));

    ExpectVideoBelowAWindowOpenedNow();

    ASSERT_TRUE(Menu(player.Pid(), "p", "s"));
    // The selection stays; a compositing window manager (xfwm4) draws a shadow around the
    // main window.
    std::vector<TBox> masks;
    for (const TBox& frame : MainWindowMask(player.Pid())) {
        masks.push_back({frame.X - 40, frame.Y - 40, frame.Width + 80, frame.Height + 80});
    }
    masks.push_back(icons);
    EXPECT_TRUE(WaitForWallpaper(masks));
    ASSERT_TRUE(ExitThroughMenu(player));
    EXPECT_TRUE(WaitForWallpaper({icons}));
    ExpectSettingsAsBefore();
}

TEST_F(IconManagerTest, KilledPlayerLeavesTheSettingsAsTheyWere) {
    TChild player = StartPlayingBesideTheIcons();
    ASSERT_FALSE(HasFailure());
    if (sManager != "nemo-desktop") {
        EXPECT_NE(Settings(), settingsBefore) << "the wallpaper was not taken over";
    }
    player.Kill(SIGKILL);
    ASSERT_TRUE(player.WaitEnded(20s));
    // The sub-player sees the player go and puts the user's settings back.
    ExpectSettingsAsBefore();
    EXPECT_TRUE(WaitForWallpaper({}));
}

} // namespace
} // namespace skivra::e2e
