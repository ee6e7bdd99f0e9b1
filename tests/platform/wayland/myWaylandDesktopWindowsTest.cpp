// The video's layer surface on a real compositor: headless sway with two outputs of
// 1280x720 side by side and swaybg painting the user's wallpaper (tests/kit/with-sway).
// The surface's own content is a black pixel over its output, which is what shows here:
// no media framework runs in this test.

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "kit/TempFolder.h"
#include "platform/wayland/myWaylandConnection.h"
#include "platform/wayland/myWaylandDesktopWindows.h"

namespace skivra {
namespace {

constexpr TMyRect kFirst{0, 0, 1280, 720};
constexpr TMyRect kSecond{1280, 0, 2560, 720};
constexpr QRgb kWallpaper = qRgb(0xa0, 0xa0, 0x40);
constexpr QRgb kBlack = qRgb(0, 0, 0);

class WaylandDesktopWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("WAYLAND_DISPLAY")) << "not under tests/kit/with-sway";
        connection = TMyWaylandConnection::Open();
        ASSERT_TRUE(connection);
    }

    // The colour in the middle of an output, as the compositor shows it now.
    QRgb MiddleOf(const TMyRect& rc) {
        const std::string sFile = temp.Path() + "/shot.png";
        const std::string sCommand = "grim -g '" + std::to_string((rc.Left + rc.Right) / 2) + "," +
                                     std::to_string((rc.Top + rc.Bottom) / 2) + " 1x1' " + sFile;
        if (std::system(sCommand.c_str()) != 0) {
            return qRgba(0, 0, 0, 0);
        }
        const QImage image(QString::fromStdString(sFile));
        return image.isNull() ? qRgba(0, 0, 0, 0) : image.pixel(0, 0) | 0xFF000000u;
    }

    // Waits until both outputs show those colours (a frame of the compositor's may come
    // after the requests); true when they did.
    bool WaitForColours(QRgb first, QRgb second) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (MiddleOf(kFirst) != first || MiddleOf(kSecond) != second) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            connection->Dispatch();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    test::TempFolder temp;
    std::unique_ptr<TMyWaylandConnection> connection;
};

TEST_F(WaylandDesktopWindowsTest, TheOutputsAreTheLayoutOfTheFormFramework) {
    ASSERT_TRUE(connection->LayerShell());
    ASSERT_EQ(connection->Outputs().size(), 2u);
    const TMyWaylandOutput& second = connection->Outputs()[1];
    EXPECT_EQ(second.sName, "HEADLESS-2");
    EXPECT_EQ((TMyRect{second.X, second.Y, second.X + second.Width, second.Y + second.Height}),
              kSecond);
}

TEST_F(WaylandDesktopWindowsTest, PlacedOverTheOutputOfTheRectangleAndHiddenAgain) {
    TMyWaylandDesktopWindows windows(*connection);
    ASSERT_TRUE(windows.Ready());
    const TMyWindowId window = windows.Window(kSecond);
    ASSERT_NE(window, 0u);
    EXPECT_NE(windows.HiddenWindow(), window);
    ASSERT_TRUE(WaitForColours(kWallpaper, kWallpaper));

    // Over the wallpaper client's surface, on the output that holds most of the rectangle.
    EXPECT_TRUE(windows.Place(window, {1000, 0, 2560, 720}, 0));
    EXPECT_TRUE(WaitForColours(kWallpaper, kBlack));
    windows.BeforeFrame(window);
    EXPECT_TRUE(WaitForColours(kWallpaper, kBlack));

    // Hidden, the wallpaper shows again; the same surface then goes to the other output.
    windows.Hide(window);
    EXPECT_TRUE(WaitForColours(kWallpaper, kWallpaper));
    EXPECT_EQ(windows.Window(kFirst), window);
    EXPECT_TRUE(windows.Place(window, kFirst, 0));
    EXPECT_TRUE(WaitForColours(kBlack, kWallpaper));

    // Placed again on another output while shown, it moves there.
    EXPECT_TRUE(windows.Place(window, kSecond, 0));
    EXPECT_TRUE(WaitForColours(kWallpaper, kBlack));
}

TEST_F(WaylandDesktopWindowsTest, WindowsOfOthersAreNotPlaced) {
    TMyWaylandDesktopWindows windows(*connection);
    EXPECT_FALSE(windows.Place(windows.HiddenWindow(), kFirst, 0));
    EXPECT_FALSE(windows.Place(12345, kFirst, 0));
    windows.Hide(12345);
    EXPECT_TRUE(WaitForColours(kWallpaper, kWallpaper));
}

} // namespace
} // namespace skivra
