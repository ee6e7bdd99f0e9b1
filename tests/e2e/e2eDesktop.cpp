/*
 * Gives the tests their own Xlib view of the desktop: screenshots converted to 0x00RRGGBB, window
 * descriptions read from EWMH and ICCCM properties, the monitor layout, and the server's stacking
 * of the root's children. The helpers in the anonymous namespace read properties, walk the window
 * tree and translate boxes for TDesktop::Describe and Windows, while Channel, IsNear and IsMasked
 * back the free pixel comparisons that work on TShot values. The constructor installs a handler
 * that ignores every X error, so a query on a window that has just vanished returns its failure
 * status instead of ending the process. Every query goes through the single connection that
 * TDesktop holds.
 */
#include "e2e/e2eDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace skivra::e2e {

namespace {

// Deleter that lets unique_ptr release an XImage through XDestroyImage.
struct TImageFree {
    void operator()(XImage* p) const { XDestroyImage(p); }
};

// Deleter for memory that Xlib hands out; a null pointer, as left by calls that found nothing, is
// never passed to XFree.
struct TXFree {
    void operator()(void* p) const {
        if (p) {
            XFree(p);
        }
    }
};

// Windows vanish while we look at them; their errors are expected.
int IgnoreErrors(Display*, XErrorEvent*) {
    // Returning 0 lets Xlib carry on, and the failing call reports a failure status that the
    // helpers below check.
    return 0;
}

// Reads up to 1024 items of a format-32 property of the given type. Returns nullopt when the
// request fails or the property is missing, of another type, or not format 32; a missing property
// comes back with actual type None and fails the type check.
std::optional<std::vector<unsigned long>> LongProperty(Display* d, Window w, const char* pName,
                                                       Atom type) {
    Atom actual = None;
    int iFormat = 0;
    unsigned long iCount = 0;
    unsigned long iAfter = 0;
    unsigned char* pData = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, pName, False), 0, 1024, False, type, &actual,
                           &iFormat, &iCount, &iAfter, &pData) != Success) {
        return std::nullopt;
    }
    // Owns pData from here, so it is freed on every return path, including the type mismatch just
    // below.
    std::unique_ptr<unsigned char, TXFree> data(pData);
    if (actual != type || iFormat != 32) {
        return std::nullopt;
    }
    // Xlib returns format-32 data as an array of C long, so items are read as unsigned long and
    // not as 32-bit integers.
    const auto* pLongs = reinterpret_cast<const unsigned long*>(pData);
    return std::vector<unsigned long>(pLongs, pLongs + iCount);
}

// Reads an 8-bit text property of the given type. The length argument counts 4-byte units, so 4096
// allows up to 16384 bytes. Returns an empty string on failure, on a missing property, or on any
// format other than 8.
std::string TextProperty(Display* d, Window w, const char* pName, const char* pType) {
    Atom actual = None;
    int iFormat = 0;
    unsigned long iCount = 0;
    unsigned long iAfter = 0;
    unsigned char* pData = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, pName, False), 0, 4096, False,
                           XInternAtom(d, pType, False), &actual, &iFormat, &iCount, &iAfter,
                           &pData) != Success) {
        return {};
    }
    std::unique_ptr<unsigned char, TXFree> data(pData);
    if (!pData || iFormat != 8) {
        return {};
    }
    // The length comes from iCount, so embedded NULs, as in WM_CLASS, are kept for the caller to
    // split.
    return std::string(reinterpret_cast<const char*>(pData), iCount);
}

// Names of the atoms in an ATOM-typed property. A missing property gives an empty list, and atoms
// whose name lookup fails are skipped.
std::vector<std::string> AtomNames(Display* d, Window w, const char* pName) {
    std::vector<std::string> names;
    const auto atoms = LongProperty(d, w, pName, XA_ATOM);
    for (unsigned long atom : atoms.value_or(std::vector<unsigned long>{})) {
        std::unique_ptr<char, TXFree> pText(XGetAtomName(d, atom));
        if (pText) {
            names.emplace_back(pText.get());
        }
    }
    return names;
}

// The window's children in the server's stacking order, bottom first, as XQueryTree reports them;
// empty when the query fails.
std::vector<Window> Children(Display* d, Window w) {
    Window root = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int iCount = 0;
    if (!XQueryTree(d, w, &root, &parent, &pChildren, &iCount)) {
        return {};
    }
    std::unique_ptr<Window, TXFree> children(pChildren);
    return std::vector<Window>(pChildren, pChildren + iCount);
}

