#include "platform/x11/myX11Window.h"

// gtest before Xlib: Xlib's macros (None, Bool, Status) break gtest's templates.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "core/system/myProgram.h"
#include "platform/x11/myX11DesktopOverlay.h"
#include "platform/x11/myX11DesktopWindow.h"
#include "platform/x11/myX11Display.h"
#include "platform/x11/myX11MessageWindow.h"
#include "platform/x11/myX11Util.h"
#include "platform/x11/myX11WindowStyle.h"

namespace skivra {
namespace {

using namespace std::chrono_literals;

// The overlay key colour (0x00BBGGRR) and its pixel on a 24-bit TrueColor screen.
constexpr std::uint32_t kKey = 0x100010;
constexpr unsigned long kKeyPixel = 0x100010;

class X11Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(connection.IsOpen()) << "no X server on DISPLAY"; }

    Display* display() { return connection.Native().Get(); }

    Window MakeWindow(Window parent = 0) {
        const Window window = XCreateSimpleWindow(display(), parent ? parent : connection.Root(),
                                                  10, 10, 50, 40, 0, 0, 0);
        XSync(display(), False);
        return window;
    }

    // Waits (with a generous bound) until the predicate holds, handling events meanwhile.
    template <class F> bool WaitFor(F predicate) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    TMyX11Connection connection;
};

