/*
 * Maps the program's two style bits to EWMH _NET_WM_STATE atoms and reads, adds and removes them
 * on windows. It also restores minimised windows and finds a window's managed top level.
 * StyleStates is the one table both directions use: a bit reads as set only when all its atoms are
 * present, and adding a bit adds all of them. A mapped window's change goes to the window manager
 * as a client message on the root. An unmapped window's property is edited directly, for the
 * manager to read at map time. Each entry point first checks the window exists under an error
 * trap.
 */
#include "platform/x11/myX11WindowStyle.h"

#include "platform/x11/myX11Util.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace skivra {

namespace {

// One row per style bit, with the state atoms that carry it; kSkipTaskbarStyle takes two.
struct TStyleStates {
    std::uint32_t iStyle;
    std::vector<const char*> states;
};

const std::vector<TStyleStates>& StyleStates() {
    static const std::vector<TStyleStates> table = {
        {kSkipTaskbarStyle, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}},
        {kAboveStyle, {"_NET_WM_STATE_ABOVE"}},
    };
    return table;
}

// Fills attributes so callers can read map_state. A null display or None counts as no window, and
// the trap turns BadWindow into false.
bool WindowExists(Display* display, Window window, XWindowAttributes& attributes) {
    if (!display || window == None) {
        return false;
    }
    x11::TErrorTrap trap(display);
    const Status ok = XGetWindowAttributes(display, window, &attributes);
    return !trap.Failed() && ok != 0;
}

std::vector<unsigned long> States(Display* display, Window window) {
    // A missing or unreadable property is an empty list, so every style then reads as unset.
    return x11::GetLongProperty(display, window, "_NET_WM_STATE", XA_ATOM)
        .value_or(std::vector<unsigned long>{});
}

bool HasState(const std::vector<unsigned long>& states, Atom atom) {
    return std::find(states.begin(), states.end(), atom) != states.end();
}

void SendToRoot(Display* display, Window window, const char* pszType,
                const std::vector<long>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, pszType, False);
    event.xclient.format = 32;
    // A client message holds five longs at most; items not given stay zero from the value
    // initialisation above.
    for (std::size_t i = 0; i < data.size() && i < 5; ++i) {
        event.xclient.data.l[i] = data[i];
    }
    // These masks on the root let the window manager, which redirects the root's substructure,
    // receive the request.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Adds or removes the states; a mapped window's states belong to the window manager.
void ChangeStates(Display* display, Window window, const std::vector<Atom>& atoms, bool bAdd) {
    XWindowAttributes attributes{};
    if (!WindowExists(display, window, attributes) || atoms.empty()) {
        return;
    }
    if (attributes.map_state != IsUnmapped) {
        constexpr long kSourceApplication = 1;
        // Each _NET_WM_STATE message carries up to two atoms, so atoms go in pairs, and an odd
        // last one pairs with 0. Action 1 adds and 0 removes. Example: both styles give three
        // atoms and two messages.
        for (std::size_t i = 0; i < atoms.size(); i += 2) {
            const long second = i + 1 < atoms.size() ? static_cast<long>(atoms[i + 1]) : 0;
            SendToRoot(display, window, "_NET_WM_STATE",
                       {bAdd ? 1L : 0L, static_cast<long>(atoms[i]), second, kSourceApplication});
        }
    } else {
        // An atom already present is not added twice, and removal erases every copy of it.
        std::vector<unsigned long> states = States(display, window);
        for (const Atom atom : atoms) {
            const bool bHas = HasState(states, atom);
            if (bAdd && !bHas) {
                states.push_back(atom);
            } else if (!bAdd && bHas) {
                states.erase(std::remove(states.begin(), states.end(), atom), states.end());
            }
        }
        // The whole list is written back, replacing the property even when nothing changed.
        x11::SetLongProperty(display, window, "_NET_WM_STATE", XA_ATOM, states);
    }
    XFlush(display);
}

