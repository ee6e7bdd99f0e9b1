#pragma once

// Small RAII helpers over Xlib, for the files of this folder only: the Xlib headers must
// not reach the rest of the program.

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skivra::x11 {

struct TDisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using TDisplayPtr = std::unique_ptr<Display, TDisplayCloser>;

// A connection of its own; null when there is no X server (no DISPLAY, server gone).
TDisplayPtr OpenDisplay(const std::string& sName);

// While it lives, X errors are recorded instead of ending the process; Failed() tells
// whether any request since the trap was set failed. Traps nest; UI thread only.
class TErrorTrap {
public:
    explicit TErrorTrap(Display* display);
    ~TErrorTrap();
    TErrorTrap(const TErrorTrap&) = delete;
    TErrorTrap& operator=(const TErrorTrap&) = delete;
    bool Failed();

private:
    Display* FDisplay;
    int FiErrorsBefore = 0;
    int (*FPrevious)(Display*, XErrorEvent*);
};

// A property of 32-bit items (Xlib hands them back as longs); nothing when it is missing,
// of another type or format, or the window is gone.
std::optional<std::vector<unsigned long>> GetLongProperty(Display* display, Window window,
                                                          const char* pszName, Atom type);
// A UTF8_STRING property as bytes.
std::optional<std::string> GetUtf8Property(Display* display, Window window, const char* pszName);
void SetLongProperty(Display* display, Window window, const char* pszName, Atom type,
                     const std::vector<unsigned long>& values);
void SetUtf8Property(Display* display, Window window, const char* pszName,
                     const std::string& sValue);
void DeleteProperty(Display* display, Window window, const char* pszName);

// The window's parent; nothing when the tree cannot be read (the window is gone).
std::optional<Window> ParentOf(Display* display, Window window);

// The window's ancestors from the window itself up to the child of the root (its frame,
// where a window manager put one around it), in that order; empty when the tree cannot be
// read, and for a root window. Window trees are shallow: a chain deeper than a thousand (a
// server that lies) ends there.
std::vector<Window> AncestorsBelowRoot(Display* display, Window window);

// Whether the window's _NET_WM_WINDOW_TYPE names the type (an atom name such as
// "_NET_WM_WINDOW_TYPE_DESKTOP").
bool HasWindowType(Display* display, Window window, const char* pszType);

// The window's top-level window (the root's child): its frame, where a window manager put one
// around it; None when the window is gone.
Window TopLevelOf(Display* display, Window window);

// The window's children, bottom of the stack first; empty when the tree cannot be read.
std::vector<Window> ChildrenOf(Display* display, Window window);

// Whether a compositing manager runs on the screen: it owns the _NET_WM_CM_S<n> selection.
bool IsComposited(Display* display, int iScreen);

} // namespace skivra::x11
