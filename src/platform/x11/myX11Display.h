#pragma once

#include <X11/Xlib.h>

#include "platform/x11/myX11Util.h"

#include <algorithm>
#include <vector>

namespace skivra {

// A part of this folder that follows events of the connection beyond the message texts and
// window ends that the connection reports itself (the desktop overlay watches the icon
// manager's paint and the stacking).
class TMyX11EventFilter {
public:
    virtual ~TMyX11EventFilter() = default;
    virtual void Filter(const XEvent& event) = 0;
    // Called once the events that were waiting are handled, so that a burst is answered once.
    virtual void Settle() = 0;
};

// An Xlib connection of our own. The message panels and the desktop window talk to the X
// server through it, beside (not through) the form framework's connection, so the same
// code serves the player and the sub-player and needs nothing from the framework.
class TMyX11Display {
public:
    // Connects to $DISPLAY; IsOpen() is false when there is no X server.
    TMyX11Display() : FDisplay(x11::OpenDisplay({})) {}
    TMyX11Display(const TMyX11Display&) = delete;
    TMyX11Display& operator=(const TMyX11Display&) = delete;

    bool IsOpen() const { return FDisplay != nullptr; }
    Display* Get() const { return FDisplay.get(); }
    Window Root() const { return DefaultRootWindow(FDisplay.get()); }
    Atom Intern(const char* pName) const { return XInternAtom(FDisplay.get(), pName, False); }

    void AddFilter(TMyX11EventFilter& filter) { FFilters.push_back(&filter); }
    void RemoveFilter(TMyX11EventFilter& filter) { std::erase(FFilters, &filter); }
    const std::vector<TMyX11EventFilter*>& Filters() const { return FFilters; }

private:
    x11::TDisplayPtr FDisplay;
    std::vector<TMyX11EventFilter*> FFilters;
};

} // namespace skivra
