#include "session/myDisplayChoice.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <string_view>

#include "platform/wayland/myWaylandConnection.h"

namespace skivra {

TMyDisplayChoice ChooseDisplay() {
    TMyDisplayChoice choice;
    const char* pForced = std::getenv("SKIVRA_WINDOW_SYSTEM");
    const std::string_view sForced = pForced ? pForced : "";
    const char* pWayland = std::getenv("WAYLAND_DISPLAY");
    if (sForced != "x11" && (sForced == "wayland" || (pWayland && *pWayland))) {
        choice.Wayland = TMyWaylandConnection::Open();
        if (choice.Wayland && !choice.Wayland->LayerShell()) {
            choice.Wayland.reset();
            choice.bLayerShellMissing = true;
        }
    }
    // The windows must be on the same system as the video; a platform without windows that
    // the caller asked for (offscreen, for one) stays.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (choice.Wayland) {
        qputenv("QT_QPA_PLATFORM", "wayland");
    } else if (platform.isEmpty() || platform.startsWith("wayland")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return choice;
}

} // namespace skivra
