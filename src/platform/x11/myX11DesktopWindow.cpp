#include "platform/x11/myX11DesktopWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/x11/myX11DesktopOverlay.h"
#include "platform/x11/myX11Display.h"
#include "platform/x11/myX11Window.h"

namespace skivra {

namespace {

// The class of the video window, which is a desktop window of our own.
constexpr const char* kVideoWindowClass = "TApp_SkivraSubForm";

unsigned long PixelOf(TMyX11Display& x, std::uint32_t iColour) {
    XColor colour{};
    colour.red = static_cast<unsigned short>((iColour & 0xFF) * 257);
    colour.green = static_cast<unsigned short>(((iColour >> 8) & 0xFF) * 257);
    colour.blue = static_cast<unsigned short>(((iColour >> 16) & 0xFF) * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    const Colormap colormap = DefaultColormap(x.Get(), DefaultScreen(x.Get()));
    return XAllocColor(x.Get(), colormap, &colour) ? colour.pixel
                                                   : BlackPixel(x.Get(), DefaultScreen(x.Get()));
}

void SetAtoms(TMyX11Display& x, Window window, const char* pProperty,
              std::initializer_list<const char*> values) {
    std::vector<unsigned long> atoms;
    for (const char* pValue : values) {
        atoms.push_back(x.Intern(pValue));
    }
    x11::SetLongProperty(x.Get(), window, pProperty, XA_ATOM, atoms);
}

void SetGeometryHints(TMyX11Display& x, Window window, int iLeft, int iTop, int iWidth,
                      int iHeight) {
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | USSize | PSize | PWinGravity;
    hints.x = iLeft;
    hints.y = iTop;
    hints.width = iWidth;
    hints.height = iHeight;
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(x.Get(), window, &hints);
}

// A window manager maps a window a few milliseconds after the request. A picture drawn
// before that is lost, and the next one comes only once the video plays, when the decoder
// keeps both processors busy and the frame reaches the screen about a tenth of a second
// later. Waiting here lets the paused first frame, drawn next, land on the screen.
void WaitUntilViewable(TMyX11Display& x, Window window) {
    constexpr auto kBound = std::chrono::milliseconds(250);
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    XWindowAttributes attributes{};
    while (XGetWindowAttributes(x.Get(), window, &attributes) &&
           attributes.map_state != IsViewable && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Whether the running window manager keeps a desktop-type window below every other window:
// it must name both the desktop type and the below state among the hints it supports.
// Tiling managers (i3 among them) know neither, and manage such a window as an ordinary one,
// stacked over everything and taking the clicks meant for the windows below; so does a
// screen without any window manager, where nobody reads the hints.
bool WindowManagerKeepsDesktopsBelow(TMyX11Display& x) {
    const std::optional<std::vector<unsigned long>> supported =
        x11::GetLongProperty(x.Get(), x.Root(), "_NET_SUPPORTED", XA_ATOM);
    if (!supported) {
        return false;
    }
    const auto supports = [&](const char* pName) {
        return std::find(supported->begin(), supported->end(), x.Intern(pName)) != supported->end();
    };
    return supports("_NET_WM_WINDOW_TYPE_DESKTOP") && supports("_NET_WM_STATE_BELOW");
}

// Sets whether the window keeps out of the window manager's hands. The attribute is read
// when the window is mapped, so a window shown otherwise is taken off the screen first.
void SetOverrideRedirect(TMyX11Display& x, Window window, bool bOverride) {
    XWindowAttributes current{};
    if (!XGetWindowAttributes(x.Get(), window, &current) ||
        (current.override_redirect != 0) == bOverride) {
        return;
    }
    if (current.map_state != IsUnmapped) {
        XUnmapWindow(x.Get(), window);
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = bOverride ? True : False;
    XChangeWindowAttributes(x.Get(), window, CWOverrideRedirect, &attributes);
}

// What the stacking says now: true when another program's opaque desktop window lies above
// the video window and over the whole rectangle, false when none covers it, nothing while
// one covers it from below (the window manager has not lowered the video window yet).
std::optional<bool> AnotherDesktopWindowCoversNow(TMyX11Display& x, Window window,
                                                  const TMyRootRect& rect) {
    const std::vector<Window> covering = IconManagerWindowsOver(x, window, rect);
    if (covering.empty()) {
        return false;
    }
    const Window ours = x11::TopLevelOf(x.Get(), window);
    const Window topmost = x11::TopLevelOf(x.Get(), covering.back());
    // Bottom first: whichever of the two comes later lies above.
    const std::vector<Window> stacking = x11::ChildrenOf(x.Get(), x.Root());
    const auto theirs = std::find(stacking.begin(), stacking.end(), topmost);
    if (theirs != stacking.end() && theirs > std::find(stacking.begin(), stacking.end(), ours)) {
        return true;
    }
    return std::nullopt;
}

// Whether another program's desktop window lies above the video window and over the whole
// rectangle, where the overlay cannot show the video through it. A window manager restacks
// the video window some time after it was asked to lower it: the stacking is read again
// until the video window lies below every such window, for a bounded time.
bool AnotherDesktopWindowCovers(TMyX11Display& x, Window window, const TMyRootRect& rect) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        const std::optional<bool> bCovers = AnotherDesktopWindowCoversNow(x, window, rect);
        if (bCovers || std::chrono::steady_clock::now() >= deadline) {
            return bCovers.value_or(false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Below every window, where the window manager keeps a desktop-type window down; else (a
// tiling manager, no manager at all) out of its hands at the bottom of the stack.
bool PlaceBelowEveryWindow(TMyX11Display& x, Window window, const TMyRootRect& rect) {
    SetGeometryHints(x, window, rect.Left, rect.Top, rect.Width, rect.Height);
    SetOverrideRedirect(x, window, !WindowManagerKeepsDesktopsBelow(x));
    XMoveResizeWindow(x.Get(), window, rect.Left, rect.Top, static_cast<unsigned>(rect.Width),
                      static_cast<unsigned>(rect.Height));
    XMapWindow(x.Get(), window);
    // Some window managers place a window when it is mapped; a configure after the map puts
    // it back where it belongs.
    XMoveResizeWindow(x.Get(), window, rect.Left, rect.Top, static_cast<unsigned>(rect.Width),
                      static_cast<unsigned>(rect.Height));
    XLowerWindow(x.Get(), window);
    XFlush(x.Get());
    WaitUntilViewable(x, window);
    XSync(x.Get(), False);
    return !AnotherDesktopWindowCovers(x, window, rect);
}

} // namespace

TMyWindowId CreateDesktopWindow(TMyX11Connection& connection, std::uint32_t iKeyColour) {
    if (!connection.IsOpen()) {
        return 0;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    XSetWindowAttributes attributes{};
    attributes.background_pixel = PixelOf(x, iKeyColour);
    attributes.border_pixel = 0;
    // Made out of the window manager's hands; placing it hands it over where the manager keeps
    // desktop windows down. A compositing manager learns the attribute when the window is
    // made and never again (xfwm4 does): made as an ordinary window and shown unmanaged over
    // an icon manager, it would get an ordinary window's shadow, which darkens the icons.
    attributes.override_redirect = True;
    // Made at the screen's size, which is the monitor's on a single-monitor desktop: the
    // sink that draws into it reads its size once given it, and a size changed afterwards
    // makes the stream renegotiate and the sink allocate a second set of monitor-sized
    // images while the first is still in use.
    const int iWidth = DisplayWidth(x.Get(), DefaultScreen(x.Get()));
    const int iHeight = DisplayHeight(x.Get(), DefaultScreen(x.Get()));
    const Window window = XCreateWindow(
        x.Get(), x.Root(), 0, 0, static_cast<unsigned>(iWidth), static_cast<unsigned>(iHeight), 0,
        CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWBorderPixel | CWOverrideRedirect, &attributes);
    XStoreName(x.Get(), window, "Skivra");
    XClassHint classHint{};
    std::string sName = "skivra";
    std::string sClass = kVideoWindowClass;
    classHint.res_name = sName.data();
    classHint.res_class = sClass.data();
    XSetClassHint(x.Get(), window, &classHint);
    // The desktop takes no keyboard focus.
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    wmHints.input = False;
    XSetWMHints(x.Get(), window, &wmHints);
    SetGeometryHints(x, window, 0, 0, iWidth, iHeight);
    SetAtoms(x, window, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DESKTOP"});
    SetAtoms(x, window, "_NET_WM_STATE",
             {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
              "_NET_WM_STATE_SKIP_PAGER"});
    x11::SetLongProperty(x.Get(), window, "_NET_WM_DESKTOP", XA_CARDINAL, {0xFFFFFFFFul});
    x11::SetLongProperty(x.Get(), window, "_NET_WM_PID", XA_CARDINAL,
                         {static_cast<unsigned long>(getpid())});
    // Motif hints: flags = decorations, decorations = none.
    x11::SetLongProperty(x.Get(), window, "_MOTIF_WM_HINTS", x.Intern("_MOTIF_WM_HINTS"),
                         {2, 0, 0, 0, 0});
    return !trap.Failed() ? window : 0;
}

std::uint32_t FindIconManagerProcess(TMyX11Connection& connection) {
    if (!connection.IsOpen()) {
        return 0;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    const std::optional<std::vector<unsigned long>> clients =
        x11::GetLongProperty(x.Get(), x.Root(), "_NET_CLIENT_LIST", XA_WINDOW);
    for (const unsigned long client : clients.value_or(std::vector<unsigned long>{})) {
        XClassHint hint{};
        bool bOurs = false;
        if (XGetClassHint(x.Get(), client, &hint)) {
            bOurs = hint.res_class && std::string_view(hint.res_class) == kVideoWindowClass;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        if (!bOurs && x11::HasWindowType(x.Get(), client, "_NET_WM_WINDOW_TYPE_DESKTOP")) {
            if (const std::uint32_t iPid = GetWindowProcessId(connection, client)) {
                return iPid;
            }
        }
    }
    return 0;
}

TMyX11DesktopWindows::TMyX11DesktopWindows(TMyX11Connection& connection)
    : FConnection(connection) {}

TMyX11DesktopWindows::~TMyX11DesktopWindows() = default;

bool TMyX11DesktopWindows::Place(TMyWindowId window, const TMyRect& rcScreen, std::uint32_t clKey) {
    const TMyRootRect rect{rcScreen.Left, rcScreen.Top, rcScreen.Right - rcScreen.Left,
                           rcScreen.Bottom - rcScreen.Top};
    if (!FConnection.IsOpen() || window == 0 || rect.Width <= 0 || rect.Height <= 0) {
        return true;
    }
    TMyX11Display& x = FConnection.Native();
    x11::TErrorTrap trap(x.Get());
    const std::vector<Window> iconManagers = TMyX11DesktopOverlay::IsSupported(x)
                                                 ? IconManagerWindowsOver(x, window, rect)
                                                 : std::vector<Window>{};
    if (iconManagers.empty()) {
        FOverlay.reset();
        return PlaceBelowEveryWindow(x, window, rect);
    }
    // Over the topmost of them, which is the one seen.
    if (!FOverlay || FOverlay->Video() != window ||
        FOverlay->IconManager() != iconManagers.back()) {
        FOverlay.reset();
        SetOverrideRedirect(x, window, true);
        FOverlay = std::make_unique<TMyX11DesktopOverlay>(x, window, iconManagers.back(), clKey);
    }
    FOverlay->Show(rect);
    return true;
}

void TMyX11DesktopWindows::Hide(TMyWindowId window) {
    FOverlay.reset();
    HideDesktopWindow(FConnection, window);
}

void HideDesktopWindow(TMyX11Connection& connection, TMyWindowId window) {
    if (!connection.IsOpen() || window == 0) {
        return;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    XUnmapWindow(x.Get(), window);
    XFlush(x.Get());
}

} // namespace skivra
