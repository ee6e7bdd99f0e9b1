/*
 * Implements two player desktops. The first places the sub-player's video window over the main
 * window's monitor through the player channel, the window-system seam and the wallpaper takeover.
 * It converts between the program's coordinates and the window system's with the origin callback.
 * The second, for a layer-shell compositor, asks the window source for the surface of the main
 * window's screen and leaves the wallpaper untouched. Both keep the last placed window in FhPlaced
 * so that hiding reaches it, and zero it once hidden. While no window exists yet,
 * PlaceDesktopWindow reports success without placing anything.
 */
#include "ui/window/myPlayerDesktop.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "core/desktop/myMonitor.h"
#include "playback/myGraphUnits.h"
#include "playback/myWallpaperTakeover.h"
#include "session/myPlayerChannel.h"
#include "ui/widgets/myQtScreen.h"

namespace skivra {

TMyMainWindowDesktop::TMyMainWindowDesktop(QWidget& mainWindow, QWidget& videoPanel,
                                           TMyPlayerChannel& channel,
                                           TMyDesktopWindows& desktopWindows,
                                           TMyVideoWallpaper& videoWallpaper,
                                           std::function<TMyPoint()> fnScreenOrigin)
    : FMainWindow(mainWindow), FVideoPanel(videoPanel), FChannel(channel),
      FDesktopWindows(desktopWindows), FVideoWallpaper(videoWallpaper),
      FfnScreenOrigin(std::move(fnScreenOrigin)) {}

// Qt's right() and bottom() are inclusive, hence the +1: a frame at x 100 and 800 wide has right()
// 899 and yields Right 900. Subtracting the origin moves it into the program's coordinates, so
// with origin (1280, 0) a left of 1380 becomes 100.
TMyRect TMyMainWindowDesktop::MainWindowRect() {
    const TMyPoint origin = FfnScreenOrigin();
    const QRect rc = FMainWindow.frameGeometry();
    return {rc.left() - origin.X, rc.top() - origin.Y, rc.right() + 1 - origin.X,
            rc.bottom() + 1 - origin.Y};
}

bool TMyMainWindowDesktop::SubPlayerReady() {
    return FChannel.SubPlayerReady();
}

TMyWindowId TMyMainWindowDesktop::SubPlayerWindow() {
    return FChannel.SubPlayerWindow();
}

// The monitor lookup works in the program's coordinates, so it is given the already converted
// frame rectangle.
TMyRect TMyMainWindowDesktop::MainWindowMonitorBounds() {
    return GetWindowMonitorBounds(MainWindowRect());
}

bool TMyMainWindowDesktop::PlaceDesktopWindow(const TMyRect& rcMonitor) {
    const TMyWindowId window = FChannel.SubPlayerWindow();
    // No sub-player window yet: this counts as success, and FhPlaced keeps whatever it held.
    if (!window) {
        return true;
    }
    // A replaced sub-player leaves its old window placed; it is hidden before the new one takes
    // its place.
    if (FhPlaced && FhPlaced != window) {
        FDesktopWindows.Hide(FhPlaced);
    }
    // The monitor rectangle is in the program's coordinates; adding the origin turns it into the
    // window system's, the reverse of MainWindowRect.
    const TMyPoint origin = FfnScreenOrigin();
    const bool bSeen =
        FDesktopWindows.Place(window,
                              {rcMonitor.Left + origin.X, rcMonitor.Top + origin.Y,
                               rcMonitor.Right + origin.X, rcMonitor.Bottom + origin.Y},
                              OverlayKeyColour());
    // Recorded even when Place reports the window unseen, so HideDesktopWindow still reaches it.
    FhPlaced = window;
    return bSeen;
}

// Zeroing FhPlaced makes a second call do nothing.
void TMyMainWindowDesktop::HideDesktopWindow() {
    if (FhPlaced) {
        FDesktopWindows.Hide(FhPlaced);
        FhPlaced = 0;
    }
}

TMyWindowId TMyMainWindowDesktop::VideoPanelHandle() {
    return FVideoPanel.winId();
}

// Client coordinates: the corner is the panel's own, and only the size comes from the widget.
TMyRect TMyMainWindowDesktop::VideoPanelClientRect() {
    return {0, 0, FVideoPanel.width(), FVideoPanel.height()};
}

std::uint32_t TMyMainWindowDesktop::OverlayKeyColour() {
    return GetOverlayKeyColour();
}

bool TMyMainWindowDesktop::ApplyVideoWallpaper(std::uint32_t clColor) {
    const TMyRect rc = MainWindowRect();
    // The wallpaper takeover gets only the frame's top-left corner, in the program's coordinates.
    return FVideoWallpaper.ApplyVideoWallpaper(QPoint(rc.Left, rc.Top), clColor);
}

void TMyMainWindowDesktop::ReleaseVideoWallpaper() {
    FVideoWallpaper.ReleaseVideoWallpaper();
}

TMyLayerShellDesktop::TMyLayerShellDesktop(QWidget& mainWindow, QWidget& videoPanel,
                                           TMyVideoWindowSource& windows,
                                           TMyDesktopWindows& desktopWindows)
    : FMainWindow(mainWindow), FVideoPanel(videoPanel), FWindows(windows),
      FDesktopWindows(desktopWindows) {}

void TMyLayerShellDesktop::FollowFirstScreen(std::function<void()> fnMoved) {
    FMainWindow.winId(); // the window's platform window, whose screen changes are reported
    // The main window is the connection's context object, so Qt drops the connection when that
    // widget is destroyed.
    QObject::connect(FMainWindow.windowHandle(), &QWindow::screenChanged, &FMainWindow,
                     [this, fnMoved = std::move(fnMoved)] {
                         // Only the first screen report counts; later moves of the window are left
                         // to the next file.
                         if (FbScreenReported) {
                             return;
                         }
                         FbScreenReported = true;
                         // Without a placed video there is nothing to move.
                         if (FhPlaced) {
                             fnMoved();
                         }
                     });
}

bool TMyLayerShellDesktop::SubPlayerReady() {
    return FWindows.Ready();
}

TMyWindowId TMyLayerShellDesktop::SubPlayerWindow() {
    // The window source picks the surface by the main window's screen, given in the compositor's
    // layout coordinates.
    return FWindows.Window(ToScreen(MainWindowMonitorBounds()));
}

TMyRect TMyLayerShellDesktop::ToScreen(const TMyRect& rc) {
    // The program's origin mapped to Qt gives the offset; the conversion is a plain translation by
    // it.
    const QPoint ptOrigin = ModelToQt({0, 0});
    return {rc.Left + ptOrigin.x(), rc.Top + ptOrigin.y(), rc.Right + ptOrigin.x(),
            rc.Bottom + ptOrigin.y()};
}

TMyRect TMyLayerShellDesktop::MainWindowMonitorBounds() {
    const QScreen* pScreen = FMainWindow.screen();
    // Before the widget has a screen, the bounds are an empty rectangle.
    return pScreen ? QtToModel(pScreen->geometry()) : TMyRect{};
}

bool TMyLayerShellDesktop::PlaceDesktopWindow(const TMyRect& rcMonitor) {
    const TMyRect rcScreen = ToScreen(rcMonitor);
    const TMyWindowId window = FWindows.Window(rcScreen);
    if (!window) {
        return true;
    }
    // Set before Place is called, so a placement that fails is still hidden later.
    FhPlaced = window;
    return FDesktopWindows.Place(window, rcScreen, OverlayKeyColour());
}

void TMyLayerShellDesktop::HideDesktopWindow() {
    if (FhPlaced) {
        FDesktopWindows.Hide(FhPlaced);
        FhPlaced = 0;
    }
}

TMyWindowId TMyLayerShellDesktop::VideoPanelHandle() {
    // The panel is no surface of this process's connection: the graph's hidden surface
    // takes the picture instead.
    return 0;
}

TMyRect TMyLayerShellDesktop::VideoPanelClientRect() {
    return {0, 0, FVideoPanel.width(), FVideoPanel.height()};
}

std::uint32_t TMyLayerShellDesktop::OverlayKeyColour() {
    return GetOverlayKeyColour();
}

// Nothing of the wallpaper is changed, so this always reports success.
bool TMyLayerShellDesktop::ApplyVideoWallpaper(std::uint32_t) {
    return true;
}

void TMyLayerShellDesktop::ReleaseVideoWallpaper() {}

} // namespace skivra
