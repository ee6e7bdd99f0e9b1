/*
 * Supplies the monitor model with Qt's screens and converts points and rectangles between Qt
 * coordinates and the model's, whose origin is the primary screen's top-left corner. Each
 * conversion reads the primary screen's origin afresh. CenterWindowOnMonitorAt installs the Qt
 * source if none exists, converts the window frame and point into model coordinates, lets the
 * model pick the position, then converts the result back before moving the window.
 */
#include "ui/widgets/myQtScreen.h"

#include "core/desktop/myMonitor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace skivra {

namespace {

QPoint PrimaryOrigin() {
    const QScreen* pPrimary = QGuiApplication::primaryScreen();
    // Without a primary screen the origin is (0, 0), and the conversions leave coordinates
    // unchanged.
    return pPrimary ? pPrimary->geometry().topLeft() : QPoint();
}

TMyRect ToRect(const QRect& rc) {
    // Right and bottom are left plus width, one past the last pixel: a screen 1920 wide at x 0
    // gives right 1920, not QRect::right()'s 1919.
    return TMyRect{rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

} // namespace

std::vector<TMyMonitorInfo> TMyQtMonitorSource::Monitors() {
    std::vector<TMyMonitorInfo> monitors;
    const QScreen* pPrimary = QGuiApplication::primaryScreen();
    for (const QScreen* pScreen : QGuiApplication::screens()) {
        TMyMonitorInfo info;
        info.rcMonitor = ToRect(pScreen->geometry());
        info.rcWork = ToRect(pScreen->availableGeometry());
        info.bPrimary = pScreen == pPrimary;
        // A handle of 0 is no monitor: the layout lookups would find none at all.
        info.Handle = static_cast<TMyMonitorHandle>(monitors.size() + 1);
        monitors.push_back(info);
    }
    ShiftToPrimaryOrigin(monitors);
    return monitors;
}

std::optional<TMyPoint> TMyQtMonitorSource::CursorPos() {
    return QtToModel(QCursor::pos());
}

void EnsureMonitorSource() {
    if (!GetMonitorSource()) {
        SetMonitorSource(std::make_shared<TMyQtMonitorSource>());
    }
}

TMyPoint QtToModel(QPoint pt) {
    const QPoint ptOrigin = PrimaryOrigin();
    // With the primary screen at (1920, 0), the Qt point (2000, 100) becomes the model point (80,
    // 100).
    return TMyPoint{pt.x() - ptOrigin.x(), pt.y() - ptOrigin.y()};
}

QPoint ModelToQt(TMyPoint pt) {
    return QPoint(pt.X, pt.Y) + PrimaryOrigin();
}

TMyRect QtToModel(const QRect& rc) {
    const QPoint ptOrigin = PrimaryOrigin();
    return ToRect(rc.translated(-ptOrigin));
}

void CenterWindowOnMonitorAt(QWidget* pWindow, QPoint ptPos) {
    EnsureMonitorSource();
    const QRect rcFrame = pWindow->frameGeometry();
    // The frame geometry includes the title bar, so the whole window is centred, and move() takes
    // the frame's top-left corner.
    const TMyPoint ptTopLeft = CenterFormOnMonitorAt(QtToModel(rcFrame), QtToModel(ptPos));
    pWindow->move(ModelToQt(ptTopLeft));
}

void CenterWindowOnCursorMonitor(QWidget* pWindow) {
    CenterWindowOnMonitorAt(pWindow, QCursor::pos());
}

void BringWindowToFront(QWidget* pWindow) {
    // Showing comes first, so a hidden window is also brought up before it is raised and
    // activated.
    pWindow->show();
    pWindow->raise();
    pWindow->activateWindow();
}

} // namespace skivra
