/*
 * Monitor questions are answered from the installed source, in two ways. The free functions call
 * CurrentMonitors afresh on every call. TMyScreen keeps a snapshot of TMyMonitor objects that
 * changes only through Reflesh. The private helpers pick the monitor for a rectangle: the largest
 * overlap, otherwise the nearest, with the first in enumeration order winning ties. MonitorIndex
 * for a rectangle or a point joins both views: it takes a live handle and looks it up in the
 * snapshot.
 */
#include "core/desktop/myMonitor.h"

#include <algorithm>
#include <stdexcept>

namespace skivra {

namespace {

// Distance in pixels between two pixel intervals [a0, a1) and [b0, b1); 0 when they overlap.
std::int64_t Gap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
    // Distance is measured from the last pixel of one interval to the first pixel of the other. So
    // the adjacent intervals [0, 10) and [10, 20) give 10 - 9 = 1, and [0, 10) against [15, 20)
    // gives 6.
    if (a0 < b1 && b0 < a1)
        return 0;
    return a1 <= b0 ? b0 - (a1 - 1) : a0 - (b1 - 1);
}

bool IsEmpty(const TMyRect& r) {
    // Zero or negative width or height. A point passed as {X, Y, X, Y} is empty.
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

// The common part's area. Each side is below 2^32, so the product fits 64 unsigned bits.
std::uint64_t OverlapArea(const TMyRect& a, const TMyRect& b) {
    // The widths are subtracted in 64 bits so that extreme coordinates do not wrap.
    const std::int64_t w =
        std::int64_t{std::min(a.Right, b.Right)} - std::int64_t{std::max(a.Left, b.Left)};
    const std::int64_t h =
        std::int64_t{std::min(a.Bottom, b.Bottom)} - std::int64_t{std::max(a.Top, b.Top)};
    if (w <= 0 || h <= 0)
        return 0;
    return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
}

// Squared distance between the pixels of two rectangles; an empty rectangle counts as the
// pixel at its top-left corner. long double, since each squared gap may reach 2^64.
long double DistanceSquared(const TMyRect& r, const TMyRect& m) {
    // An empty r becomes the 1x1 pixel at its corner, so Gap always sees a real interval for r.
    const std::int64_t right = IsEmpty(r) ? std::int64_t{r.Left} + 1 : r.Right;
    const std::int64_t bottom = IsEmpty(r) ? std::int64_t{r.Top} + 1 : r.Bottom;
    const long double dx = static_cast<long double>(Gap(r.Left, right, m.Left, m.Right));
    const long double dy = static_cast<long double>(Gap(r.Top, bottom, m.Top, m.Bottom));
    return dx * dx + dy * dy;
}

// MonitorFromRect with the nearest-monitor fallback over a list: the monitor with the
// largest overlap, else the nearest one; ties go to the first in enumeration order. An
// empty rectangle stands for the point at its top-left corner.
const TMyMonitorInfo* FindRectMonitor(const std::vector<TMyMonitorInfo>& monitors,
                                      const TMyRect& r) {
    const TMyMonitorInfo* best = nullptr;
    // An empty rectangle has no area to score, so the first monitor holding its corner wins. If
    // none holds it, best stays null and the nearest search below decides.
    if (IsEmpty(r)) {
        for (const TMyMonitorInfo& m : monitors)
            if (PtInRect(m.rcMonitor, {r.Left, r.Top}))
                return &m;
    } else {
        std::uint64_t bestArea = 0;
        for (const TMyMonitorInfo& m : monitors) {
            const std::uint64_t area = OverlapArea(r, m.rcMonitor);
            // Because the comparison is strict, a tie keeps the earlier monitor. Because bestArea
            // starts at 0, a monitor with no overlap never becomes best here.
            if (area > bestArea) {
                bestArea = area;
                best = &m;
            }
        }
        if (best)
            return best;
    }
    long double bestDistance = 0;
    for (const TMyMonitorInfo& m : monitors) {
        const long double d = DistanceSquared(r, m.rcMonitor);
        // The `!best` test takes the first monitor unconditionally, so the result is null only
        // when the list is empty.
        if (!best || d < bestDistance) {
            bestDistance = d;
            best = &m;
        }
    }
    return best;
}

// Unlike FindRectMonitor, there is no nearest fallback here: a point in a gap gives -1.
std::int32_t IndexAtPoint(const std::vector<TMyMonitorInfo>& monitors, TMyPoint pt) {
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (PtInRect(monitors[i].rcMonitor, pt))
            return static_cast<std::int32_t>(i);
    return -1;
}

// DesktopRect and WorkareaRect start from a zero rectangle, so the origin is always inside the
// result. A single monitor at (1920, 0, 3840, 1080) gives (0, 0, 3840, 1080).
TMyRect Widened(const TMyRect& a, const TMyRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Right and bottom are summed in 64 bits and each edge saturates. A left of INT32_MAX - 10 with a
// width of 100 gives a Right of INT32_MAX, so the rectangle shrinks to width 10 instead of
// wrapping.
TMyRect MakeRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    return {SaturateInt32(left), SaturateInt32(top), SaturateInt32(left + width),
            SaturateInt32(top + height)};
}

} // namespace

// This is a live lookup. The handle is stored even when the source does not know it, and in that
// case the rectangles stay zero.
TMyMonitor::TMyMonitor(TMyMonitorHandle hHandle) : F_hHandle(hHandle) {
    TMyMonitorInfo info;
    if (GetMonitorInfoZeroed(hHandle, info)) {
        F_rcBoundsRect = info.rcMonitor;
        F_rcWorkareaRect = info.rcWork;
    }
}

TMyMonitor::TMyMonitor(const TMyMonitorInfo& info)
    : F_hHandle(info.Handle), F_rcBoundsRect(info.rcMonitor), F_rcWorkareaRect(info.rcWork) {}

TMyScreen::TMyScreen() {
    Reflesh();
}

void TMyScreen::Reflesh() {
    // Clearing destroys the old TMyMonitor objects, so references obtained from Get before this
    // call no longer refer to live objects.
    F_MonitorList.clear();
    for (const TMyMonitorInfo& info : CurrentMonitors())
        F_MonitorList.push_back(std::make_unique<TMyMonitor>(info));
}

const TMyMonitor& TMyScreen::Get(std::int64_t iIndex) const {
    if (F_MonitorList.empty())
        throw std::out_of_range("TMyScreen::Get: there is no monitor");
    // With three monitors, Get(-5) gives monitor 0 and Get(7) gives monitor 2.
    const std::int64_t i = ClampFirstLow(iIndex, 0, MonitorCount() - 1);
    return *F_MonitorList[static_cast<std::size_t>(i)];
}

// This uses TMyMonitor::Primary, which goes by position, not by the source's bPrimary flag.
std::int32_t TMyScreen::PrimaryIndex() const {
    for (std::int32_t i = 0; i < MonitorCount(); ++i)
        if (F_MonitorList[i]->Primary())
            return i;
    return -1;
}

TMyRect TMyScreen::DesktopRect() const {
    TMyRect r;
    for (const auto& m : F_MonitorList)
        r = Widened(r, m->BoundsRect());
    return r;
}

TMyRect TMyScreen::WorkareaRect() const {
    TMyRect r;
    for (const auto& m : F_MonitorList)
        r = Widened(r, m->WorkareaRect());
    return r;
}

std::int32_t TMyScreen::MonitorIndex(TMyMonitorHandle hHandle) const {
    if (hHandle == 0)
        return -1;
    for (std::int32_t i = 0; i < MonitorCount(); ++i)
        if (F_MonitorList[i]->Handle() == hHandle)
            return i;
    return -1;
}

// The handle comes from the live source but the index comes from the snapshot. If Reflesh has not
// run since a change, the handle can be missing and the result is -1.
std::int32_t TMyScreen::MonitorIndex(const TMyRect& rcRect) const {
    return MonitorIndex(GetRectMonitor(rcRect));
}

std::int32_t TMyScreen::MonitorIndex(TMyPoint ptPos) const {
    return MonitorIndex(GetPointMonitor(ptPos));
}

TMyRect TMyScreen::SetBounds(std::int32_t iLeft, std::int32_t iTop, std::int32_t iWidth,
                             std::int32_t iHeight) const {
    const TMyRect r = MakeRect(iLeft, iTop, iWidth, iHeight);
    if (F_MonitorList.empty())
        return r;
    // When the monitor is not found in the snapshot, the form is kept on monitor 0.
    const std::int32_t i = std::max(MonitorIndex(r), 0);
    const TMyMonitor& m = Get(i);
    // With a work area whose top is 0 and height is 1040, a form 100 high at top 1000 gets hi =
    // 940 and moves to 940. A form 1200 high gets hi = -160, below lo: a top of -50 becomes 0, and
    // a top of 10 becomes -160.
    const std::int64_t top =
        ClampFirstLow(iTop, m.WorkareaTop(), m.WorkareaTop() + m.WorkareaHeight() - iHeight);
    const std::int64_t left =
        ClampFirstLow(iLeft, m.WorkareaLeft(), m.WorkareaLeft() + m.WorkareaWidth() - iWidth);
    return MakeRect(left, top, iWidth, iHeight);
}

TMyRect TMyScreen::SetBounds(const TMyRect& rcRect) const {
    // The width and height are saturated to 32 bits before the int32 overload takes them.
    return SetBounds(rcRect.Left, rcRect.Top, SaturateInt32(RectWidth64(rcRect)),
                     SaturateInt32(RectHeight64(rcRect)));
}

TMyScreen& MyScreen() {
    // The static is created on the first call, and its constructor takes the first snapshot from
    // whatever source is installed then.
    static TMyScreen screen;
    return screen;
}

std::int64_t ClampFirstLow(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

TMyMonitorHandle GetRectMonitor(const TMyRect& rcRect) {
    // A fresh list is read on every call, so the result follows the source even when MyScreen is
    // stale.
    const std::vector<TMyMonitorInfo> monitors = CurrentMonitors();
    const TMyMonitorInfo* m = FindRectMonitor(monitors, rcRect);
    return m ? m->Handle : 0;
}

TMyMonitorHandle GetPointMonitor(TMyPoint ptPos) {
    // The point travels as an empty rectangle, which takes the corner-containment path in
    // FindRectMonitor.
    return GetRectMonitor({ptPos.X, ptPos.Y, ptPos.X, ptPos.Y});
}

TMyMonitorHandle GetWindowMonitor(const TMyRect& rcWindow) {
    return GetRectMonitor(rcWindow);
}

bool GetMonitorInfoZeroed(TMyMonitorHandle hMonitor, TMyMonitorInfo& info) {
    // The record is zeroed first, so a caller that ignores the return value reads zero rectangles
    // for an unknown handle.
    info = {};
    if (hMonitor == 0)
        return false;
    for (const TMyMonitorInfo& m : CurrentMonitors()) {
        if (m.Handle == hMonitor) {
            info = m;
            return true;
        }
    }
    return false;
}

TMyRect GetMonitorWorkarea(TMyMonitorHandle hMonitor) {
    TMyMonitorInfo info;
    GetMonitorInfoZeroed(hMonitor, info);
    return info.rcWork;
}

TMyRect GetMonitorBounds(TMyMonitorHandle hMonitor) {
    TMyMonitorInfo info;
    GetMonitorInfoZeroed(hMonitor, info);
    return info.rcMonitor;
}

TMyRect GetRectMonitorWorkarea(const TMyRect& rcRect) {
    return GetMonitorWorkarea(GetRectMonitor(rcRect));
}

TMyRect GetPointMonitorWorkarea(TMyPoint ptPos) {
    return GetMonitorWorkarea(GetPointMonitor(ptPos));
}

TMyRect GetWindowMonitorBounds(const TMyRect& rcWindow) {
    return GetMonitorBounds(GetWindowMonitor(rcWindow));
}

std::int32_t ScreenMonitorAtPoint(TMyPoint ptPos) {
    return IndexAtPoint(CurrentMonitors(), ptPos);
}

std::int32_t ScreenMonitorOfWindow(const TMyRect& rcWindow) {
    // Only the corner counts, so a window lying mostly on another monitor still reports its
    // corner's monitor, and a corner in a gap gives -1.
    return ScreenMonitorAtPoint({rcWindow.Left, rcWindow.Top});
}

TMyPoint GetCursorPoint() {
    TMyMonitorSource* source = GetMonitorSource();
    // Both a missing source and an unreadable position end up as (0, 0).
    const std::optional<TMyPoint> pt = source ? source->CursorPos() : std::nullopt;
    return pt.value_or(TMyPoint{});
}

TMyPoint CenterFormOnMonitorAt(const TMyRect& rcForm, TMyPoint ptPos) {
    const std::vector<TMyMonitorInfo> monitors = CurrentMonitors();
    const std::int32_t i = IndexAtPoint(monitors, ptPos);
    // A point in a gap between monitors lies on none; the nearest monitor is what the user
    // is looking at, so the form goes there instead of failing.
    const TMyMonitorInfo* m = i >= 0
                                  ? &monitors[static_cast<std::size_t>(i)]
                                  : FindRectMonitor(monitors, {ptPos.X, ptPos.Y, ptPos.X, ptPos.Y});
    // m is null only when there are no monitors at all.
    if (!m)
        return {rcForm.Left, rcForm.Top};
    const TMyRect& w = m->rcWork;
    // A work area of (0, 0, 1920, 1040) and an 800x600 form give (560, 220). A form larger than
    // the work area gets a negative offset from the work area's edge.
    const std::int64_t x = w.Left + (RectWidth64(w) - RectWidth64(rcForm)) / 2;
    const std::int64_t y = w.Top + (RectHeight64(w) - RectHeight64(rcForm)) / 2;
    return {SaturateInt32(x), SaturateInt32(y)};
}

TMyPoint CenterFormOnCursorMonitor(const TMyRect& rcForm) {
    return CenterFormOnMonitorAt(rcForm, GetCursorPoint());
}

} // namespace skivra