TEST_F(X11Test, ProcessOfAWindowFromItsPidProperty) {
    const Window window = MakeWindow();
    const unsigned long iPid = static_cast<unsigned long>(getpid());
    XChangeProperty(display(), window, XInternAtom(display(), "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&iPid), 1);
    XSync(display(), False);
    EXPECT_EQ(GetWindowProcessId(connection, window), static_cast<std::uint32_t>(getpid()));
    EXPECT_EQ(GetWindowModuleFileName(connection, window), GetProgramFileName());
    EXPECT_EQ(GetWindowProcessId(connection, MakeWindow()), 0u);
    EXPECT_EQ(GetWindowModuleFileName(connection, MakeWindow()), u"");
}

TEST_F(X11Test, WindowsThatAreGoneGiveNeutralResults) {
    const Window gone = MakeWindow();
    XDestroyWindow(display(), gone);
    XSync(display(), False);
    EXPECT_FALSE(connection.IsWindow(gone));
    EXPECT_FALSE(connection.IsWindow(0));
    EXPECT_EQ(GetWindowProcessId(connection, gone), 0u);
    EXPECT_EQ(GetTopLevelWindowOf(display(), gone), gone);
    EXPECT_FALSE(RestoreMinimized(display(), gone));
    EXPECT_FALSE(connection.WatchWindow(gone));
    EXPECT_FALSE(SendMessageText(connection, u"/X", gone));
    EXPECT_TRUE(TakeMessageTexts(connection, gone).empty());
    BringWindowToFront(connection, gone);
    EXPECT_TRUE(connection.IsOpen());
}

TEST_F(X11Test, TopLevelWindowOfAChild) {
    const Window top = MakeWindow();
    const Window child = MakeWindow(top);
    const Window grandChild = MakeWindow(child);
    EXPECT_EQ(GetTopLevelWindowOf(display(), top), top);
    EXPECT_EQ(GetTopLevelWindowOf(display(), grandChild), top);
    // Once the window manager manages the window (it sets WM_STATE on the client, which
    // it reparents into its frame), the client is the answer, not the frame.
    XMapWindow(display(), top);
    XSync(display(), False);
    const Atom wmState = XInternAtom(display(), "WM_STATE", False);
    ASSERT_TRUE(WaitFor([&] {
        Atom type = 0;
        int iFormat = 0;
        unsigned long iItems = 0, iAfter = 0;
        unsigned char* pData = nullptr;
        XGetWindowProperty(display(), top, wmState, 0, 2, False, wmState, &type, &iFormat, &iItems,
                           &iAfter, &pData);
        XFree(pData);
        return iItems > 0;
    }));
    EXPECT_EQ(GetTopLevelWindowOf(display(), grandChild), top);
}

TEST_F(X11Test, MessagesArriveInOrderAndOnlyOnce) {
    const TMyWindowId panel = CreateMessageWindow(connection, 0);
    ASSERT_NE(panel, 0u);
    EXPECT_TRUE(IsMessagePanel(connection, panel));
    TMyX11Connection sender;
    EXPECT_TRUE(SendMessageText(sender, u"/TO_SUBPLAYER:1", panel));
    EXPECT_TRUE(SendMessageText(sender, u"日本語 \"a b\"", panel));
    EXPECT_TRUE(SendMessageText(sender, u"", panel));
    sender.Flush();
    std::vector<std::u16string> received;
    ASSERT_TRUE(WaitFor([&] {
        connection.ProcessPendingEvents([&](const TMyX11Event& event) {
            if (event.kind == TMyX11Event::TKind::MessageArrived && event.window == panel) {
                for (auto& sText : TakeMessageTexts(connection, panel)) {
                    received.push_back(sText);
                }
            }
        });
        return received.size() >= 3;
    }));
    EXPECT_EQ(received, (std::vector<std::u16string>{u"/TO_SUBPLAYER:1", u"日本語 \"a b\"", u""}));
    EXPECT_TRUE(TakeMessageTexts(connection, panel).empty());
}

TEST_F(X11Test, HostileMessagesAreRefusedOrDropped) {
    const TMyWindowId panel = CreateMessageWindow(connection, 0);
    const std::u16string sHuge(kMaxMessageBytes + 1, u'x');
    EXPECT_FALSE(SendMessageText(connection, sHuge, panel));
    // A window that is not a panel and holds none is no target.
    EXPECT_FALSE(SendMessageText(connection, u"/X", MakeWindow()));
    // Bytes that are not UTF-8, written by some other client: dropped, the next kept.
    const Atom property = XInternAtom(display(), kMessagePropertyName, False);
    const unsigned char bad[] = {'/', 0xFF, 0xFE, 0, '/', 'O', 'K', 0, 'c', 'u', 't'};
    XChangeProperty(display(), panel, property, XInternAtom(display(), "UTF8_STRING", False), 8,
                    PropModeReplace, bad, sizeof bad);
    XSync(display(), False);
    EXPECT_EQ(TakeMessageTexts(connection, panel), (std::vector<std::u16string>{u"/OK"}));
}

TEST_F(X11Test, PanelIsFoundBelowItsParentAndThroughTheSelection) {
    const Window top = MakeWindow();
    const Window inner = MakeWindow(top);
    const TMyWindowId panel = CreateMessageWindow(connection, inner);
    EXPECT_EQ(FindMessagePanel(connection, top), panel);
    EXPECT_EQ(FindMessagePanel(connection, MakeWindow()), 0u);
    // A text sent to the top-level window reaches the panel inside it.
    TMyX11Connection other;
    EXPECT_TRUE(SendMessageText(other, u"/CLOSE", top));
    other.Flush();
    EXPECT_TRUE(WaitFor([&] { return !TakeMessageTexts(connection, panel).empty(); }));

    const char* pClass = "TApp_Skivra_Test_Selection";
    EXPECT_EQ(FindAppMessagePanel(other, pClass), 0u);
    EXPECT_TRUE(ClaimAppSelection(connection, pClass, panel));
    EXPECT_EQ(FindAppMessagePanel(other, pClass), panel);
    // The claim goes with the window: a dead player leaves nothing behind.
    connection.DestroyWindow(panel);
    XSync(display(), False);
    EXPECT_EQ(FindAppMessagePanel(other, pClass), 0u);
}

TEST_F(X11Test, DesktopWindowIsPlacedWhereAskedAndStaysOffTheTaskBar) {
    const TMyWindowId window = CreateDesktopWindow(connection, kKey);
    ASSERT_NE(window, 0u);
    // Unmapped at the screen's size: placing it on a lone monitor does not resize it, which
    // would make a sink already drawing into it renegotiate.
    XWindowAttributes created;
    ASSERT_TRUE(XGetWindowAttributes(display(), window, &created));
    EXPECT_EQ(created.map_state, IsUnmapped);
    EXPECT_EQ(created.width, DisplayWidth(display(), DefaultScreen(display())));
    EXPECT_EQ(created.height, DisplayHeight(display(), DefaultScreen(display())));
    TMyX11DesktopWindows desktops(connection);
    EXPECT_TRUE(desktops.Place(window, {100, 50, 740, 410}, kKey)) << "nothing lies over it";
    const Atom typeAtom = XInternAtom(display(), "_NET_WM_WINDOW_TYPE", False);
    Atom type = 0;
    int iFormat = 0;
    unsigned long iItems = 0, iAfter = 0;
    unsigned char* pData = nullptr;
    XGetWindowProperty(display(), window, typeAtom, 0, 4, False, XA_ATOM, &type, &iFormat, &iItems,
                       &iAfter, &pData);
    ASSERT_EQ(iItems, 1u);
    EXPECT_EQ(*reinterpret_cast<Atom*>(pData),
              XInternAtom(display(), "_NET_WM_WINDOW_TYPE_DESKTOP", False));
    XFree(pData);
    // Where the window manager really put it, in root coordinates.
    EXPECT_TRUE(WaitFor([&] {
        XWindowAttributes attributes;
        XGetWindowAttributes(display(), window, &attributes);
        int iX = 0, iY = 0;
        Window child = 0;
        XTranslateCoordinates(display(), window, connection.Root(), 0, 0, &iX, &iY, &child);
        return attributes.map_state == IsViewable && iX == 100 && iY == 50 &&
               attributes.width == 640 && attributes.height == 360;
    }));
    desktops.Hide(window);
    EXPECT_TRUE(WaitFor([&] {
        XWindowAttributes attributes;
        XGetWindowAttributes(display(), window, &attributes);
        return attributes.map_state == IsUnmapped;
    }));
}

// An icon manager's desktop window of another program: pcmanfm, caja and nemo make one the
// size of the screen and paint the wallpaper and the icons into it. Here its wallpaper is
// the key colour and one icon is a child window of another colour, which the server paints
// by itself whenever the window is drawn (a redirected window is drawn afresh).
class IconManagerTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        ASSERT_TRUE(iconManager);
        Display* d = iconManager.get();
        iWidth = DisplayWidth(d, DefaultScreen(d));
        iHeight = DisplayHeight(d, DefaultScreen(d));
        desktop = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(iWidth),
                                      static_cast<unsigned>(iHeight), 0, 0, kKeyPixel);
        const Atom desktopType = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
        XChangeProperty(d, desktop, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&desktopType), 1);
        icon = XCreateSimpleWindow(d, desktop, 20, 20, 40, 40, 0, 0, 0x336699);
        XMapWindow(d, icon);
        XMapWindow(d, desktop);
        XSync(d, False);
        // Managed once the window manager lists it among its clients.
        ASSERT_TRUE(WaitFor([&] {
            const auto clients =
                x11::GetLongProperty(display(), connection.Root(), "_NET_CLIENT_LIST", XA_WINDOW);
            return clients &&
                   std::find(clients->begin(), clients->end(), desktop) != clients->end();
        }));
        video = CreateDesktopWindow(connection, kKey);
        ASSERT_NE(video, 0u);
    }

    // Waits for the condition while the connection handles what the server reports, as the
    // player's event loop does.
    template <class F> bool Settles(F condition) {
        return WaitFor([&] {
            connection.ProcessPendingEvents([](const TMyX11Event&) {});
            return condition();
        });
    }

    // Whether the point (in the video window's coordinates) lies inside its shape of the kind
    // (ShapeBounding: what shows, ShapeInput: what takes clicks).
    bool InShape(int iKind, int iX, int iY) {
        int iCount = 0;
        int iOrdering = 0;
        XRectangle* pRects = XShapeGetRectangles(display(), video, iKind, &iCount, &iOrdering);
        bool bIn = false;
        for (int i = 0; i < iCount; ++i) {
            const XRectangle& rc = pRects[i];
            bIn =
                bIn || (iX >= rc.x && iX < rc.x + rc.width && iY >= rc.y && iY < rc.y + rc.height);
        }
        if (pRects) {
            XFree(pRects);
        }
        return bIn;
    }

    // Whether the video window lies directly above the icon manager's top-level window.
    bool DirectlyAboveTheIconManager() {
        const std::vector<Window> stacking = x11::ChildrenOf(display(), connection.Root());
        const auto theirs =
            std::find(stacking.begin(), stacking.end(), x11::TopLevelOf(display(), desktop));
        return theirs != stacking.end() && theirs + 1 != stacking.end() && *(theirs + 1) == video;
    }

    const x11::TDisplayPtr iconManager = x11::OpenDisplay("");
    int iWidth = 0;
    int iHeight = 0;
    Window desktop = None;
    Window icon = None;
    Window video = None;
};

