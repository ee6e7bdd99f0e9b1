#pragma once

#include <cstdint>
#include <memory>

#include "platform/x11/myX11Connection.h"

namespace skivra {

class TMyX11DesktopOverlay;

// The desktop video window: a borderless top-level window that the window manager keeps
// below every other window, on every workspace, off the task bar and the pager
// (_NET_WM_WINDOW_TYPE_DESKTOP with the matching states). Its background is the overlay key
// colour, so it looks like the key-colour wallpaper until the first frame is drawn.
// A window manager that honours neither that type nor the below state (tiling managers) would
// stack it over every window: there the window keeps out of the manager's hands
// (override-redirect) and lies at the bottom of the stack, never raised and never focused.
// The sub-player creates it; the player, which renders into it, places it.

// Creates the window unmapped at (0, 0) and the screen's size; 0 on failure. The colour is
// 0x00BBGGRR.
TMyWindowId CreateDesktopWindow(TMyX11Connection& connection, std::uint32_t iKeyColour);

// The process of another program's desktop window: the icon manager that draws the desktop
// (pcmanfm, xfdesktop, caja, nemo), whose settings hold the wallpaper then. 0 when none
// runs, or its window names no process.
std::uint32_t FindIconManagerProcess(TMyX11Connection& connection);

// The player's side of the desktop video window: shows it over a monitor where it can be
// seen. On a bare desktop it lies below every window (see above). Where an icon manager's
// own desktop window covers the monitor (pcmanfm, xfdesktop, caja), the video lies over that
// window instead, cut to where it paints the key colour (TMyX11DesktopOverlay), so that the
// icons stay visible and take the clicks.
class TMyX11DesktopWindows final : public TMyDesktopWindows {
public:
    explicit TMyX11DesktopWindows(TMyX11Connection& connection);
    ~TMyX11DesktopWindows() override;

    // Returns once the window is shown (a window manager maps it some milliseconds after the
    // request), or after a quarter of a second when it is not. False when another program's
    // desktop window lies over it and the server cannot show the video through it.
    bool Place(TMyWindowId window, const TMyRect& rcScreen, std::uint32_t clKey) override;
    void Hide(TMyWindowId window) override;

private:
    TMyX11Connection& FConnection;
    std::unique_ptr<TMyX11DesktopOverlay> FOverlay;
};

void HideDesktopWindow(TMyX11Connection& connection, TMyWindowId window);

} // namespace skivra
