/*
 * Shared steps of the playback tests: split the X screen into two monitors, seed the player's
 * playlist and saved window bounds, then judge playback from screenshots against the user's
 * wallpaper. The program draws on its own schedule, so each check polls with WaitFor until the
 * screen matches or the bound runs out. Most comparisons mask the main window's frame, so only the
 * video and the wallpaper are judged. BareDesktopTest shows the order: SplitIntoTwoMonitors,
 * PrepareDesktop, StartPlayingTheSeededList, the checks, then StopAndExitThroughMenus.
 */
#include "e2e/e2ePlayback.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>

namespace skivra::e2e {

// The geometry is width/mm x height/mm + x + y: a 1920x1080 root gives "960/200x1080/150+0+0" and
// "+960+0". The first monitor names the output "screen", the second "none". Waits up to 10 s for
// Monitors to report both.
void TPlaybackTest::SplitIntoTwoMonitors() {
    const TBox root = desktop.Root();
    const std::string sHalf =
        std::to_string(root.Width / 2) + "/200x" + std::to_string(root.Height) + "/150";
    ASSERT_TRUE(Tool({"xrandr", "--setmonitor", "left", sHalf + "+0+0", "screen"}));
    ASSERT_TRUE(Tool({"xrandr", "--setmonitor", "right",
                      sHalf + "+" + std::to_string(root.Width / 2) + "+0", "none"}));
    ASSERT_TRUE(WaitFor([&] { return desktop.Monitors().size() == 2; }, 10s));
}

void TPlaybackTest::PrepareDesktop() {
    // Stops before the wallpaper when making the clips failed.
    clips = MakeClips();
    ASSERT_FALSE(HasFailure());
    SetUserWallpaper();
}

void TPlaybackTest::SeedStart(const std::string& sExtraSettings) {
    SeedPlaylist(clips);
    const TBox first = desktop.Monitors().front();
    // The main window is seeded 40 px inside the first monitor at 400x360 (Right - Left = 400,
    // Bottom - Top = 360). Lines end in CRLF, and a blank line closes the section before the extra
    // settings.
    const std::string sBounds = "[Bounds]\r\nApp_Skivra_Left=" + std::to_string(first.X + 40) +
                                "\r\nApp_Skivra_Top=" + std::to_string(first.Y + 40) +
                                "\r\nApp_Skivra_Right=" + std::to_string(first.X + 440) +
                                "\r\nApp_Skivra_Bottom=" + std::to_string(first.Y + 400) +
                                "\r\n\r\n";
    SeedSettings(sBounds + sExtraSettings);
}

TChild TPlaybackTest::StartPlayingTheSeededList() {
    SeedStart();
    TChild player = StartPlayer();
    // The red clip is checked only when starting succeeded; the player is returned either way so
    // the caller can stop it.
    if (!HasFailure()) {
        ExpectClipOnWindowsMonitor(player.Pid(), 'r');
    }
    return player;
}

void TPlaybackTest::ExpectVideoBelowTheMainWindow(pid_t player) {
    const std::optional<TWindowFacts> window = MainWindow(player);
    ASSERT_TRUE(window);
    ExpectVideoBelow(window->Id);
    // The window's own pixels, once it has painted them: a loaded machine may show what
    // lay under a newly exposed window for a while.
    EXPECT_TRUE(WaitFor(
        [&] {
            // The window counts as shown once more pixels than its width differ from the wallpaper
            // inside its box: 401 for a 400-px-wide window.
            return CountDifferences(desktop.Shot(), Wallpaper(), window->Box) > window->Box.Width;
        },
        20s))
        << "the main window does not show over the desktop";
}

// Compares the positions of the two top ancestors among the root's children, bottom first. This
// works both with frames and with bare clients, and it holds even where no window manager keeps a
// stacking list.
void TPlaybackTest::ExpectVideoBelow(unsigned long iWindow) {
    const std::optional<TWindowFacts> video = VideoWindow();
    ASSERT_TRUE(video);
    const std::vector<unsigned long> stacking = desktop.RootChildren();
    const auto videoAt =
        std::find(stacking.begin(), stacking.end(), desktop.TopAncestor(video->Id));
    const auto windowAt = std::find(stacking.begin(), stacking.end(), desktop.TopAncestor(iWindow));
    ASSERT_NE(videoAt, stacking.end());
    ASSERT_NE(windowAt, stacking.end());
    EXPECT_LT(videoAt - stacking.begin(), windowAt - stacking.begin());
}

void TPlaybackTest::ExpectVideoBelowAWindowOpenedNow() {
    TChild other = Spawn({"xmessage", "-geometry", "+600+300", "-title", "other", "a window"}, {},
                         TempPath("xmessage.log"));
    std::optional<std::string> sFound;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Polls for a visible window titled exactly "other"; std::stoul then takes the first
            // id printed.
            sFound = ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "^other$"});
            return sFound && !sFound->empty();
        },
        30s));
    ExpectVideoBelow(std::stoul(*sFound));
    other.Kill(SIGTERM);
}

