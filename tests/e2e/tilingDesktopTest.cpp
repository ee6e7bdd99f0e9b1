// A tiling window manager (i3) that honours neither the desktop type nor the below state:
// managed, the video window would be stacked over every window, the player's own included.
// It keeps out of the manager's hands instead, lies below the player's window, and the
// user's wallpaper comes back when playback stops.

#include "e2e/e2ePlayback.h"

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
    const std::optional<TWindowFacts> video = VideoWindow();
    ASSERT_TRUE(video);

    // Not managed: no frame of the window manager's around it, and below the player's
    // window.
    EXPECT_EQ(desktop.TopAncestor(video->Id), video->Id);
    ExpectVideoBelowTheMainWindow(player.Pid());
    StopAndExitThroughMenus(player);
}

} // namespace
} // namespace skivra::e2e
