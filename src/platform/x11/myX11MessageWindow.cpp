/*
 * Carries short text messages between programs through a property on a small InputOnly window that
 * its class hint marks as a panel. A sender finds the panel in one of three ways: the given window
 * itself, a search below that window, or the owner of a selection named after the receiver's
 * class. The sender appends NUL-terminated UTF-8 to the panel's property, and because the panel
 * selects PropertyChangeMask, its creator is told. The receiver reads and deletes the property and
 * splits it at the NULs. Lookups, sends and reads run under an error trap, so a window that has
 * vanished yields failure.
 */
#include "platform/x11/myX11MessageWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <memory>

#include "core/text/myUnicode.h"
#include "platform/x11/myX11Display.h"

namespace skivra {

namespace {

// Lets unique_ptr release Xlib-allocated buffers with XFree.
struct TXFree {
    void operator()(void* p) const { XFree(p); }
};

// 1 MiB in the 32-bit units that XGetWindowProperty counts in.
constexpr long kMaxReadUnits = (1 << 20) / 4;

bool HasPanelClass(Display* display, Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) {
        return false;
    }
    // XGetClassHint allocates both strings; they are freed whether or not the class matches, and
    // res_class may be null.
    const bool bPanel = hint.res_class && std::strcmp(hint.res_class, kMessagePanelClass) == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return bPanel;
}

// Checks every direct child before descending, so a panel among the children wins over a deeper
// one. After that the search goes depth first, in the order XQueryTree lists the children. Returns
// 0 when nothing matches or a query fails.
Window FindPanelBelow(Display* display, Window parent, int iDepth) {
    // Real window trees are a few levels deep; the bound keeps a hostile one finite.
    if (iDepth > 32) {
        return 0;
    }
    Window root = 0;
    Window parentOfParent = 0;
    Window* pChildren = nullptr;
    unsigned int iCount = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &pChildren, &iCount)) {
        return 0;
    }
    // Frees the child list on every return; when there are no children the pointer is null and
    // nothing is freed.
    std::unique_ptr<Window, TXFree> children(pChildren);
    for (unsigned int i = 0; i < iCount; ++i) {
        if (HasPanelClass(display, pChildren[i])) {
            return pChildren[i];
        }
    }
    for (unsigned int i = 0; i < iCount; ++i) {
        if (const Window found = FindPanelBelow(display, pChildren[i], iDepth + 1)) {
            return found;
        }
    }
    return 0;
}

} // namespace