// None when the query fails, for example on a window that no longer exists; the root's parent is
// None as well.
Window Parent(Display* d, Window w) {
    Window root = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int iCount = 0;
    if (!XQueryTree(d, w, &root, &parent, &pChildren, &iCount)) {
        return None;
    }
    std::unique_ptr<Window, TXFree> children(pChildren);
    return parent;
}

// The window's area on the root; with bBorder, its X border too, which window managers
// such as fluxbox draw around their frames.
std::optional<TBox> BoxOf(Display* d, Window w, bool bBorder = false) {
    // XTranslateCoordinates of (0,0) gives the origin inside the border in root coordinates. With
    // bBorder, the box grows by the border on each side: a 400x300 window at (100,50) with border
    // 1 gives 402x302+99+49.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, w, &attributes)) {
        return std::nullopt;
    }
    int iX = 0;
    int iY = 0;
    Window child = None;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &iX, &iY, &child);
    const int iBorder = bBorder ? attributes.border_width : 0;
    return TBox{iX - iBorder, iY - iBorder, attributes.width + 2 * iBorder,
                attributes.height + 2 * iBorder};
}

// Scales the bits selected by mask to 0..255. A 5-bit mask such as 0xF800 maps 31 to 31*255/31 =
// 255, an 8-bit mask is only shifted down, and wider masks drop their low bits. A zero mask gives
// 0.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    const int iBits = std::popcount(mask);
    const unsigned long v = (pixel & mask) >> std::countr_zero(mask);
    return iBits >= 8 ? static_cast<std::uint32_t>(v >> (iBits - 8))
                      : static_cast<std::uint32_t>(v * 255 / ((1ul << iBits) - 1));
}

// Compares only the low three bytes (blue, green, red). Each channel may differ by up to
// iTolerance inclusive, and the top byte is ignored.
bool IsNear(std::uint32_t a, std::uint32_t b, int iTolerance) {
    for (int iShift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> iShift) & 0xFF);
        const int cb = static_cast<int>((b >> iShift) & 0xFF);
        if (std::abs(ca - cb) > iTolerance) {
            return false;
        }
    }
    return true;
}

