/*
 * Implements the Xlib helpers: an error trap that swaps in a counting error handler, property
 * readers and writers, and walks over the window tree. Each read wraps its request in a
 * TErrorTrap. Any error, wrong type or wrong format comes back as nothing, so a vanished window
 * gives an empty result instead of ending the process. Tree queries go through QueryTree, which
 * copies the children out of Xlib's buffer and frees it; ParentOf, AncestorsBelowRoot, TopLevelOf
 * and ChildrenOf build on it. Traps share one process-wide error count.
 */
#include "platform/x11/myX11Util.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace skivra::x11 {

namespace {

// Errors counted since the process started; each trap compares against the count it began
// with, so a trap inside another (a property read inside a larger operation) leaves the outer
// trap's answer intact.
int g_iErrorCount = 0;

// Installed while a trap lives. It counts the error and swallows it, so Xlib's default handler,
// which exits, never runs.
int CountError(Display*, XErrorEvent*) {
    ++g_iErrorCount;
    return 0;
}

// Frees the buffer XGetWindowProperty hands back with XFree on every return path.
struct TXFree {
    void operator()(unsigned char* p) const { XFree(p); }
};

// A window's place in the tree: its parent and its children, bottom of the stack first;
// nothing when the window is gone.
struct TTree {
    Window Parent = None;
    std::vector<Window> Children;
};

std::optional<TTree> QueryTree(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int iCount = 0;
    TErrorTrap trap(display);
    const Status ok = XQueryTree(display, window, &root, &parent, &pChildren, &iCount);
    std::optional<TTree> tree;
    // Both the status and the trap must pass: a window destroyed before the request raises
    // BadWindow, which the trap records.
    if (ok && !trap.Failed()) {
        tree = TTree{parent, pChildren ? std::vector<Window>(pChildren, pChildren + iCount)
                                       : std::vector<Window>{}};
    }
    // Xlib's children array is freed whenever it was handed back, even when the query then counts
    // as failed.
    if (pChildren) {
        XFree(pChildren);
    }
    return tree;
}

} // namespace

TDisplayPtr OpenDisplay(const std::string& sName) {
    // An empty name passes null, so Xlib takes the display from the DISPLAY environment variable.
    return TDisplayPtr(XOpenDisplay(sName.empty() ? nullptr : sName.c_str()));
}

TErrorTrap::TErrorTrap(Display* display) : FDisplay(display) {
    // Syncing first delivers errors from earlier requests to the previous handler, so they are not
    // counted against this trap.
    XSync(FDisplay, False);
    FiErrorsBefore = g_iErrorCount;
    FPrevious = XSetErrorHandler(CountError);
}

TErrorTrap::~TErrorTrap() {
    // Syncing before the handler is restored makes errors of requests made inside the trap still
    // reach the counting handler. Each trap restores the handler it found, so nested traps must
    // end in reverse order, as scoped objects do.
    XSync(FDisplay, False);
    XSetErrorHandler(FPrevious);
}

bool TErrorTrap::Failed() {
    // The sync waits for the server, so every error of the requests sent so far has been counted.
    // Errors met inside nested traps count for the outer trap too.
    XSync(FDisplay, False);
    return g_iErrorCount != FiErrorsBefore;
}

std::optional<std::vector<unsigned long>> GetLongProperty(Display* display, Window window,
                                                          const char* pszName, Atom type) {
    Atom actualType = None;
    int iFormat = 0;
    unsigned long iItems = 0;
    unsigned long iBytesAfter = 0;
    unsigned char* pData = nullptr;
    TErrorTrap trap(display);
    // 1024 items are far more than any property read here holds (the work areas of every
    // virtual desktop, four each).
    const int iStatus =
        XGetWindowProperty(display, window, XInternAtom(display, pszName, False), 0, 1024, False,
                           type, &actualType, &iFormat, &iItems, &iBytesAfter, &pData);
    std::unique_ptr<unsigned char, TXFree> data(pData);
    // A property of another type or format is refused rather than reinterpreted. For example, an
    // 8-bit string is never read as longs.
    if (trap.Failed() || iStatus != Success || !data || actualType != type || iFormat != 32) {
        return std::nullopt;
    }
    // For format 32, Xlib delivers each item as a C long, whatever the width of long, so the
    // buffer really is an array of unsigned long.
    const auto* pItems = reinterpret_cast<const unsigned long*>(data.get());
    return std::vector<unsigned long>(pItems, pItems + iItems);
}

