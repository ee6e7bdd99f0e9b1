#pragma once

#include <functional>
#include <optional>

#include "core/desktop/myRect.h"
#include "core/desktop/myWindowSystem.h"
#include "core/player/myPlayerServices.h"

class QWidget;

namespace skivra {

class TMyPlayerChannel;
class TMyVideoWallpaper;

// The controller's desktop in the program: the sub-player's video window (found and
// started through the player's channel), placed over the monitor of the main window on the
// window system's seam; the main window's hidden video panel; the wallpaper takeover.
//
// The monitor layout is in the program's coordinates (the primary monitor's corner at the
// origin); the window system's may start elsewhere (an X root window's do). fnScreenOrigin
// tells where the program's origin lies in the window system's coordinates, so both meet.
// UI thread only.
class TMyMainWindowDesktop final : public TMyPlayerDesktop {
public:
    TMyMainWindowDesktop(QWidget& mainWindow, QWidget& videoPanel, TMyPlayerChannel& channel,
                         TMyDesktopWindows& desktopWindows, TMyVideoWallpaper& videoWallpaper,
                         std::function<TMyPoint()> fnScreenOrigin);

    bool SubPlayerReady() override;
    TMyWindowId SubPlayerWindow() override;
    TMyRect MainWindowMonitorBounds() override;
    bool PlaceDesktopWindow(const TMyRect& rcMonitor) override;
    void HideDesktopWindow() override;
    TMyWindowId VideoPanelHandle() override;
    TMyRect VideoPanelClientRect() override;
    std::uint32_t OverlayKeyColour() override;
    bool ApplyVideoWallpaper(std::uint32_t clColor) override;
    void ReleaseVideoWallpaper() override;

private:
    // The main window's frame in the program's coordinates.
    TMyRect MainWindowRect();

    QWidget& FMainWindow;
    QWidget& FVideoPanel;
    TMyPlayerChannel& FChannel;
    TMyDesktopWindows& FDesktopWindows;
    TMyVideoWallpaper& FVideoWallpaper;
    std::function<TMyPoint()> FfnScreenOrigin;
    // The window the video was last placed in, so that hiding finds it even when the
    // sub-player has been replaced since.
    TMyWindowId FhPlaced = 0;
};

// The controller's desktop on a Wayland compositor with the layer shell: the video's own
// surface (this process draws into it), placed on the output that shows the main window.
// A Wayland client does not know where its windows lie, only on which outputs: the main
// window's monitor is its screen's. Nothing of the user's wallpaper changes: the video
// lies above the wallpaper client's surface, which shows again when the video goes.
// UI thread only.
class TMyLayerShellDesktop final : public TMyPlayerDesktop {
public:
    TMyLayerShellDesktop(QWidget& mainWindow, QWidget& videoPanel, TMyVideoWindowSource& windows,
                         TMyDesktopWindows& desktopWindows);

    bool SubPlayerReady() override;
    TMyWindowId SubPlayerWindow() override;
    TMyRect MainWindowMonitorBounds() override;
    bool PlaceDesktopWindow(const TMyRect& rcMonitor) override;
    void HideDesktopWindow() override;
    TMyWindowId VideoPanelHandle() override;
    TMyRect VideoPanelClientRect() override;
    std::uint32_t OverlayKeyColour() override;
    bool ApplyVideoWallpaper(std::uint32_t clColor) override;
    void ReleaseVideoWallpaper() override;

    // The compositor tells which output shows the main window only once the window is on
    // the screen: the first file is cued before, on the form framework's first screen. The
    // first report of another screen calls fnMoved, which moves the playing video there
    // (TMyPlayerController::FollowMainWindowMonitor); later moves of the window take effect
    // with the next file, as everywhere.
    void FollowFirstScreen(std::function<void()> fnMoved);

private:
    // The compositor's layout coordinates (the form framework's) of a rectangle of the
    // program's.
    static TMyRect ToScreen(const TMyRect& rc);

    QWidget& FMainWindow;
    QWidget& FVideoPanel;
    TMyVideoWindowSource& FWindows;
    TMyDesktopWindows& FDesktopWindows;
    TMyWindowId FhPlaced = 0;
    bool FbScreenReported = false;
};

} // namespace skivra