// Linear scan; an empty mask list masks nothing.
bool IsMasked(int x, int y, const std::vector<TBox>& masks) {
    for (const TBox& mask : masks) {
        if (mask.Contains(x, y)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Geometry in X's WxH+X+Y form; a negative offset prints as "+-5".
std::string ToString(const TBox& box) {
    return std::to_string(box.Width) + "x" + std::to_string(box.Height) + "+" +
           std::to_string(box.X) + "+" + std::to_string(box.Y);
}

// Binary PPM: a P6 header, then three bytes per pixel taken from Pixels, row by row. Returns false
// only when the file cannot be opened, and Alpha is not written.
bool TShot::SavePpm(const std::string& sFile) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(sFile.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        return false;
    }
    std::fprintf(file.get(), "P6\n%d %d\n255\n", Width, Height);
    for (std::uint32_t pixel : Pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file.get());
    }
    return true;
}

// The loops are clipped to zero and to the sizes of both shots, so a box lying outside them counts
// 0. Whole 32-bit values are compared, and the bool test adds 0 or 1.
long CountDifferences(const TShot& a, const TShot& b, const TBox& box,
                      const std::vector<TBox>& masks) {
    long iDiffering = 0;
    for (int y = std::max(box.Y, 0); y < std::min({box.Y + box.Height, a.Height, b.Height}); ++y) {
        for (int x = std::max(box.X, 0); x < std::min({box.X + box.Width, a.Width, b.Width}); ++x) {
            iDiffering += !IsMasked(x, y, masks) && a.At(x, y) != b.At(x, y);
        }
    }
    return iDiffering;
}

// Samples start 2 pixels in and step 4 each way: a 400-pixel-wide box at X=0 gives x = 2, 6, …,
// 398, which is 100 columns. Black has a tolerance of 24, while the key colour and the reference
// have 8. Returns 0 when nothing is sampled, for example when the box is fully masked.
double VideoShare(const TShot& shot, const TShot& reference, const TBox& box,
                  const std::vector<TBox>& masks, std::uint32_t iKeyColour) {
    long iSamples = 0;
    long iVideo = 0;
    for (int y = std::max(box.Y, 0) + 2; y < std::min(box.Y + box.Height, shot.Height); y += 4) {
        for (int x = std::max(box.X, 0) + 2; x < std::min(box.X + box.Width, shot.Width); x += 4) {
            if (IsMasked(x, y, masks)) {
                continue;
            }
            const std::uint32_t pixel = shot.At(x, y);
            ++iSamples;
            iVideo += !IsNear(pixel, 0, 24) && !IsNear(pixel, iKeyColour, 8) &&
                      !IsNear(pixel, reference.At(x, y), 8);
        }
    }
    return iSamples ? static_cast<double>(iVideo) / static_cast<double>(iSamples) : 0.0;
}

// Uses the same 4-pixel sampling grid as VideoShare.
char DominantColour(const TShot& shot, const TBox& box, const std::vector<TBox>& masks) {
    double sums[3] = {0, 0, 0};
    long iSamples = 0;
    for (int y = std::max(box.Y, 0) + 2; y < std::min(box.Y + box.Height, shot.Height); y += 4) {
        for (int x = std::max(box.X, 0) + 2; x < std::min(box.X + box.Width, shot.Width); x += 4) {
            if (IsMasked(x, y, masks)) {
                continue;
            }
            const std::uint32_t pixel = shot.At(x, y);
            sums[0] += (pixel >> 16) & 0xFF;
            sums[1] += (pixel >> 8) & 0xFF;
            sums[2] += pixel & 0xFF;
            ++iSamples;
        }
    }
    if (iSamples == 0) {
        return '?';
    }
    // A channel wins when its sum exceeds 2.5 times the larger of the other two and its mean
    // exceeds 100. Mean (200,40,30) gives 'r', because 200 > 100 = 2.5*40. Mean (120,60,0) gives
    // '?', because 120 < 150.
    for (int i = 0; i < 3; ++i) {
        const double fOther = std::max(sums[(i + 1) % 3], sums[(i + 2) % 3]);
        if (sums[i] > 2.5 * fOther && sums[i] / static_cast<double>(iSamples) > 100) {
            return "rgb"[i];
        }
    }
    return '?';
}

// An empty sDisplay falls back to $DISPLAY. The ignoring error handler is process-wide and is
// installed only once a display opened.
TDesktop::TDesktop(const std::string& sDisplay) {
    const char* pEnv = std::getenv("DISPLAY");
    FsName = !sDisplay.empty() ? sDisplay : (pEnv ? pEnv : "");
    FDisplay = XOpenDisplay(FsName.c_str());
    if (FDisplay) {
        XSetErrorHandler(&IgnoreErrors);
    }
}

TDesktop::~TDesktop() {
    if (FDisplay) {
        XCloseDisplay(FDisplay);
    }
}

// The full size of the default screen, at the origin.
TBox TDesktop::Root() const {
    return {0, 0, DisplayWidth(FDisplay, DefaultScreen(FDisplay)),
            DisplayHeight(FDisplay, DefaultScreen(FDisplay))};
}

// Xinerama is tried first. RandR monitors, such as those that xrandr --setmonitor adds, are asked
// for only when fewer than two heads were found, and they replace the heads only when RandR
// reports more. With neither, the root counts as the single monitor.
std::vector<TBox> TDesktop::Monitors() const {
    std::vector<TBox> monitors;
    int iEvent = 0;
    int iError = 0;
    if (XineramaQueryExtension(FDisplay, &iEvent, &iError) && XineramaIsActive(FDisplay)) {
        int iCount = 0;
        std::unique_ptr<XineramaScreenInfo, TXFree> heads(XineramaQueryScreens(FDisplay, &iCount));
        for (int i = 0; heads && i < iCount; ++i) {
            const XineramaScreenInfo& h = heads.get()[i];
            monitors.push_back({h.x_org, h.y_org, h.width, h.height});
        }
    }
    if (monitors.size() < 2 && XRRQueryExtension(FDisplay, &iEvent, &iError)) {
        int iCount = 0;
        XRRMonitorInfo* pList =
            XRRGetMonitors(FDisplay, DefaultRootWindow(FDisplay), True, &iCount);
        if (pList && iCount > static_cast<int>(monitors.size())) {
            monitors.clear();
            for (int i = 0; i < iCount; ++i) {
                monitors.push_back({pList[i].x, pList[i].y, pList[i].width, pList[i].height});
            }
        }
        if (pList) {
            XRRFreeMonitors(pList);
        }
    }
    if (monitors.empty()) {
        monitors.push_back(Root());
    }
    return monitors;
}

TShot TDesktop::Shot() const {
    return Shot(DefaultRootWindow(FDisplay));
}

// XSync processes this connection's earlier requests and their errors before the window is read.
TShot TDesktop::Shot(unsigned long iWindow) const {
    XSync(FDisplay, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(FDisplay, iWindow, &attributes)) {
        return {};
    }
    TShot shot{attributes.width, attributes.height, {}, {}};
    // A window redirected off the screen keeps its contents in a pixmap of its own, which
    // the server hands out by name; the root and other windows are read as the screen shows
    // them.
    Drawable source = iWindow;
    Pixmap pixmap = None;
    if (iWindow != DefaultRootWindow(FDisplay)) {
        // Naming the pixmap fails for a window that is not redirected. The errors are ignored and
        // XGetGeometry confirms that the pixmap exists; otherwise the window itself stays the
        // source. The previous handler is restored afterwards.
        const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        pixmap = XCompositeNameWindowPixmap(FDisplay, iWindow);
        XSync(FDisplay, False);
        Window root = None;
        int iX = 0;
        int iY = 0;
        unsigned int iWidth = 0;
        unsigned int iHeight = 0;
        unsigned int iBorder = 0;
        unsigned int iDepth = 0;
        if (XGetGeometry(FDisplay, pixmap, &root, &iX, &iY, &iWidth, &iHeight, &iBorder, &iDepth)) {
            source = pixmap;
        }
        XSetErrorHandler(previous);
    }
    // Reads the window's full width and height from the source. The named pixmap is freed once
    // read, and a failed read yields an empty shot.
    std::unique_ptr<XImage, TImageFree> image(
        XGetImage(FDisplay, source, 0, 0, static_cast<unsigned>(shot.Width),
                  static_cast<unsigned>(shot.Height), AllPlanes, ZPixmap));
    if (pixmap != None) {
        XFreePixmap(FDisplay, pixmap);
    }
    if (!image) {
        return {};
    }
    const Visual* visual = attributes.visual;
    shot.Pixels.reserve(static_cast<std::size_t>(shot.Width) *
                        static_cast<std::size_t>(shot.Height));
    // The common case read straight from the rows: shots are taken many times a second
    // while a test waits.
    const bool bDirect = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < shot.Height; ++y) {
        const char* pRow = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
        for (int x = 0; x < shot.Width; ++x) {
            std::uint32_t iRaw = 0;
            if (bDirect) {
                std::memcpy(&iRaw, pRow + static_cast<std::ptrdiff_t>(x) * 4, 4);
            }
            const unsigned long pixel = bDirect ? iRaw : XGetPixel(image.get(), x, y);
            // Each channel is located through the visual's masks and packed as 0x00RRGGBB.
            shot.Pixels.push_back((Channel(pixel, visual->red_mask) << 16) |
                                  (Channel(pixel, visual->green_mask) << 8) |
                                  Channel(pixel, visual->blue_mask));
            // At depth 32, alpha is the bits that no colour mask uses: masks 0xFF0000, 0xFF00 and
            // 0xFF leave 0xFF000000. At other depths Alpha stays empty.
            if (attributes.depth == 32) {
                const unsigned long iAlphaMask =
                    0xFFFFFFFFul & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
                shot.Alpha.push_back(static_cast<std::uint8_t>(Channel(pixel, iAlphaMask)));
            }
        }
    }
    return shot;
}

