/*
 * Wraps an owned TMyX11Display; every method checks IsOpen first and gives -1, 0, false or null
 * when there is no server. ProcessPendingEvents drains the queue, passes each event to the
 * display's filters, turns new values of the message property and window destructions into
 * TMyX11Event for the handler, and lets each filter settle once per batch. WatchWindow, IsWindow
 * and DestroyWindow run under an error trap, so a vanished window makes them fail quietly instead
 * of raising an Xlib error.
 */
#include "platform/x11/myX11Connection.h"

#include "platform/x11/myX11Display.h"
#include "platform/x11/myX11MessageWindow.h"

namespace skivra {

TMyX11Connection::TMyX11Connection() : FDisplay(std::make_unique<TMyX11Display>()) {}

TMyX11Connection::~TMyX11Connection() = default;

bool TMyX11Connection::IsOpen() const {
    return FDisplay->IsOpen();
}

int TMyX11Connection::Fd() const {
    return IsOpen() ? ConnectionNumber(FDisplay->Get()) : -1;
}

TMyWindowId TMyX11Connection::Root() const {
    return IsOpen() ? FDisplay->Root() : 0;
}

void TMyX11Connection::Flush() {
    if (IsOpen()) {
        XFlush(FDisplay->Get());
    }
}

TMyX11Display& TMyX11Connection::Native() {
    return *FDisplay;
}

void TMyX11Connection::ProcessPendingEvents(
    const std::function<void(const TMyX11Event&)>& handler) {
    if (!IsOpen()) {
        return;
    }
    Display* display = FDisplay->Get();
    // Interned once per drain rather than once per event.
    const Atom messageAtom = FDisplay->Intern(kMessagePropertyName);
    bool bAny = false;
    // XPending flushes the output buffer and counts the events readable without blocking, so the
    // loop never waits.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        bAny = true;
        // Read afresh for each event: the handler below may end a filter.
        for (TMyX11EventFilter* pFilter : std::vector(FDisplay->Filters())) {
            pFilter->Filter(event);
        }
        // Only a new value counts: deleting the property, as a reader may do, reports nothing.
        if (event.type == PropertyNotify && event.xproperty.atom == messageAtom &&
            event.xproperty.state == PropertyNewValue) {
            handler({TMyX11Event::TKind::MessageArrived, event.xproperty.window});
        } else if (event.type == DestroyNotify) {
            handler({TMyX11Event::TKind::WindowGone, event.xdestroywindow.window});
        }
    }
    // Settle runs once after the whole batch, so a filter acts on many events with one pass.
    if (bAny) {
        for (TMyX11EventFilter* pFilter : std::vector(FDisplay->Filters())) {
            pFilter->Settle();
        }
    }
}

bool TMyX11Connection::WatchWindow(TMyWindowId window) {
    if (!IsOpen() || window == 0) {
        return false;
    }
    x11::TErrorTrap trap(FDisplay->Get());
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(FDisplay->Get(), window, &attributes)) {
        return false;
    }
    // Keep the window's existing event mask of ours and add structure changes.
    XSelectInput(FDisplay->Get(), window, attributes.your_event_mask | StructureNotifyMask);
    // The trap also catches an error from a window destroyed between the two requests.
    return !trap.Failed();
}

bool TMyX11Connection::IsWindow(TMyWindowId window) {
    if (!IsOpen() || window == 0) {
        return false;
    }
    x11::TErrorTrap trap(FDisplay->Get());
    XWindowAttributes attributes;
    // Both the call's result and the trap are needed: a bad id fails through the error handler.
    return XGetWindowAttributes(FDisplay->Get(), window, &attributes) != 0 && !trap.Failed();
}

} // namespace skivra

namespace skivra {

void TMyX11Connection::DestroyWindow(TMyWindowId window) {
    if (!IsOpen() || window == 0) {
        return;
    }
    // A window already gone raises BadWindow, which the trap absorbs.
    x11::TErrorTrap trap(FDisplay->Get());
    XDestroyWindow(FDisplay->Get(), window);
}

} // namespace skivra

namespace skivra {

void* TMyX11Connection::NativeDisplay() {
    return IsOpen() ? FDisplay->Get() : nullptr;
}

} // namespace skivra
