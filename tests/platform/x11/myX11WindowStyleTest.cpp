/*
 * Checks the window-style helpers against a live X server with a window manager running. It covers
 * finding the top-level window of any window, adding and removing taskbar and stacking states, and
 * restoring a minimised window. Each test opens its own display in SetUp, builds its windows on
 * it, and polls for the window manager's answer instead of expecting it at once. MappedWindow is
 * used wherever a test needs the window manager to have taken the window first.
 */
#include "platform/x11/myX11WindowStyle.h"

#include "X11Desktop.h"

// gtest before Xlib: Xlib's macros (None, Bool, Status) break gtest's templates.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace skivra {
namespace {

using test::WaitFor;

// Runs under the window manager: the states are its business.
class X11WindowStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        // SetUp may have stopped at its assertion, leaving display null.
        if (display) {
            XCloseDisplay(display);
        }
    }
    Window MappedWindow() {
        const Window window =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 100, 80, 0, 0, 0);
        XMapWindow(display, window);
        // Flushes the map request to the server before polling for the window manager's reply.
        XSync(display, False);
        // Managed once the window manager gave it its WM_STATE.
        const Atom wmState = XInternAtom(display, "WM_STATE", False);
        // EXPECT rather than ASSERT: a timeout fails the test but still hands back the window.
        EXPECT_TRUE(WaitFor([&] {
            Atom type = 0;
            int iFormat = 0;
            unsigned long iItems = 0;
            unsigned long iAfter = 0;
            unsigned char* pData = nullptr;
            // Asks for up to two items of type WM_STATE; while the property is absent iItems stays
            // 0, so the wait goes on.
            XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &iFormat,
                               &iItems, &iAfter, &pData);
            if (pData) {
                XFree(pData);
            }
            return iItems >= 1;
        }));
        return window;
    }
    Display* display = nullptr;
};

TEST_F(X11WindowStyleTest, TopLevelOfWindowsAndNonWindows) {
    const Window top = MappedWindow();
    const Window child = XCreateSimpleWindow(display, top, 0, 0, 10, 10, 0, 0, 0);
    const Window grandchild = XCreateSimpleWindow(display, child, 0, 0, 5, 5, 0, 0, 0);
    const Window unmapped =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 5, 5, 0, 0, 0);
    XSync(display, False);
    EXPECT_EQ(GetTopLevelWindowOf(display, top), top);
    EXPECT_EQ(GetTopLevelWindowOf(display, child), top);
    EXPECT_EQ(GetTopLevelWindowOf(display, grandchild), top);
    // An unmapped child of the root has no managed ancestor, so it is its own answer.
    EXPECT_EQ(GetTopLevelWindowOf(display, unmapped), unmapped);
    const Window gone = XCreateSimpleWindow(display, top, 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XSync(display, False);
    // A destroyed window, like the root, comes back unchanged.
    EXPECT_EQ(GetTopLevelWindowOf(display, gone), gone);
    EXPECT_EQ(GetTopLevelWindowOf(display, DefaultRootWindow(display)), DefaultRootWindow(display));
    XDestroyWindow(display, top);
    XDestroyWindow(display, unmapped);
}

TEST_F(X11WindowStyleTest, ToolWindowLeavesTheTaskBar) {
    const Window window = MappedWindow();
    EXPECT_EQ(GetWindowStyles(display, window), 0u);
    // Nothing to remove: nothing is sent.
    EXPECT_FALSE(RemoveWindowStyles(display, window, kSkipTaskbarStyle));
    ASSERT_TRUE(AddWindowStyles(display, window, kSkipTaskbarStyle));
    EXPECT_TRUE(WaitFor([&] { return GetWindowStyles(display, window) == kSkipTaskbarStyle; }));
    // True because one of the two styles was present; the absent one does not make it fail.
    EXPECT_TRUE(RemoveWindowStyles(display, window, kSkipTaskbarStyle | kAboveStyle));
    EXPECT_TRUE(WaitFor([&] { return GetWindowStyles(display, window) == 0; }));
    // A window not yet shown carries the states for the window manager to read.
    const Window hidden =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 5, 5, 0, 0, 0);
    ASSERT_TRUE(AddWindowStyles(display, hidden, kSkipTaskbarStyle | kAboveStyle));
    // No wait is needed here: the unmapped window's states read back at once.
    EXPECT_EQ(GetWindowStyles(display, hidden), kSkipTaskbarStyle | kAboveStyle);
    // Window 0 is refused.
    EXPECT_FALSE(AddWindowStyles(display, 0, kSkipTaskbarStyle));
    XDestroyWindow(display, window);
    XDestroyWindow(display, hidden);
}

TEST_F(X11WindowStyleTest, RestoresAMinimisedWindowOnly) {
    const Window window = MappedWindow();
    // A window that is not minimised is left alone and reports false.
    EXPECT_FALSE(RestoreMinimized(display, window));
    XIconifyWindow(display, window, DefaultScreen(display));
    XSync(display, False);
    const auto viewable = [&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        return attributes.map_state == IsViewable;
    };
    ASSERT_TRUE(WaitFor([&] { return !viewable(); }));
    // Polls RestoreMinimized until it succeeds, or stops once the window is viewable again;
    // viewability is then checked on its own.
    ASSERT_TRUE(WaitFor([&] { return RestoreMinimized(display, window) || viewable(); }));
    EXPECT_TRUE(WaitFor(viewable));
    XDestroyWindow(display, window);
}

} // namespace
} // namespace skivra
