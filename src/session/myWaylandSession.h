#pragma once

#include <QObject>

#include <memory>

namespace skivra {

class TMyWaylandConnection;

// The process's own Wayland connection, dispatched from the UI event loop: whenever the
// compositor has sent something, and before the loop goes to sleep (the media framework's
// threads read the same socket and may have queued events for this thread). A lost
// connection is reported once through Lost. UI thread only.
class TMyWaylandSession : public QObject {
    Q_OBJECT

public:
    explicit TMyWaylandSession(TMyWaylandConnection& connection, QObject* parent = nullptr);
    ~TMyWaylandSession() override;

signals:
    // The compositor is gone: the program cannot show its video any more.
    void Lost();

private:
    void Dispatch();

    TMyWaylandConnection& FConnection;
    bool FbLost = false;
};

} // namespace skivra
