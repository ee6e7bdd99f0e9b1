// A desktop whose window manager honours none of the desktop-window hints (here: none at
// all). The video window still covers the monitor of the main window, stays below it, and
// the user's wallpaper comes back when playback stops.

#include "e2e/e2ePlayback.h"

namespace skivra::e2e {
namespace {

class BareDesktopTest : public TPlaybackTest {
protected:
    void SetUp() override {
        TE2eTest::SetUp();
        ASSERT_FALSE(HasFailure());
        ASSERT_FALSE(desktop.HasWindowManager()) << "run with SKIVRA_XVFB_WM=0";
        SplitIntoTwoMonitors();
        ASSERT_FALSE(HasFailure());
        PrepareDesktop();
    }
};

TEST_F(BareDesktopTest, VideoCoversItsMonitorBelowTheWindowsAndStopsCleanly) {
    // Placed where it was asked to be, with nobody to move it.
    TChild player = StartPlayingTheSeededList();
    ASSERT_FALSE(HasFailure());
    // Nobody keeps the video window down but the program: it must lie below the main window.
    ExpectVideoBelowTheMainWindow(player.Pid());
    StopAndExitThroughMenus(player);
}

} // namespace
} // namespace skivra::e2e
