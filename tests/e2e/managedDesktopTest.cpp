// A stacking window manager other than openbox alone (fluxbox; openbox under a compositor,
// which paints the desktop from the root's picture properties): the video lies below the
// player's window and below a window the user opens while it plays, and the user's
// wallpaper comes back when playback stops.

#include "e2e/e2ePlayback.h"

#include <cstdlib>

namespace skivra::e2e {
namespace {

class ManagedDesktopTest : public TPlaybackTest {
protected:
    void SetUp() override {
        TE2eTest::SetUp();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(desktop.HasWindowManager()) << "run with a window manager";
        if (std::getenv("SKIVRA_XVFB_COMPOSITOR")) {
            ASSERT_TRUE(WaitFor([&] { return desktop.HasCompositor(); }, 30s))
                << "the compositor did not start";
        }
        PrepareDesktop();
    }
};

TEST_F(ManagedDesktopTest, VideoStaysBelowEveryWindowAndStopsCleanly) {
    TChild player = StartPlayingTheSeededList();
    ASSERT_FALSE(HasFailure());
    ExpectVideoBelowTheMainWindow(player.Pid());

    ExpectVideoBelowAWindowOpenedNow();

    StopAndExitThroughMenus(player);
}

} // namespace
} // namespace skivra::e2e
