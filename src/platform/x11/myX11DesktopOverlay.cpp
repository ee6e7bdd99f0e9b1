#include "platform/x11/myX11DesktopOverlay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace skivra {

namespace {

// How far each channel of a pixel may lie from the key colour and still be wallpaper: the
// icon manager paints the key colour itself, exactly or after a colour conversion that moves
// a channel by a step; an anti-aliased label edge lies much further off.
constexpr int kKeyTolerance = 2;

// The alpha bits of a 32-bit image: those that are no colour channel's.
std::uint32_t AlphaMaskOf(const XImage& image) {
    if (image.depth != 32) {
        return 0;
    }
    return ~static_cast<std::uint32_t>(image.red_mask | image.green_mask | image.blue_mask);
}

} // namespace

std::vector<Window> IconManagerWindowsOver(TMyX11Display& x, Window video,
                                           const TMyRootRect& rect) {
    const std::optional<std::vector<unsigned long>> clients =
        x11::GetLongProperty(x.Get(), x.Root(), "_NET_CLIENT_LIST", XA_WINDOW);
    if (!clients) {
        return {};
    }
    const bool bComposited = x11::IsComposited(x.Get(), DefaultScreen(x.Get()));
    std::vector<std::pair<std::ptrdiff_t, Window>> found;
    const std::vector<Window> stacking = x11::ChildrenOf(x.Get(), x.Root());
    for (const unsigned long client : *clients) {
        XWindowAttributes attributes{};
        if (client == video ||
            !x11::HasWindowType(x.Get(), client, "_NET_WM_WINDOW_TYPE_DESKTOP") ||
            !XGetWindowAttributes(x.Get(), client, &attributes) ||
            attributes.map_state != IsViewable || (attributes.depth == 32 && bComposited)) {
            continue;
        }
        int iX = 0;
        int iY = 0;
        Window child = None;
        XTranslateCoordinates(x.Get(), client, x.Root(), 0, 0, &iX, &iY, &child);
        if (iX > rect.Left || iY > rect.Top || iX + attributes.width < rect.Left + rect.Width ||
            iY + attributes.height < rect.Top + rect.Height) {
            continue;
        }
        const auto level =
            std::find(stacking.begin(), stacking.end(), x11::TopLevelOf(x.Get(), client));
        found.emplace_back(level - stacking.begin(), client);
    }
    std::sort(found.begin(), found.end());
    std::vector<Window> windows;
    for (const auto& [iLevel, window] : found) {
        windows.push_back(window);
    }
    return windows;
}

bool TMyX11DesktopOverlay::IsSupported(TMyX11Display& x) {
    int iEvent = 0;
    int iError = 0;
    int iMajor = 0;
    int iMinor = 0;
    if (!XCompositeQueryExtension(x.Get(), &iEvent, &iError) ||
        !XDamageQueryExtension(x.Get(), &iEvent, &iError) ||
        !XShapeQueryExtension(x.Get(), &iEvent, &iError) ||
        !XFixesQueryExtension(x.Get(), &iEvent, &iError)) {
        return false;
    }
    // Naming a window's pixmap came with Composite 0.2, input shapes with XFixes 2.
    XCompositeQueryVersion(x.Get(), &iMajor, &iMinor);
    if (iMajor == 0 && iMinor < 2) {
        return false;
    }
    iMajor = 2;
    iMinor = 0;
    XFixesQueryVersion(x.Get(), &iMajor, &iMinor);
    return iMajor >= 2;
}

TMyX11DesktopOverlay::TMyX11DesktopOverlay(TMyX11Display& x, Window video, Window iconManager,
                                           std::uint32_t clKey)
    : FX(x), FVideo(video), FclKey(clKey) {
    x11::TErrorTrap trap(FX.Get());
    int iError = 0;
    XDamageQueryExtension(FX.Get(), &FiDamageEvent, &iError);
    XWindowAttributes root{};
    XGetWindowAttributes(FX.Get(), FX.Root(), &root);
    FiRootMaskBefore = root.your_event_mask;
    // The stacking of the root's children, and the window manager's list of its clients
    // (an icon manager started again is found there).
    XSelectInput(FX.Get(), FX.Root(),
                 FiRootMaskBefore | SubstructureNotifyMask | PropertyChangeMask);
    FClientListAtom = FX.Intern("_NET_CLIENT_LIST");
    // Clicks go through the video to the icons below.
    const XserverRegion empty = XFixesCreateRegion(FX.Get(), nullptr, 0);
    XFixesSetWindowShapeRegion(FX.Get(), FVideo, ShapeInput, 0, 0, empty);
    XFixesDestroyRegion(FX.Get(), empty);
    Attach(iconManager);
    FX.AddFilter(*this);
}

TMyX11DesktopOverlay::~TMyX11DesktopOverlay() {
    FX.RemoveFilter(*this);
    x11::TErrorTrap trap(FX.Get());
    Detach();
    ReleaseImage();
    XSelectInput(FX.Get(), FX.Root(), FiRootMaskBefore);
    // The whole window, clicks included, for a placement that needs no cut.
    XShapeCombineMask(FX.Get(), FVideo, ShapeBounding, 0, 0, None, ShapeSet);
    XFixesSetWindowShapeRegion(FX.Get(), FVideo, ShapeInput, 0, 0, None);
    XFlush(FX.Get());
}