// A parent of 0 means the root. The 1x1 window at (-1, -1) takes no input. An X error during
// creation or hinting returns 0.
TMyWindowId CreateMessageWindow(TMyX11Connection& connection, TMyWindowId parent) {
    if (!connection.IsOpen()) {
        return 0;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window window =
        XCreateWindow(x.Get(), parent ? parent : x.Root(), -1, -1, 1, 1, 0, CopyFromParent,
                      InputOnly, CopyFromParent, CWEventMask, &attributes);
    XClassHint hint{};
    // XClassHint takes non-const char*, hence the modifiable copies.
    std::string sName = "skivra";
    std::string sClass = kMessagePanelClass;
    hint.res_name = sName.data();
    hint.res_class = sClass.data();
    XSetClassHint(x.Get(), window, &hint);
    if (trap.Failed()) {
        return 0;
    }
    return window;
}

bool IsMessagePanel(TMyX11Connection& connection, TMyWindowId window) {
    if (!connection.IsOpen() || window == 0) {
        return false;
    }
    x11::TErrorTrap trap(connection.Native().Get());
    // An error from querying a window that is gone turns the answer to false.
    return HasPanelClass(connection.Native().Get(), window) && !trap.Failed();
}

TMyWindowId FindMessagePanel(TMyX11Connection& connection, TMyWindowId parent) {
    if (!connection.IsOpen() || parent == 0) {
        return 0;
    }
    x11::TErrorTrap trap(connection.Native().Get());
    // Any error during the walk, such as a window destroyed mid-search, discards the result.
    const Window found = FindPanelBelow(connection.Native().Get(), parent, 0);
    return !trap.Failed() ? found : 0;
}

bool SendMessageText(TMyX11Connection& connection, std::u16string_view sText, TMyWindowId window) {
    if (!connection.IsOpen() || window == 0) {
        return false;
    }
    std::string sBytes = Utf16ToUtf8(sText);
    // The limit applies to the UTF-8 size. An embedded NUL is refused because the receiver would
    // split the message there.
    if (sBytes.size() > kMaxMessageBytes || sBytes.find('\0') != std::string::npos) {
        return false;
    }
    const TMyWindowId target =
        IsMessagePanel(connection, window) ? window : FindMessagePanel(connection, window);
    if (target == 0) {
        return false;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    // With PropModeAppend, sends that arrive before a read pile up: "hi" then "yo" leave the six
    // bytes "hi\0yo\0".
    sBytes.push_back('\0');
    XChangeProperty(x.Get(), target, x.Intern(kMessagePropertyName), x.Intern("UTF8_STRING"), 8,
                    PropModeAppend, reinterpret_cast<const unsigned char*>(sBytes.data()),
                    static_cast<int>(sBytes.size()));
    return !trap.Failed();
}

std::vector<std::u16string> TakeMessageTexts(TMyX11Connection& connection, TMyWindowId window) {
    std::vector<std::u16string> texts;
    if (!connection.IsOpen() || window == 0) {
        return texts;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    Atom actualType = 0;
    int iFormat = 0;
    unsigned long iItems = 0;
    unsigned long iBytesAfter = 0;
    unsigned char* pData = nullptr;
    const Atom property = x.Intern(kMessagePropertyName);
    // Reading with delete empties the property in the same request, so a message appended
    // later starts a fresh value and raises a new event.
    const int iStatus =
        XGetWindowProperty(x.Get(), window, property, 0, kMaxReadUnits, True, AnyPropertyType,
                           &actualType, &iFormat, &iItems, &iBytesAfter, &pData);
    std::unique_ptr<unsigned char, TXFree> data(pData);
    // The read only deletes the property when nothing is left after it. Past the cap, the
    // remainder is dropped here so the property cannot stay oversized.
    if (iBytesAfter > 0) {
        XDeleteProperty(x.Get(), window, property);
    }
    // A wrong format or an error returns nothing; the unique_ptr still frees the data.
    if (iStatus != Success || !data || iFormat != 8 || trap.Failed()) {
        return texts;
    }
    const std::string_view sAll(reinterpret_cast<const char*>(data.get()), iItems);
    std::size_t iStart = 0;
    while (iStart < sAll.size()) {
        std::size_t iEnd = sAll.find('\0', iStart);
        if (iEnd == std::string_view::npos) {
            // A cut-off last message (only when the read was capped) is not a message.
            break;
        }
        // Text that is not valid UTF-8 is skipped, and the messages after it are still read.
        if (auto sText = Utf8ToUtf16(sAll.substr(iStart, iEnd - iStart))) {
            texts.push_back(std::move(*sText));
        }
        iStart = iEnd + 1;
    }
    return texts;
}

bool ClaimAppSelection(TMyX11Connection& connection, const char* pClassName, TMyWindowId panel) {
    if (!connection.IsOpen() || panel == 0) {
        return false;
    }
    TMyX11Display& x = connection.Native();
    const Atom selection = x.Intern(pClassName);
    // Reading the owner back confirms the claim took effect; another owner means false.
    XSetSelectionOwner(x.Get(), selection, panel, CurrentTime);
    return XGetSelectionOwner(x.Get(), selection) == panel;
}

TMyWindowId FindAppMessagePanel(TMyX11Connection& connection, const char* pClassName) {
    if (!connection.IsOpen()) {
        return 0;
    }
    TMyX11Display& x = connection.Native();
    // XGetSelectionOwner gives None (0) when nobody owns the selection, which matches the 0 for no
    // panel.
    return XGetSelectionOwner(x.Get(), x.Intern(pClassName));
}

} // namespace skivra