void TPlaybackTest::StopAndExitThroughMenus(TChild& player) {
    // Goes through the menus with the main window masked, then waits for the whole root to show
    // the wallpaper once the program has exited.
    ASSERT_TRUE(Menu(player.Pid(), "p", "s"));
    EXPECT_TRUE(WaitForWallpaper(MainWindowMask(player.Pid())));
    ASSERT_TRUE(ExitThroughMenu(player));
    EXPECT_TRUE(WaitForWallpaper({}));
}

// Uses the monitor that holds the frame's top-left corner, or the first monitor when none does.
TBox TPlaybackTest::MonitorOf(const TWindowFacts& window) const {
    const std::vector<TBox> monitors = desktop.Monitors();
    for (const TBox& monitor : monitors) {
        if (monitor.Contains(window.Frame.X, window.Frame.Y)) {
            return monitor;
        }
    }
    return monitors.front();
}

// An empty box when every monitor equals the window's own, which makes CountDifferences count 0.
TBox TPlaybackTest::OtherMonitor(const TWindowFacts& window) const {
    const TBox own = MonitorOf(window);
    for (const TBox& monitor : desktop.Monitors()) {
        if (!(monitor == own)) {
            return monitor;
        }
    }
    return {};
}

std::vector<TBox> TPlaybackTest::MainWindowMask(pid_t player) const {
    const std::optional<TWindowFacts> window = MainWindow(player);
    return window ? std::vector<TBox>{window->Frame} : std::vector<TBox>{};
}

// Passes once over 80% of the samples on the window's monitor are video and the channel matches. A
// shot named "clip-<colour>" is saved either way, and an empty shot is returned on timeout.
TShot TPlaybackTest::WaitForClip(pid_t player, char cColour, std::chrono::milliseconds bound) {
    TShot shown;
    char cLast = '?';
    double fLastShare = 0;
    const bool bShown = WaitFor(
        [&] {
            const std::optional<TWindowFacts> window = MainWindow(player);
            if (!window) {
                return false;
            }
            const TBox monitor = MonitorOf(*window);
            shown = desktop.Shot();
            fLastShare = VideoShare(shown, Wallpaper(), monitor, {window->Frame}, kKeyColourRgb);
            cLast = DominantColour(shown, monitor, {window->Frame});
            return fLastShare > 0.8 && cLast == cColour;
        },
        bound);
    Shot(std::string("clip-") + cColour);
    EXPECT_TRUE(bShown) << "the clip '" << cColour << "' did not show; last seen: video share "
                        << fLastShare << ", colour '" << cLast << "'";
    return bShown ? shown : TShot{};
}

TShot TPlaybackTest::ExpectClipOnWindowsMonitor(pid_t player, char cColour) {
    const TShot shown = WaitForClip(player, cColour);
    const std::optional<TWindowFacts> window = MainWindow(player);
    const std::optional<TWindowFacts> video = VideoWindow();
    if (shown.Pixels.empty() || !window || !video) {
        ADD_FAILURE() << "no clip, main window or video window to judge";
        return shown;
    }
    // The video window must match the monitor exactly, and the other monitor must equal the
    // wallpaper pixel for pixel outside the frame.
    EXPECT_EQ(video->Box, MonitorOf(*window))
        << "the video window lies at " << ToString(video->Box);
    EXPECT_EQ(CountDifferences(shown, Wallpaper(), OtherMonitor(*window), {window->Frame}), 0)
        << "the other monitor does not show the user's wallpaper";
    return shown;
}

bool TPlaybackTest::WaitForNewFrame(pid_t player, const TShot& previous,
                                    std::chrono::milliseconds bound) {
    return WaitFor(
        [&] {
            const std::optional<TWindowFacts> window = MainWindow(player);
            if (!window) {
                return false;
            }
            // The ball covers a few hundred pixels, and moves every frame.
            return CountDifferences(desktop.Shot(), previous, MonitorOf(*window), {window->Frame}) >
                   100;
        },
        bound);
}

bool TPlaybackTest::WaitForWallpaper(const std::vector<TBox>& masks,
                                     std::chrono::milliseconds bound) {
    long iDiffering = 0;
    const bool bBack = WaitFor(
        [&] {
            // Needs an exact match over the whole root outside the masks. On timeout a shot is
            // saved and the last count is printed.
            iDiffering = CountDifferences(desktop.Shot(), Wallpaper(), desktop.Root(), masks);
            return iDiffering == 0;
        },
        bound);
    if (!bBack) {
        Shot("not-the-wallpaper");
        std::printf("%ld pixels differ from the user's wallpaper\n", iDiffering);
    }
    return bBack;
}

::testing::AssertionResult TPlaybackTest::Menu(pid_t player, const std::string& sMenu,
                                               const std::string& sItem) {
    // Sends alt plus the menu key, then the item key, to the main window.
    const std::optional<TWindowFacts> window = MainWindow(player);
    if (!window) {
        return ::testing::AssertionFailure() << "no main window for the menu";
    }
    return PressKeys(window->Id, {"alt+" + sMenu, sItem});
}

} // namespace skivra::e2e
