// The whole program on a Wayland compositor with the layer shell: headless sway, started by
// tests/kit/with-sway, with swaybg painting the user's wallpaper in a plain colour. The video
// must lie over the wallpaper of the main window's output and under every window, move,
// follow the main window to another output from the next file on, and leave the
// wallpaper showing again however it goes.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "e2e/e2eDesktop.h"
#include "e2e/e2eProcess.h"
#include "e2e/e2eSession.h"

namespace skivra::e2e {
namespace {

// with-sway's outputs are 1280x720 side by side (two here); SetUp tells sway where to put
// the program's main window on the first.
constexpr int kOutputWidth = 1280;
constexpr int kOutputHeight = 720;
constexpr TBox kMainWindow{700, 100, 540, 460};
// Where the video shows on an output and no window lies.
constexpr TBox kBesideTheWindow{20, 20, 640, 680};

// Reads a binary PPM (P6, 255) as grim writes it; an empty shot when it cannot.
TShot ReadPpm(const std::string& sFile) {
    std::ifstream in(sFile, std::ios::binary);
    std::string sMagic;
    int iWidth = 0;
    int iHeight = 0;
    int iMax = 0;
    in >> sMagic >> iWidth >> iHeight >> iMax;
    in.get();
    TShot shot;
    if (!in || sMagic != "P6" || iMax != 255 || iWidth < 1 || iHeight < 1) {
        return shot;
    }
    const std::string sBytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t iCount = static_cast<std::size_t>(iWidth) * static_cast<std::size_t>(iHeight);
    if (sBytes.size() < iCount * 3) {
        return shot;
    }
    shot.Width = iWidth;
    shot.Height = iHeight;
    shot.Pixels.resize(iCount);
    for (std::size_t i = 0; i < iCount; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(sBytes.data() + i * 3);
        shot.Pixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    return shot;
}

TBox OnOutput(const TBox& box, int iOutput) {
    return {box.X + iOutput * kOutputWidth, box.Y, box.Width, box.Height};
}

class TWaylandTest : public TE2eTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("WAYLAND_DISPLAY")) << "not under tests/kit/with-sway";
        for (const char* pTool : {"grim", "swaymsg", "gst-launch-1.0"}) {
            ASSERT_TRUE(HasTool(pTool)) << pTool << " is missing: run scripts/deps";
        }
        MakeFolders();
        ASSERT_TRUE(Tool({"swaymsg", "for_window [app_id=skivra] move absolute position " +
                                         std::to_string(kMainWindow.X) + " " +
                                         std::to_string(kMainWindow.Y)}));
        clips = MakeClips();
        ASSERT_FALSE(HasFailure());
        wallpaper = WaylandShot("wallpaper");
        ASSERT_GT(wallpaper.Width, 0);
    }

    // The whole layout as the compositor shows it.
    TShot WaylandShot(const std::string& sLabel) {
        const std::string sFile = TempPath(sLabel + ".ppm");
        if (!Tool({"grim", "-t", "ppm", sFile})) {
            return {};
        }
        return ReadPpm(sFile);
    }

    // The player with the clips' list saved, as a user starts it; it plays at once.
    TChild StartPlaying() {
        SeedPlaylist(clips);
        return StartProgram();
    }

    // Waits until the box shows the clip of that colour; the shot that showed it.
    TShot WaitForClip(char cColour, const TBox& box, std::chrono::milliseconds bound = 60s) {
        TShot shot;
        WaitFor(
            [&] {
                shot = WaylandShot("clip");
                return shot.Width > 0 && DominantColour(shot, box, {}) == cColour;
            },
            bound);
        return shot;
    }

    // Waits until the box shows the user's wallpaper again, exactly.
    bool WaitForWallpaper(const TBox& box, std::chrono::milliseconds bound = 20s) {
        return WaitFor(
            [&] {
                const TShot shot = WaylandShot("wallpaper-again");
                return shot.Width > 0 && CountDifferences(shot, wallpaper, box) == 0;
            },
            bound);
    }

    // Waits until the box shows something else than in that shot: the video moves.
    bool WaitForNewFrame(const TShot& previous, const TBox& box) {
        return WaitFor(
            [&] {
                const TShot shot = WaylandShot("moved");
                return shot.Width > 0 && CountDifferences(shot, previous, box) > 0;
            },
            20s);
    }

    std::vector<std::string> clips;
    TShot wallpaper;
};

