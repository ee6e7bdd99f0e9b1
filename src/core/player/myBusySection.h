#pragma once

namespace skivra {

// Opens a busy section of a window (the player's view, the main window: anything with
// BeginFunc and EndFunc) for the lifetime of the object, so that an early return or an
// exception cannot leave the window disabled.
template <class TWindow> class TMyBusySection {
public:
    explicit TMyBusySection(TWindow& window) : FWindow(window) { FWindow.BeginFunc(); }
    ~TMyBusySection() { FWindow.EndFunc(); }
    TMyBusySection(const TMyBusySection&) = delete;
    TMyBusySection& operator=(const TMyBusySection&) = delete;

private:
    TWindow& FWindow;
};

} // namespace skivra
