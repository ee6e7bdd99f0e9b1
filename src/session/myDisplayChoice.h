#pragma once

#include <memory>

namespace skivra {

class TMyWaylandConnection;

// Which window system the program runs on, decided before the form framework starts (which
// is then told the same through QT_QPA_PLATFORM):
// - Wayland where WAYLAND_DISPLAY reaches a compositor with the layer shell: the video is
//   a layer surface of the player's own;
// - else X11 (under Xwayland on a Wayland session without the layer shell, where the
//   video may or may not show: bLayerShellMissing says so, for the user).
// SKIVRA_WINDOW_SYSTEM=x11 or wayland forces one (a Wayland without a compositor falls
// back to X11).
struct TMyDisplayChoice {
    std::unique_ptr<TMyWaylandConnection> Wayland; // set: the Wayland backend
    bool bLayerShellMissing = false;
};

TMyDisplayChoice ChooseDisplay();

} // namespace skivra
