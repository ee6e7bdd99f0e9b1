/*
 * Checks that the X11 key state source reports Shift, Ctrl and mouse buttons as a live X server
 * holds them, with xdotool and xmodmap pressing them. Each test opens its own connection in SetUp.
 * TearDown releases every key and button the tests press and restores the default pointer map, so
 * a test that stops halfway leaves nothing held for the next.
 */
#include "platform/x11/myX11KeyState.h"

// gtest before Xlib: Xlib's macros (None, Bool, Status) break gtest's templates.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdlib>
#include <string>

namespace skivra {
namespace {

// xdotool and xmodmap drive the server as a person's keyboard and mouse would.
void RunTool(const std::string& sCommand) {
    // A failing command fails the test, but inside this helper the assertion only returns from
    // RunTool, so the calling test goes on.
    ASSERT_EQ(std::system(sCommand.c_str()), 0) << sCommand;
}

class X11KeyStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server on DISPLAY";
    }
    void TearDown() override {
        // Exit status and output are ignored: some of these keys or buttons may not be down.
        std::system("xdotool keyup shift ctrl mouseup 1 mouseup 3 >/dev/null 2>&1");
        std::system("xmodmap -e 'pointer = default' >/dev/null 2>&1");
        if (display) {
            XCloseDisplay(display);
        }
    }
    Display* display = nullptr;
};

TEST_F(X11KeyStateTest, ShiftAndCtrlAsHeldOnTheKeyboard) {
    TMyX11KeyStateSource keys(display);
    EXPECT_FALSE(keys.KeyDown(TMyKey::Shift));
    RunTool("xdotool keydown shift");
    EXPECT_TRUE(keys.KeyDown(TMyKey::Shift));
    EXPECT_FALSE(keys.KeyDown(TMyKey::Control));
    RunTool("xdotool keydown ctrl");
    EXPECT_TRUE(keys.KeyDown(TMyKey::Control));
    RunTool("xdotool keyup shift keyup ctrl");
    EXPECT_FALSE(keys.KeyDown(TMyKey::Shift));
    EXPECT_FALSE(keys.KeyDown(TMyKey::Control));
}

TEST_F(X11KeyStateTest, ButtonsAreTheLogicalOnesOfASwappedMouse) {
    TMyX11KeyStateSource keys(display);
    RunTool("xdotool mousedown 1");
    EXPECT_TRUE(keys.KeyDown(TMyKey::LeftButton));
    EXPECT_FALSE(keys.KeyDown(TMyKey::RightButton));
    RunTool("xdotool mouseup 1");
    EXPECT_FALSE(keys.KeyDown(TMyKey::LeftButton));

    // A left-handed mouse: the physical right button is the primary one.
    RunTool("xmodmap -e 'pointer = 3 2 1'");
    RunTool("xdotool mousedown 3");
    EXPECT_TRUE(keys.KeyDown(TMyKey::LeftButton));
    EXPECT_FALSE(keys.KeyDown(TMyKey::RightButton));
    RunTool("xdotool mouseup 3");
}

TEST_F(X11KeyStateTest, WithoutADisplayNothingIsDown) {
    TMyX11KeyStateSource keys(nullptr);
    EXPECT_FALSE(keys.KeyDown(TMyKey::Shift));
    EXPECT_FALSE(keys.KeyDown(TMyKey::LeftButton));
    // A value outside the known keys reads as not down, even with a live display.
    EXPECT_FALSE(TMyX11KeyStateSource(display).KeyDown(static_cast<TMyKey>(0x7777)));
}

} // namespace
} // namespace skivra