void TMyX11DesktopOverlay::Attach(Window iconManager) {
    FIconManager = iconManager;
    FbIconManagerGone = false;
    // Redirected, the window's pixels stay readable while the video lies over them; the
    // server still draws it to the screen itself where no compositing manager does.
    XCompositeRedirectWindow(FX.Get(), FIconManager, CompositeRedirectAutomatic);
    FDamage = XDamageCreate(FX.Get(), FIconManager, XDamageReportNonEmpty);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(FX.Get(), FIconManager, &attributes)) {
        XSelectInput(FX.Get(), FIconManager, attributes.your_event_mask | StructureNotifyMask);
    }
    FbDirty = true;
    FbRestack = true;
}

void TMyX11DesktopOverlay::Detach() {
    if (FIconManager == None) {
        return;
    }
    XDamageDestroy(FX.Get(), FDamage);
    XCompositeUnredirectWindow(FX.Get(), FIconManager, CompositeRedirectAutomatic);
    XSelectInput(FX.Get(), FIconManager, NoEventMask);
    FDamage = None;
    FIconManager = None;
}

void TMyX11DesktopOverlay::Show(const TMyRootRect& rect) {
    x11::TErrorTrap trap(FX.Get());
    FRect = rect;
    XMoveResizeWindow(FX.Get(), FVideo, rect.Left, rect.Top, static_cast<unsigned>(rect.Width),
                      static_cast<unsigned>(rect.Height));
    Recut();
    KeepAboveIconManager();
    XMapWindow(FX.Get(), FVideo);
    XSync(FX.Get(), False);
    FbShown = true;
}

void TMyX11DesktopOverlay::Filter(const XEvent& event) {
    if (event.type == FiDamageEvent + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (damage.damage == FDamage) {
            XDamageSubtract(FX.Get(), FDamage, None, None);
            FbDirty = true;
        }
        return;
    }
    switch (event.type) {
    case ConfigureNotify:
    case MapNotify:
    case ReparentNotify:
        // Something of the root's was restacked, shown or framed: the window manager may
        // have put the icon manager's window over ours.
        FbRestack = true;
        if (event.xany.window == FIconManager) {
            FbDirty = true;
        }
        break;
    case PropertyNotify:
        FbRestack = FbRestack || (event.xproperty.window == FX.Root() &&
                                  event.xproperty.atom == FClientListAtom);
        break;
    case UnmapNotify:
    case DestroyNotify:
        if (event.xany.window == FIconManager) {
            FbIconManagerGone = true;
        }
        break;
    default:
        break;
    }
}

void TMyX11DesktopOverlay::Settle() {
    if (!FbShown) {
        return;
    }
    x11::TErrorTrap trap(FX.Get());
    if (FbIconManagerGone) {
        // Until an icon manager shows again the video shows whole, the root's picture below
        // it being the key colour too.
        Detach();
        XShapeCombineMask(FX.Get(), FVideo, ShapeBounding, 0, 0, None, ShapeSet);
        FbDirty = false;
    }
    if (FIconManager == None && (FbIconManagerGone || FbRestack)) {
        // A restarted icon manager comes back with a new window, shown some time later.
        const std::vector<Window> windows = IconManagerWindowsOver(FX, FVideo, FRect);
        if (!windows.empty()) {
            Attach(windows.back());
        }
    }
    if (FbDirty) {
        Recut();
    }
    if (FbRestack) {
        KeepAboveIconManager();
    }
    XFlush(FX.Get());
}

void TMyX11DesktopOverlay::KeepAboveIconManager() {
    FbRestack = false;
    if (FIconManager == None) {
        return;
    }
    const Window frame = x11::TopLevelOf(FX.Get(), FIconManager);
    const std::vector<Window> stacking = x11::ChildrenOf(FX.Get(), FX.Root());
    const auto theirs = std::find(stacking.begin(), stacking.end(), frame);
    if (theirs == stacking.end() || (theirs + 1 != stacking.end() && *(theirs + 1) == FVideo)) {
        return;
    }
    XWindowChanges changes{};
    changes.sibling = frame;
    changes.stack_mode = Above;
    XConfigureWindow(FX.Get(), FVideo, CWSibling | CWStackMode, &changes);
}