// Pid is 0 without _NET_WM_PID. Returns nullopt only when the window's attributes cannot be read.
std::optional<TWindowFacts> TDesktop::Describe(unsigned long iWindow) const {
    Display* d = FDisplay;
    const auto pid = LongProperty(d, iWindow, "_NET_WM_PID", XA_CARDINAL);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, iWindow, &attributes)) {
        return std::nullopt;
    }
    TWindowFacts facts;
    facts.Id = iWindow;
    facts.Pid = pid && !pid->empty() ? static_cast<pid_t>((*pid)[0]) : 0;
    facts.Title = TextProperty(d, iWindow, "_NET_WM_NAME", "UTF8_STRING");
    const std::string sClass = TextProperty(d, iWindow, "WM_CLASS", "STRING");
    // WM_CLASS holds the instance, a NUL, the class and a NUL; the part after the first NUL is
    // kept, so "skivra\0Skivra\0" gives "Skivra". Without a NUL the whole string is kept.
    facts.Class = sClass.substr(sClass.find('\0') == std::string::npos ? 0 : sClass.find('\0') + 1);
    while (!facts.Class.empty() && facts.Class.back() == '\0') {
        facts.Class.pop_back();
    }
    facts.Types = AtomNames(d, iWindow, "_NET_WM_WINDOW_TYPE");
    facts.States = AtomNames(d, iWindow, "_NET_WM_STATE");
    facts.Viewable = attributes.map_state == IsViewable;
    facts.Box = BoxOf(d, iWindow).value_or(TBox{});
    // Frame is the box of the ancestor just below the root, with its border. A window that is
    // itself a child of the root is its own ancestor, so Frame is Box plus its border. Falls back
    // to Box when the lookup fails.
    facts.Frame = BoxOf(d, TopAncestor(iWindow), true).value_or(facts.Box);
    return facts;
}