TEST_F(TWaylandTest, PlaysOverTheWallpaperUnderWindowsAndGivesItBack) {
    TChild player = StartPlaying();
    TShot shot = WaitForClip('r', kBesideTheWindow);
    ASSERT_EQ(DominantColour(shot, kBesideTheWindow, {}), 'r')
        << "the first clip never showed beside the main window\n"
        << player.Log();
    // The whole output, to its corners, and not through the main window, which lies above.
    for (const TBox& corner : {TBox{0, 0, 8, 8}, TBox{kOutputWidth - 8, kOutputHeight - 8, 8, 8}}) {
        EXPECT_EQ(CountDifferences(shot, wallpaper, corner), 64) << "a corner shows the wallpaper";
    }
    // The main window comes up over the video (the compositor puts it in place once shown).
    const TBox inside{kMainWindow.X + 20, kMainWindow.Y + 120, kMainWindow.Width - 40, 100};
    EXPECT_TRUE(WaitFor(
        [&] {
            const TShot now = WaylandShot("window");
            return now.Width > 0 && DominantColour(now, inside, {}) != 'r' &&
                   DominantColour(now, kBesideTheWindow, {}) == 'r';
        },
        20s))
        << "the video lies over the main window";
    EXPECT_TRUE(WaitForNewFrame(shot, kBesideTheWindow)) << "the video stands still";

    // Ended by the session's signal, the program ends well; nothing of it stays on screen.
    player.Kill(SIGTERM);
    ASSERT_TRUE(player.WaitEnded(30s));
    EXPECT_EQ(player.ExitCode(), 0) << player.Log();
    EXPECT_TRUE(WaitForWallpaper({0, 0, kOutputWidth, kOutputHeight}));
}

// A short video, then a sound file: when the video's file ends the desktop has no picture to
// show, and the wallpaper shows again while the sound plays.
TEST_F(TWaylandTest, TheWallpaperComesBackWhenNoVideoPlays) {
    const std::string sVideo = TempPath("short.mp4");
    const std::string sSound = TempPath("sound.wav");
    ASSERT_TRUE(Tool({"gst-launch-1.0", "-q", "videotestsrc", "num-buffers=30", "pattern=ball",
                      "background-color=0xffc81818", "!",
                      "video/x-raw,format=I420,width=320,height=240,framerate=10/1", "!", "x264enc",
                      "speed-preset=ultrafast", "!", "h264parse", "!", "mp4mux", "!", "filesink",
                      "location=" + sVideo}));
    ASSERT_TRUE(Tool({"gst-launch-1.0", "-q", "audiotestsrc", "num-buffers=1500", "!",
                      "audio/x-raw,rate=48000,channels=2", "!", "wavenc", "!", "filesink",
                      "location=" + sSound}));
    SeedPlaylist({sVideo, sSound});
    TChild player = StartProgram();
    ASSERT_EQ(DominantColour(WaitForClip('r', kBesideTheWindow), kBesideTheWindow, {}), 'r')
        << player.Log();
    EXPECT_TRUE(WaitForWallpaper(kBesideTheWindow, 60s))
        << "the video's surface stayed while the sound file plays\n"
        << player.Log();
    EXPECT_TRUE(IsRunning(player.Pid()));
}

TEST_F(TWaylandTest, AKilledPlayerLeavesTheWallpaper) {
    TChild player = StartPlaying();
    ASSERT_EQ(DominantColour(WaitForClip('r', kBesideTheWindow), kBesideTheWindow, {}), 'r')
        << player.Log();
    player.Kill(SIGKILL);
    ASSERT_TRUE(player.WaitEnded(30s));
    EXPECT_TRUE(WaitForWallpaper({0, 0, kOutputWidth, kOutputHeight}))
        << "the compositor kept the video of a dead player";
}

TEST_F(TWaylandTest, ASecondStartLeavesTheRunningPlayerPlaying) {
    TChild player = StartPlaying();
    ASSERT_EQ(DominantColour(WaitForClip('r', kBesideTheWindow), kBesideTheWindow, {}), 'r')
        << player.Log();
    // With a word on its command line the later start hands it over and ends at once,
    // without a box; the running player goes on.
    TChild second = StartProgram({"/LATER"});
    ASSERT_TRUE(second.WaitEnded(30s)) << "the second start did not hand over";
    EXPECT_EQ(second.ExitCode(), 0) << second.Log();
    EXPECT_EQ(Players().size(), 1u);
    EXPECT_TRUE(WaitForNewFrame(WaylandShot("after-second"), kBesideTheWindow));
}

TEST_F(TWaylandTest, TheVideoFollowsTheMainWindowsOutput) {
    // The compositor puts the main window on the second output as it comes up: the video
    // goes there, though the form framework first believed the window on the first.
    const TBox window = OnOutput(kMainWindow, 1);
    ASSERT_TRUE(Tool({"swaymsg", "for_window [app_id=skivra] move absolute position " +
                                     std::to_string(window.X) + " " + std::to_string(window.Y)}));
    TChild player = StartPlaying();
    const TBox second = OnOutput(kBesideTheWindow, 1);
    const TShot shot = WaitForClip('r', second);
    ASSERT_EQ(DominantColour(shot, second, {}), 'r') << player.Log();
    EXPECT_TRUE(WaitForWallpaper(kBesideTheWindow))
        << "the first output does not show the wallpaper";

    // Moved to the first output, the window takes the next file there: the second clip,
    // once the first has played to its end.
    ASSERT_TRUE(
        Tool({"swaymsg", "[app_id=skivra] move absolute position " + std::to_string(kMainWindow.X) +
                             " " + std::to_string(kMainWindow.Y)}));
    const TShot moved = WaitForClip('g', kBesideTheWindow, 180s);
    ASSERT_EQ(DominantColour(moved, kBesideTheWindow, {}), 'g') << player.Log();
    EXPECT_TRUE(WaitForWallpaper(second)) << "the video stayed on the second output";
}

} // namespace
} // namespace skivra::e2e