void TMyX11DesktopOverlay::Recut() {
    FbDirty = false;
    if (FIconManager == None || FRect.Width <= 0 || FRect.Height <= 0) {
        return;
    }
    if (!Capture()) {
        // Nothing readable (the window went away meanwhile): no video over the icons.
        FMask.Compute({}, FclKey, kKeyTolerance);
    } else {
        const TMyPixelRows picture{reinterpret_cast<const std::uint8_t*>(FpImage->data),
                                   FpImage->width,
                                   FpImage->height,
                                   FpImage->bytes_per_line,
                                   {FpImage->bits_per_pixel, FpImage->byte_order == MSBFirst,
                                    static_cast<std::uint32_t>(FpImage->red_mask),
                                    static_cast<std::uint32_t>(FpImage->green_mask),
                                    static_cast<std::uint32_t>(FpImage->blue_mask),
                                    AlphaMaskOf(*FpImage)}};
        FMask.Compute(picture, FclKey, kKeyTolerance);
    }
    const Pixmap bitmap =
        XCreateBitmapFromData(FX.Get(), FVideo, reinterpret_cast<const char*>(FMask.Bits().data()),
                              static_cast<unsigned>(std::max(FMask.Width(), 1)),
                              static_cast<unsigned>(std::max(FMask.Height(), 1)));
    XShapeCombineMask(FX.Get(), FVideo, ShapeBounding, 0, 0, bitmap, ShapeSet);
    XFreePixmap(FX.Get(), bitmap);
}

// Reads the icon manager's pixels under the video's rectangle into FpImage.
bool TMyX11DesktopOverlay::Capture() {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(FX.Get(), FIconManager, &attributes)) {
        return false;
    }
    int iX = 0;
    int iY = 0;
    Window child = None;
    XTranslateCoordinates(FX.Get(), FIconManager, FX.Root(), 0, 0, &iX, &iY, &child);
    const int iLeft = FRect.Left - iX;
    const int iTop = FRect.Top - iY;
    if (iLeft < 0 || iTop < 0 || iLeft + FRect.Width > attributes.width ||
        iTop + FRect.Height > attributes.height) {
        return false;
    }
    if (FpImage && (FpImage->width != FRect.Width || FpImage->height != FRect.Height ||
                    FpImage->depth != attributes.depth)) {
        ReleaseImage();
    }
    x11::TErrorTrap trap(FX.Get());
    const Pixmap pixmap = XCompositeNameWindowPixmap(FX.Get(), FIconManager);
    XSync(FX.Get(), False);
    if (trap.Failed()) {
        return false;
    }
    if (!FpImage && XShmQueryExtension(FX.Get())) {
        CreateSharedImage(attributes);
    }
    bool bRead = false;
    if (FbShm) {
        bRead = XShmGetImage(FX.Get(), pixmap, FpImage, iLeft, iTop, AllPlanes);
    } else {
        // A server on another machine shares no memory with us: the pixels come by the wire.
        ReleaseImage();
        FpImage = XGetImage(FX.Get(), pixmap, iLeft, iTop, static_cast<unsigned>(FRect.Width),
                            static_cast<unsigned>(FRect.Height), AllPlanes, ZPixmap);
        bRead = FpImage != nullptr;
    }
    if (FpImage && FpImage->red_mask == 0) {
        // An image made for shared memory leaves its channels to the visual.
        FpImage->red_mask = attributes.visual->red_mask;
        FpImage->green_mask = attributes.visual->green_mask;
        FpImage->blue_mask = attributes.visual->blue_mask;
    }
    XFreePixmap(FX.Get(), pixmap);
    XSync(FX.Get(), False);
    return bRead && !trap.Failed();
}

// An image whose pixels the server writes straight into a memory segment we share with it.
void TMyX11DesktopOverlay::CreateSharedImage(const XWindowAttributes& attributes) {
    x11::TErrorTrap trap(FX.Get());
    FpImage = XShmCreateImage(FX.Get(), attributes.visual, static_cast<unsigned>(attributes.depth),
                              ZPixmap, nullptr, &FShm, static_cast<unsigned>(FRect.Width),
                              static_cast<unsigned>(FRect.Height));
    if (!FpImage) {
        return;
    }
    FShm.shmid = shmget(IPC_PRIVATE,
                        static_cast<std::size_t>(FpImage->bytes_per_line) *
                            static_cast<std::size_t>(FpImage->height),
                        IPC_CREAT | 0600);
    void* pMemory = FShm.shmid >= 0 ? shmat(FShm.shmid, nullptr, 0) : nullptr;
    FShm.shmaddr = pMemory != reinterpret_cast<void*>(-1) ? static_cast<char*>(pMemory) : nullptr;
    FShm.readOnly = False;
    FpImage->data = FShm.shmaddr;
    FbShm = FShm.shmaddr && XShmAttach(FX.Get(), &FShm);
    XSync(FX.Get(), False);
    if (FShm.shmid >= 0) {
        // Gone once both sides have let go of it, whatever way the process ends.
        shmctl(FShm.shmid, IPC_RMID, nullptr);
    }
    FbShm = FbShm && !trap.Failed();
    if (!FbShm) {
        ReleaseImage();
    }
}

void TMyX11DesktopOverlay::ReleaseImage() {
    if (!FpImage) {
        return;
    }
    if (FbShm) {
        XShmDetach(FX.Get(), &FShm);
        XSync(FX.Get(), False);
    }
    if (FShm.shmaddr) {
        shmdt(FShm.shmaddr);
        // The image's pixels were the segment's, not the heap's.
        FpImage->data = nullptr;
    }
    XDestroyImage(FpImage);
    FpImage = nullptr;
    FShm = {};
    FbShm = false;
}

} // namespace skivra