TEST_F(IconManagerTest, VideoShowsWhereTheIconManagerPaintsTheKeyColourAndFollowsItsPaint) {
    TMyX11DesktopWindows desktops(connection);
    ASSERT_TRUE(desktops.Place(video, {0, 0, 400, 300}, kKey));
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display(), video, &attributes));
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_TRUE(attributes.override_redirect) << "out of the window manager's hands";
    EXPECT_TRUE(DirectlyAboveTheIconManager());
    // Over the wallpaper, not over the icon; no clicks anywhere.
    EXPECT_TRUE(InShape(ShapeBounding, 200, 200));
    EXPECT_TRUE(InShape(ShapeBounding, 19, 19));
    EXPECT_FALSE(InShape(ShapeBounding, 20, 20));
    EXPECT_FALSE(InShape(ShapeBounding, 59, 59));
    EXPECT_TRUE(InShape(ShapeBounding, 60, 60));
    EXPECT_FALSE(InShape(ShapeInput, 200, 200));

    // The icon moves: the cut follows the icon manager's paint.
    XMoveWindow(iconManager.get(), icon, 200, 150);
    XSync(iconManager.get(), False);
    EXPECT_TRUE(Settles(
        [&] { return InShape(ShapeBounding, 30, 30) && !InShape(ShapeBounding, 210, 160); }));

    // Restacked below the icon manager's window (a window manager does that on a click on
    // the desktop), the video goes back over it.
    XLowerWindow(display(), video);
    XSync(display(), False);
    EXPECT_TRUE(Settles([&] { return DirectlyAboveTheIconManager(); }));

    // The icon manager quits: the video shows whole; started again, it is found again, and
    // the video goes back above it and around its icons.
    XUnmapWindow(iconManager.get(), desktop);
    XSync(iconManager.get(), False);
    EXPECT_TRUE(Settles([&] { return InShape(ShapeBounding, 210, 160); }));
    XMapWindow(iconManager.get(), desktop);
    XSync(iconManager.get(), False);
    EXPECT_TRUE(Settles([&] {
        return !InShape(ShapeBounding, 210, 160) && InShape(ShapeBounding, 30, 30) &&
               DirectlyAboveTheIconManager();
    }));

    // Hidden, it is whole again and takes clicks, for a desktop without an icon manager.
    desktops.Hide(video);
    EXPECT_TRUE(InShape(ShapeBounding, 20, 20));
    EXPECT_TRUE(InShape(ShapeInput, 200, 200));
}