std::vector<Atom> AtomsOf(Display* display, std::uint32_t iStyles) {
    std::vector<Atom> atoms;
    for (const TStyleStates& entry : StyleStates()) {
        if ((iStyles & entry.iStyle) == entry.iStyle) {
            for (const char* pszState : entry.states) {
                atoms.push_back(XInternAtom(display, pszState, False));
            }
        }
    }
    return atoms;
}

} // namespace

std::uint32_t GetWindowStyles(void* pDisplay, TMyWindowId window) {
    auto* display = static_cast<Display*>(pDisplay);
    XWindowAttributes attributes{};
    if (!WindowExists(display, window, attributes)) {
        return 0;
    }
    const std::vector<unsigned long> states = States(display, window);
    std::uint32_t iStyles = 0;
    for (const TStyleStates& entry : StyleStates()) {
        // Every atom of a row must be present. A window with _NET_WM_STATE_SKIP_TASKBAR but not
        // _NET_WM_STATE_SKIP_PAGER does not read as kSkipTaskbarStyle.
        const bool bAll = std::all_of(entry.states.begin(), entry.states.end(), [&](const char* p) {
            return HasState(states, XInternAtom(display, p, False));
        });
        if (bAll) {
            iStyles |= entry.iStyle;
        }
    }
    return iStyles;
}

bool AddWindowStyles(void* pDisplay, TMyWindowId window, std::uint32_t iStyles) {
    auto* display = static_cast<Display*>(pDisplay);
    XWindowAttributes attributes{};
    if (!WindowExists(display, window, attributes)) {
        return false;
    }
    ChangeStates(display, window, AtomsOf(display, iStyles), true);
    return true;
}

bool RemoveWindowStyles(void* pDisplay, TMyWindowId window, std::uint32_t iStyles) {
    auto* display = static_cast<Display*>(pDisplay);
    // Only fully present styles are removed. In the example above nothing is sent, and the lone
    // skip-taskbar atom stays.
    const std::uint32_t iPresent = GetWindowStyles(pDisplay, window) & iStyles;
    if (iPresent == 0) {
        return false;
    }
    ChangeStates(display, window, AtomsOf(display, iPresent), false);
    return true;
}

bool RestoreMinimized(void* pDisplay, TMyWindowId window) {
    auto* display = static_cast<Display*>(pDisplay);
    XWindowAttributes attributes{};
    if (!WindowExists(display, window, attributes)) {
        return false;
    }
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const auto state = x11::GetLongProperty(display, window, "WM_STATE", wmState);
    // Either the ICCCM WM_STATE item 0 being IconicState or the EWMH hidden state counts as
    // minimised.
    const bool bIconic =
        (state && !state->empty() && (*state)[0] == IconicState) ||
        HasState(States(display, window), XInternAtom(display, "_NET_WM_STATE_HIDDEN", False));
    if (!bIconic) {
        return false;
    }
    constexpr long kSourceApplication = 1;
    // Both requests go out: the activation request for the window manager, and the map-and-raise
    // request that also brings the window back where no manager acts on that message.
    SendToRoot(display, window, "_NET_ACTIVE_WINDOW", {kSourceApplication, CurrentTime, 0});
    XMapRaised(display, window);
    XFlush(display);
    return true;
}

TMyWindowId GetTopLevelWindowOf(void* pDisplay, TMyWindowId window) {
    auto* display = static_cast<Display*>(pDisplay);
    XWindowAttributes attributes{};
    if (!WindowExists(display, window, attributes)) {
        return window;
    }
    const std::vector<Window> ancestors = x11::AncestorsBelowRoot(display, window);
    if (ancestors.empty()) {
        // The list is empty only for a root or when the tree cannot be read.
        return window;
    }
    // The outermost window the window manager marks as its client, else the root's child.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    // The walk starts at the root's child, so the outermost ancestor carrying WM_STATE wins. For
    // chain {C, F} with WM_STATE only on C, F is checked first, lacks it, and C is returned.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (x11::GetLongProperty(display, *it, "WM_STATE", wmState)) {
            return *it;
        }
    }
    // When no ancestor carries WM_STATE, as under no window manager, the root's child is returned.
    return ancestors.back();
}

} // namespace skivra
