#pragma once

#include "core/desktop/myKeyState.h"
#include "core/desktop/myRect.h"

#include <cstdint>
#include <memory>

namespace skivra {

// The seam between the program and the window system it runs on. The program asks for
// one implementation at start (the X11 one today) and hands its parts to whoever needs
// them; nothing above this seam includes a window system's header. The monitor layout
// comes through its own seam, TMyMonitorSource.

// A window of the window system as the program passes it around (an X window id on X11;
// messages between the processes carry it as a decimal number). 0 is "no window".
using TMyWindowId = std::uint64_t;

// The sub-player's desktop video window, as the player shows it over a monitor.
class TMyDesktopWindows {
public:
    virtual ~TMyDesktopWindows() = default;
    // Shows the window over the rectangle (in the window system's own coordinates), below
    // every other window, and returns once it is shown or the window system gave up. Where
    // another program's desktop window (an icon manager that paints the wallpaper and the
    // icons itself) covers the rectangle, the video shows wherever that window paints the
    // overlay key colour clKey (0x00BBGGRR). False when it lies over the video and the window
    // system cannot show the video through it, so that nothing of it can be seen.
    virtual bool Place(TMyWindowId window, const TMyRect& rcScreen, std::uint32_t clKey) = 0;
    virtual void Hide(TMyWindowId window) = 0;
};

// Where the desktop video window comes from. On X11 the sub-player owns it, so that the
// window outlives a player that is killed; on Wayland a surface cannot pass between
// processes, and the process that decodes owns it.
class TMyVideoWindowSource {
public:
    virtual ~TMyVideoWindowSource() = default;
    // Whether a video window can be had now (the sub-player is started when the known one
    // is gone).
    virtual bool Ready() = 0;
    // The video window for the monitor of the rectangle (in the window system's own
    // coordinates); 0 when there is none.
    virtual TMyWindowId Window(const TMyRect& rcScreen) = 0;
};

// What the main window asks of its own top-level window.
class TMyTopLevelWindows {
public:
    virtual ~TMyTopLevelWindows() = default;
    // Keeps the window off the task bar and the pager (the program lives in the
    // notification area then), or puts it back.
    virtual void SetSkipTaskbar(TMyWindowId window, bool bSkip) = 0;
};

class TMyWindowSystem {
public:
    virtual ~TMyWindowSystem() = default;
    // Which keys and buttons are held, for the commands that Shift and Ctrl change.
    virtual std::shared_ptr<TMyKeyStateSource> KeyState() = 0;
    virtual TMyDesktopWindows& DesktopWindows() = 0;
    virtual TMyTopLevelWindows& TopLevelWindows() = 0;
};

} // namespace skivra
