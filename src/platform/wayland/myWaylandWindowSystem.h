#pragma once

#include <memory>

#include "core/desktop/myWindowSystem.h"
#include "platform/wayland/myWaylandDesktopWindows.h"

namespace skivra {

class TMyWaylandConnection;

// A Wayland client cannot change how the compositor's task bar treats its windows: the
// request is taken and nothing happens.
class TMyWaylandTopLevelWindows final : public TMyTopLevelWindows {
public:
    void SetSkipTaskbar(TMyWindowId, bool) override {}
};

// The window system seam on a Wayland compositor with the layer shell. The desktop windows
// are the video's layer surface on the process's own connection (which outlives the
// object); they are also where the video windows come from. A Wayland client cannot read
// the keyboard outside its own windows: the key state comes from the form framework.
// UI thread only.
class TMyWaylandWindowSystem final : public TMyWindowSystem {
public:
    TMyWaylandWindowSystem(TMyWaylandConnection& connection,
                           std::shared_ptr<TMyKeyStateSource> keyState)
        : FKeyState(std::move(keyState)), FDesktopWindows(connection) {}

    std::shared_ptr<TMyKeyStateSource> KeyState() override { return FKeyState; }
    TMyDesktopWindows& DesktopWindows() override { return FDesktopWindows; }
    TMyTopLevelWindows& TopLevelWindows() override { return FTopLevelWindows; }
    TMyWaylandDesktopWindows& VideoWindows() { return FDesktopWindows; }

private:
    std::shared_ptr<TMyKeyStateSource> FKeyState;
    TMyWaylandDesktopWindows FDesktopWindows;
    TMyWaylandTopLevelWindows FTopLevelWindows;
};

} // namespace skivra
