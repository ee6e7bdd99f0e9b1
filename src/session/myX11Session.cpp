/*
 * Runs the X connection inside the Qt loop and routes events by window. When the connection
 * opened, Drain runs on socket readability and before the loop blocks. It hands each pending event
 * to the one handler stored for event.window and then flushes what the handlers requested.
 */
#include "session/myX11Session.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

namespace skivra {

TMyX11Session::TMyX11Session(QObject* parent) : QObject(parent) {
    // With no connection, neither the notifier nor the aboutToBlock hook exists, so nothing
    // drains; callers check IsOpen.
    if (!FConnection.IsOpen()) {
        return;
    }
    FNotifier = new QSocketNotifier(FConnection.Fd(), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TMyX11Session::Drain);
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMyX11Session::Drain);
    }
}

TMyX11Session::~TMyX11Session() = default;

void TMyX11Session::Subscribe(TMyWindowId window, THandler handler) {
    // One handler per window: subscribing the same window again replaces the earlier handler.
    FHandlers[window] = std::move(handler);
}

void TMyX11Session::Unsubscribe(TMyWindowId window) {
    FHandlers.erase(window);
}

void TMyX11Session::Drain() {
    FConnection.ProcessPendingEvents([this](const TMyX11Event& event) {
        const auto it = FHandlers.find(event.window);
        // Events for windows nobody subscribed to are dropped.
        if (it == FHandlers.end()) {
            return;
        }
        // A handler may subscribe or unsubscribe windows, its own included.
        const THandler handler = it->second;
        handler(event);
    });
    // The flush sends out requests the handlers made, which would otherwise sit in Xlib's buffer
    // while the loop sleeps.
    FConnection.Flush();
}

} // namespace skivra