// Where the icon manager covers only a part of the rectangle, the video lies below every
// window as on a bare desktop; and an icon manager that paints no key colour (its wallpaper
// was not taken over) shows none of the video, never its own pixels covered.
TEST_F(IconManagerTest, VideoBesideAnIconManagerOrOverOneWithoutTheKeyColour) {
    TMyX11DesktopWindows desktops(connection);
    EXPECT_TRUE(desktops.Place(video, {iWidth - 100, 0, iWidth + 300, 300}, kKey));
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display(), video, &attributes));
    EXPECT_FALSE(attributes.override_redirect) << "managed as a desktop window";
    EXPECT_TRUE(InShape(ShapeBounding, 10, 10));

    XSetWindowBackground(iconManager.get(), desktop, 0x204060);
    XClearWindow(iconManager.get(), desktop);
    XSync(iconManager.get(), False);
    EXPECT_TRUE(desktops.Place(video, {0, 0, 400, 300}, kKey));
    EXPECT_FALSE(InShape(ShapeBounding, 200, 200));
    EXPECT_FALSE(InShape(ShapeBounding, 30, 30));
    desktops.Hide(video);
}

// Where the server cannot show the video through an icon manager's window (it lacks
// Composite), the video lies below every window as on a bare desktop, and is reported hidden
// so that the program says why nothing shows. test_x11_without_composite runs this case on
// such a server.
TEST_F(IconManagerTest, OverTheIconManagerOnlyWhereTheServerCanCutTheVideo) {
    const bool bCut = TMyX11DesktopOverlay::IsSupported(connection.Native());
    const char* pWithout = std::getenv("SKIVRA_XVFB_WITHOUT");
    EXPECT_EQ(bCut, !(pWithout &&
                      std::string_view(pWithout).find("Composite") != std::string_view::npos));
    TMyX11DesktopWindows desktops(connection);
    EXPECT_EQ(desktops.Place(video, {0, 0, 400, 300}, kKey), bCut);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display(), video, &attributes));
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(attributes.override_redirect != 0, bCut);
    if (!bCut) {
        const std::vector<Window> stacking = x11::ChildrenOf(display(), connection.Root());
        EXPECT_LT(std::find(stacking.begin(), stacking.end(), x11::TopLevelOf(display(), video)),
                  std::find(stacking.begin(), stacking.end(), x11::TopLevelOf(display(), desktop)))
            << "below the icon manager's window";
    }
    desktops.Hide(video);
}

// The program finds the icon manager by its desktop window, to reach its settings; its own
// video window, a desktop window too, is never taken for one.
TEST_F(IconManagerTest, TheIconManagersProcessIsFoundByItsDesktopWindow) {
    EXPECT_EQ(FindIconManagerProcess(connection), 0u) << "the window names no process";
    const unsigned long iPid = 4242;
    XChangeProperty(iconManager.get(), desktop,
                    XInternAtom(iconManager.get(), "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&iPid), 1);
    XSync(iconManager.get(), False);
    EXPECT_EQ(FindIconManagerProcess(connection), 4242u);

    // Placed beside it, the video window is managed as a desktop window of this process.
    TMyX11DesktopWindows desktops(connection);
    EXPECT_TRUE(desktops.Place(video, {iWidth - 100, 0, iWidth + 300, 300}, kKey));
    XDestroyWindow(iconManager.get(), desktop);
    XSync(iconManager.get(), False);
    EXPECT_TRUE(WaitFor([&] { return FindIconManagerProcess(connection) == 0; }));
    desktops.Hide(video);
}

} // namespace
} // namespace skivra
