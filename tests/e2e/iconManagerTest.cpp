// A desktop whose icon manager draws the wallpaper and the icons in a window of its own
// (pcmanfm under openbox): the video shows around the live icons, which keep their pixels
// and take the clicks; a window the user opens comes above the video; and the icon
// manager's settings are exactly as before once the player stops, exits or is killed.

#include "e2e/e2ePlayback.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace skivra::e2e {
namespace {

// The user's desktop colour: nothing of it is near black or the key colour.
constexpr std::uint32_t kUserColour = 0x406080;

class IconManagerTest : public TPlaybackTest {
protected:
    void SetUp() override {
        TE2eTest::SetUp();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(desktop.HasWindowManager()) << "run with a window manager";
        ASSERT_TRUE(HasTool("pcmanfm")) << "pcmanfm is missing: run scripts/deps";
        clips = MakeClips();
        ASSERT_FALSE(HasFailure());
        StartIconManager();
        ASSERT_FALSE(HasFailure());
        KeepScreenAsWallpaper();
        FindIcons();
        settingsBefore = Settings();
        ASSERT_TRUE(settingsBefore);
    }

    std::string SettingsFile() const {
        return ProgramEnvironment().at("XDG_CONFIG_HOME") + "/pcmanfm/default/desktop-items-0.conf";
    }

    // The icon manager's settings as they are stored.
    std::optional<std::string> Settings() const {
        if (!std::filesystem::exists(SettingsFile())) {
            return std::nullopt;
        }
        return ReadWholeFile(SettingsFile());
    }

    // Three files on the desktop and the user's colour as the wallpaper, in the settings
    // pcmanfm writes itself; then pcmanfm draws the desktop.
    void StartIconManager() {
        const std::string sHome = TempPath("home");
        std::filesystem::create_directories(sHome + "/Desktop");
        for (const char* pName : {"Notes.txt", "Photos.txt", "旅行 2026.txt"}) {
            std::ofstream(sHome + "/Desktop/" + pName) << "text\n";
        }
        std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
        std::ofstream(SettingsFile()) << "[*]\nwallpaper_mode=color\nwallpaper_common=1\n"
                                         "desktop_bg=#406080\ndesktop_fg=#ffffff\n"
                                         "desktop_shadow=#000000\nshow_trash=0\n";
        std::map<std::string, std::string> env = ProgramEnvironment();
        env["HOME"] = sHome;
        iconManager = Spawn({"pcmanfm", "--desktop"}, env, TempPath("pcmanfm.log"));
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
            << "pcmanfm shows no desktop";
        // Drawn once the icons show and the screen holds still.
        TShot previous;
        ASSERT_TRUE(WaitFor(
            [&] {
                const TShot shot = desktop.Shot();
                const bool bStill = !previous.Pixels.empty() && shot.Pixels == previous.Pixels &&
                                    shot.At(shot.Width / 2, shot.Height / 2) == kUserColour;
                previous = shot;
                return bStill && IconPixels(shot) > 500;
            },
            60s))
            << "pcmanfm does not draw its icons";
    }

    // Pixels of the icons and their labels: whatever is not the user's colour.
    static long IconPixels(const TShot& shot) {
        long nIcons = 0;
        for (const std::uint32_t iPixel : shot.Pixels) {
            nIcons += iPixel != kUserColour;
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
                if (before.At(x, y) != kUserColour) {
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
            nChanged += before.Pixels[i] != kUserColour && shot.Pixels[i] != before.Pixels[i];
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
        for (int y = 0; y < std::min(own.Height, shot.Height); ++y) {
            for (int x = 0; x < std::min(own.Width, shot.Width); ++x) {
                if (!nearKey(own.At(x, y))) {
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
            << "pcmanfm's settings now:\n"
            << Settings().value_or("(none)") << "\nbefore:\n"
            << settingsBefore.value_or("(none)");
    }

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
    // replaces: the screen shows its very pixels.
    const TShot playing = Shot("playing");
    const auto [nCovered, nPainted] = IconPixelsCovered(playing);
    EXPECT_GT(nPainted, 2000) << "the icon manager paints no icons";
    EXPECT_LE(nCovered, nPainted / 100) << "icon pixels covered, of " << nPainted;
    EXPECT_TRUE(WaitForNewFrame(player.Pid(), playing)) << "the video does not move";
    const long nIcons = IconPixels(Wallpaper());

    // A click on the first icon reaches pcmanfm, which shows it selected.
    const int iClickX = icons.X + 20;
    const int iClickY = icons.Y + 20;
    ASSERT_TRUE(Tool(
        {"xdotool", "mousemove", std::to_string(iClickX), std::to_string(iClickY), "click", "1"}));
    EXPECT_TRUE(WaitFor([&] { return ChangedIconPixels(desktop.Shot()) > nIcons / 20; }, 20s))
        << "the icon was not selected";
    Shot("selected");

    ExpectVideoBelowAWindowOpenedNow();

    ASSERT_TRUE(Menu(player.Pid(), "p", "s"));
    std::vector<TBox> masks = MainWindowMask(player.Pid());
    masks.push_back(icons); // the selection stays
    EXPECT_TRUE(WaitForWallpaper(masks));
    ASSERT_TRUE(ExitThroughMenu(player));
    EXPECT_TRUE(WaitForWallpaper({icons}));
    ExpectSettingsAsBefore();
}

TEST_F(IconManagerTest, KilledPlayerLeavesTheSettingsAsTheyWere) {
    TChild player = StartPlayingBesideTheIcons();
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(Settings(), settingsBefore) << "the wallpaper was not taken over";
    player.Kill(SIGKILL);
    ASSERT_TRUE(player.WaitEnded(20s));
    // The sub-player sees the player go and puts the user's settings back.
    ExpectSettingsAsBefore();
    EXPECT_TRUE(WaitForWallpaper({}));
}

} // namespace
} // namespace skivra::e2e