std::optional<std::string> GetUtf8Property(Display* display, Window window, const char* pszName) {
    Atom actualType = None;
    int iFormat = 0;
    unsigned long iItems = 0;
    unsigned long iBytesAfter = 0;
    unsigned char* pData = nullptr;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    TErrorTrap trap(display);
    const int iStatus =
        XGetWindowProperty(display, window, XInternAtom(display, pszName, False), 0, 65536, False,
                           utf8, &actualType, &iFormat, &iItems, &iBytesAfter, &pData);
    std::unique_ptr<unsigned char, TXFree> data(pData);
    if (trap.Failed() || iStatus != Success || !data || actualType != utf8 || iFormat != 8) {
        return std::nullopt;
    }
    // For format 8, iItems counts bytes, so it is the string's length.
    return std::string(reinterpret_cast<const char*>(data.get()), iItems);
}

void SetLongProperty(Display* display, Window window, const char* pszName, Atom type,
                     const std::vector<unsigned long>& values) {
    // Xlib takes format-32 data as an array of longs, which the vector already is. No trap is set
    // here: callers that need errors caught set their own.
    XChangeProperty(display, window, XInternAtom(display, pszName, False), type, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

void SetUtf8Property(Display* display, Window window, const char* pszName,
                     const std::string& sValue) {
    XChangeProperty(display, window, XInternAtom(display, pszName, False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(sValue.data()),
                    static_cast<int>(sValue.size()));
}

void DeleteProperty(Display* display, Window window, const char* pszName) {
    XDeleteProperty(display, window, XInternAtom(display, pszName, False));
}

std::optional<Window> ParentOf(Display* display, Window window) {
    const std::optional<TTree> tree = QueryTree(display, window);
    return tree ? std::optional<Window>(tree->Parent) : std::nullopt;
}

std::vector<Window> AncestorsBelowRoot(Display* display, Window window) {
    std::vector<Window> ancestors;
    // Climbs one parent at a time; the cap of 1000 ends a chain that never reaches a root.
    for (Window current = window; current != None && ancestors.size() < 1000;) {
        const std::optional<Window> parent = ParentOf(display, current);
        if (!parent) {
            // A failed query anywhere in the chain discards the partial list.
            return {};
        }
        // Only a root has parent None. It is never added, so for a root the result is empty.
        // Example: client C in frame F under root R gives {C, F}.
        if (*parent == None) {
            break; // current is a root window
        }
        ancestors.push_back(current);
        current = *parent;
    }
    return ancestors;
}

bool HasWindowType(Display* display, Window window, const char* pszType) {
    const std::optional<std::vector<unsigned long>> types =
        GetLongProperty(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return types && std::find(types->begin(), types->end(), XInternAtom(display, pszType, False)) !=
                        types->end();
}

Window TopLevelOf(Display* display, Window window) {
    const std::vector<Window> ancestors = AncestorsBelowRoot(display, window);
    // The last ancestor is the root's child, F in the example above.
    return ancestors.empty() ? None : ancestors.back();
}

std::vector<Window> ChildrenOf(Display* display, Window window) {
    std::optional<TTree> tree = QueryTree(display, window);
    return tree ? std::move(tree->Children) : std::vector<Window>{};
}

bool IsComposited(Display* display, int iScreen) {
    const std::string sSelection = "_NET_WM_CM_S" + std::to_string(iScreen);
    // Interning with False creates the atom when it is missing; an owner of None means no
    // compositing manager. Screen 0 reads _NET_WM_CM_S0.
    return XGetSelectionOwner(display, XInternAtom(display, sSelection.c_str(), False)) != None;
}

} // namespace skivra::x11
