/*
 * Installs an X11 monitor source for the program and dispatches its events whenever its descriptor
 * is readable and before the event loop blocks; without a source nothing is installed or
 * connected.
 */
#include "session/myMonitorWatch.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include "platform/x11/myX11Monitors.h"

namespace skivra {

TMyMonitorWatch::TMyMonitorWatch(QObject* pParent)
    : QObject(pParent), FSource(TMyX11MonitorSource::Open()) {
    if (!FSource) {
        return;
    }
    SetMonitorSource(FSource);
    auto* pNotifier = new QSocketNotifier(FSource->EventFd(), QSocketNotifier::Read, this);
    const auto dispatch = [this] {
        FSource->DispatchEvents();
    };
    connect(pNotifier, &QSocketNotifier::activated, this, dispatch);
    if (auto* pDispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this, dispatch);
    }
}

TMyMonitorWatch::~TMyMonitorWatch() {
    // Uninstalls only while the installed source is still this one, so a source installed later
    // stays in place.
    if (FSource && GetMonitorSource() == FSource.get()) {
        SetMonitorSource(nullptr);
    }
}

} // namespace skivra
