/*
 * Finds a window's process and executable, and raises windows, over the process's own
 * TMyX11Connection. GetWindowProcessId reads _NET_WM_PID under an error trap.
 * GetWindowModuleFileName resolves that pid through /proc/<pid>/exe. BringWindowToFront asks an
 * EWMH window manager to activate the window, or maps and raises the window itself when no manager
 * runs. A closed connection or window id 0 gives 0, an empty string or no action.
 */
#include "platform/x11/myX11Window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <limits.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/text/myUnicode.h"
#include "platform/x11/myX11Display.h"

namespace skivra {

namespace {

// The first 32-bit item of a property, when it has one of that type.
std::optional<unsigned long> ReadCardinal(Display* display, Window window, const char* pName,
                                          Atom type) {
    const auto values = x11::GetLongProperty(display, window, pName, type);
    // A property present but with no items counts as missing.
    if (!values || values->empty()) {
        return std::nullopt;
    }
    return values->front();
}

void SendToRoot(TMyX11Display& x, Window window, Atom message, long l0, long l1, long l2) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    XSendEvent(x.Get(), x.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool HasWindowManager(TMyX11Display& x) {
    // An EWMH window manager puts a window id in _NET_SUPPORTING_WM_CHECK on the root; a missing
    // property or 0 reads as no manager.
    return ReadCardinal(x.Get(), x.Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).value_or(0) != 0;
}

} // namespace

std::uint32_t GetWindowProcessId(TMyX11Connection& connection, TMyWindowId window) {
    if (!connection.IsOpen() || window == 0) {
        return 0;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    const auto iPid = ReadCardinal(x.Get(), window, "_NET_WM_PID", XA_CARDINAL);
    // The trap is checked after the read, so a window destroyed during it gives 0.
    return iPid && !trap.Failed() ? static_cast<std::uint32_t>(*iPid) : 0;
}

std::u16string GetWindowModuleFileName(TMyX11Connection& connection, TMyWindowId window) {
    const std::uint32_t iPid = GetWindowProcessId(connection, window);
    if (iPid == 0) {
        return {};
    }
    std::vector<char> buffer(PATH_MAX + 1);
    const std::string sLink = "/proc/" + std::to_string(iPid) + "/exe";
    // readlink writes no terminating null; one byte of the buffer is kept spare. A result of -1,
    // for example when the process is gone or unreadable, gives an empty string.
    const ssize_t iLength = readlink(sLink.c_str(), buffer.data(), buffer.size() - 1);
    if (iLength <= 0) {
        return {};
    }
    // A path that is not valid UTF-8 also comes back empty.
    return Utf8ToUtf16(std::string_view(buffer.data(), static_cast<std::size_t>(iLength)))
        .value_or(u"");
}

void BringWindowToFront(TMyX11Connection& connection, TMyWindowId window) {
    if (!connection.IsOpen() || window == 0) {
        return;
    }
    TMyX11Display& x = connection.Native();
    x11::TErrorTrap trap(x.Get());
    if (HasWindowManager(x)) {
        // Source 2 (a pager) asks the window manager to honour the request even though the
        // asking process is not the window's own.
        SendToRoot(x, window, x.Intern("_NET_ACTIVE_WINDOW"), 2, CurrentTime, 0);
    } else {
        // With no window manager, nothing redirects map requests, so mapping and raising act at
        // once.
        XMapRaised(x.Get(), window);
    }
    // No reply is awaited, so the request is flushed to go out now.
    XFlush(x.Get());
}

} // namespace skivra
