// A tiling window manager (i3) that honours neither the desktop type nor the below state:
// managed, the video window would be stacked over every window, the player's own included.
// It keeps out of the manager's hands instead, lies below the player's window, and the
// user's wallpaper comes back when playback stops.

#include "e2e/e2ePlayback.h"

#include <algorithm>

namespace skivra::e2e {
namespace {

class TilingDesktopTest : public TPlaybackTest {
protected:
    void SetUp() override {
        TE2eTest::SetUp();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(desktop.HasWindowManager()) << "run with SKIVRA_XVFB_WM=i3";
        PrepareDesktop();
    }
};

TEST_F(TilingDesktopTest, VideoStaysBelowThePlayersWindowAndStopsCleanly) {
    TChild player = StartPlayingTheSeededList();
    ASSERT_FALSE(HasFailure());
    const pid_t pid = player.Pid();
    const TShot playing = desktop.Shot();
    const TWindowFacts window = *MainWindow(pid);
    const std::optional<TWindowFacts> video = VideoWindow();
    ASSERT_TRUE(video);

    // Not managed: no frame of the window manager's around it, right at the bottom of the
    // stack, below the player's window.
    EXPECT_EQ(desktop.TopAncestor(video->Id), video->Id);
    const std::vector<unsigned long> stacking = desktop.RootChildren();
    const auto videoAt =
        std::find(stacking.begin(), stacking.end(), desktop.TopAncestor(video->Id));
    const auto mainAt = std::find(stacking.begin(), stacking.end(), desktop.TopAncestor(window.Id));
    ASSERT_NE(videoAt, stacking.end());
    ASSERT_NE(mainAt, stacking.end());
    EXPECT_LT(videoAt - stacking.begin(), mainAt - stacking.begin());
    // The player's window shows its own pixels over the video: the menus can be reached.
    EXPECT_GT(CountDifferences(playing, Wallpaper(), window.Box), window.Box.Width);
    ASSERT_TRUE(Menu(pid, "p", "s"));
    EXPECT_TRUE(WaitForWallpaper(MainWindowMask(pid)));
    ASSERT_TRUE(ExitThroughMenu(player));
    EXPECT_TRUE(WaitForWallpaper({}));
}

} // namespace
} // namespace skivra::e2e
