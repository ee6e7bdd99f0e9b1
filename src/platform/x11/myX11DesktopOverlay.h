#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <cstdint>
#include <vector>

#include "platform/x11/myKeyColourMask.h"
#include "platform/x11/myX11Display.h"

namespace skivra {

// A rectangle of the root window.
struct TMyRootRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The desktop windows of other programs that cover the whole rectangle and hide what lies
// below them: icon managers (pcmanfm, xfdesktop, caja, nemo) that paint the wallpaper and
// the icons themselves into a window the size of the monitor. A 32-bit one under a
// compositing manager shows what lies below wherever it paints nothing, so it hides nothing.
// Bottom of the stack first.
std::vector<Window> IconManagerWindowsOver(TMyX11Display& x, Window video, const TMyRootRect& rect);

// The video window shown through an icon manager's desktop: the window lies directly above
// the icon manager's, out of the window manager's hands, takes no clicks (they reach the
// icons), and is cut to the area where the icon manager paints the overlay key colour, which
// is where its wallpaper shows once the takeover made the wallpaper that colour. The icons
// and their labels stay the icon manager's pixels; the video shows around them.
//
// The icon manager's window is redirected off the screen so that its pixels can be read
// while the video covers it; the cut follows its paint (a new icon, a selection, a moved
// label) from the damage it reports, once per burst of events, and the video window goes back
// above it whenever the window manager restacks it. Everything it asked of the server ends
// with it, and with the connection when the process dies. UI thread only.
class TMyX11DesktopOverlay final : public TMyX11EventFilter {
public:
    // Whether the server offers what the overlay needs: Composite, Damage, XFixes with input
    // shapes, and the Shape extension.
    static bool IsSupported(TMyX11Display& x);

    TMyX11DesktopOverlay(TMyX11Display& x, Window video, Window iconManager, std::uint32_t clKey);
    ~TMyX11DesktopOverlay() override;
    TMyX11DesktopOverlay(const TMyX11DesktopOverlay&) = delete;
    TMyX11DesktopOverlay& operator=(const TMyX11DesktopOverlay&) = delete;

    Window Video() const { return FVideo; }
    Window IconManager() const { return FIconManager; }

    // Cuts the video window to the key-colour area over the rectangle, then shows it there
    // above the icon manager's window: the icons are never covered, not even for a frame.
    void Show(const TMyRootRect& rect);

    // Reads the icon manager's pixels under the rectangle and cuts the video window to its
    // key colour there, which a burst of its damage reports leads to.
    void Recut();

    void Filter(const XEvent& event) override;
    void Settle() override;

private:
    void Attach(Window iconManager);
    void Detach();
    bool Capture();
    void CreateSharedImage(const XWindowAttributes& attributes);
    void KeepAboveIconManager();
    void ReleaseImage();

    TMyX11Display& FX;
    const Window FVideo;
    const std::uint32_t FclKey;
    Window FIconManager = None;
    Damage FDamage = None;
    TMyRootRect FRect;
    long FiRootMaskBefore = 0;
    Atom FClientListAtom = None;
    int FiDamageEvent = 0;
    bool FbShown = false;
    bool FbDirty = false;
    bool FbRestack = false;
    bool FbIconManagerGone = false;
    // The capture of the icon manager's pixels, kept between cuts: a new monitor-sized image
    // for each would cost more than the cut itself.
    XImage* FpImage = nullptr;
    XShmSegmentInfo FShm{};
    bool FbShm = false;
    TMyKeyColourMask FMask;
};

} // namespace skivra
