/*
 * Drives the Wayland connection from the Qt loop. Dispatch runs when the socket becomes readable
 * and whenever the loop is about to block. The first failed dispatch marks the connection lost,
 * disables the notifier and emits Lost exactly once.
 */
#include "session/myWaylandSession.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include "platform/wayland/myWaylandConnection.h"

namespace skivra {

TMyWaylandSession::TMyWaylandSession(TMyWaylandConnection& connection, QObject* parent)
    : QObject(parent), FConnection(connection) {
    auto* pNotifier = new QSocketNotifier(connection.Fd(), QSocketNotifier::Read, this);
    connect(pNotifier, &QSocketNotifier::activated, this, &TMyWaylandSession::Dispatch);
    if (auto* pDispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TMyWaylandSession::Dispatch);
    }
}

TMyWaylandSession::~TMyWaylandSession() = default;

void TMyWaylandSession::Dispatch() {
    // A false result from the connection's Dispatch counts as losing the compositor; from then on
    // every call returns at once.
    if (FbLost || FConnection.Dispatch()) {
        return;
    }
    FbLost = true;
    // The notifier is disabled so that a dead socket, which stays readable, does not keep waking
    // the loop.
    if (auto* pNotifier = findChild<QSocketNotifier*>()) {
        pNotifier->setEnabled(false);
    }
    emit Lost();
}

} // namespace skivra