// An explicit stack walks windows from depth 1 to 3 below the root; children of depth-3 windows
// are not visited. Only windows with a non-empty _NET_WM_PID are described.
std::vector<TWindowFacts> TDesktop::Windows() const {
    std::vector<TWindowFacts> windows;
    XSync(FDisplay, False);
    // Root, frames, clients and the clients' children: deep enough for any window manager.
    std::vector<std::pair<Window, int>> pending = {{DefaultRootWindow(FDisplay), 0}};
    while (!pending.empty()) {
        const auto [w, iDepth] = pending.back();
        pending.pop_back();
        if (iDepth > 0) {
            const auto pid = LongProperty(FDisplay, w, "_NET_WM_PID", XA_CARDINAL);
            if (pid && !pid->empty()) {
                if (auto facts = Describe(w)) {
                    windows.push_back(*facts);
                }
            }
        }
        if (iDepth < 3) {
            for (Window child : Children(FDisplay, w)) {
                pending.emplace_back(child, iDepth + 1);
            }
        }
    }
    return windows;
}

// Empty when no window manager sets the property.
std::vector<unsigned long> TDesktop::StackingOrder() const {
    return LongProperty(FDisplay, DefaultRootWindow(FDisplay), "_NET_CLIENT_LIST_STACKING",
                        XA_WINDOW)
        .value_or(std::vector<unsigned long>{});
}

std::vector<unsigned long> TDesktop::RootChildren() const {
    const std::vector<Window> children = Children(FDisplay, DefaultRootWindow(FDisplay));
    return std::vector<unsigned long>(children.begin(), children.end());
}

// Climbs until the parent is the root or the query fails. The root itself, whose parent is None,
// is returned unchanged.
unsigned long TDesktop::TopAncestor(unsigned long iWindow) const {
    Window top = iWindow;
    for (Window parent = Parent(FDisplay, top);
         parent != None && parent != DefaultRootWindow(FDisplay); parent = Parent(FDisplay, top)) {
        top = parent;
    }
    return top;
}

// True when the root's check property holds a window id other than None; the child window's own
// property is not read.
bool TDesktop::HasWindowManager() const {
    const auto check =
        LongProperty(FDisplay, DefaultRootWindow(FDisplay), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check && !check->empty() && (*check)[0] != None;
}

bool TDesktop::HasCompositor() const {
    // The selection is named after the screen number, for example _NET_WM_CM_S0 on screen 0.
    const std::string sSelection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(FDisplay));
    return XGetSelectionOwner(FDisplay, XInternAtom(FDisplay, sSelection.c_str(), False)) != None;
}

// True when the root's _XROOTPMAP_ID holds a pixmap id other than None.
bool TDesktop::HasRootPixmap() const {
    const auto pixmap =
        LongProperty(FDisplay, DefaultRootWindow(FDisplay), "_XROOTPMAP_ID", XA_PIXMAP);
    return pixmap && !pixmap->empty() && (*pixmap)[0] != None;
}

} // namespace skivra::e2e
