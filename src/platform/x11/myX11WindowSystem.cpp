/*
 * Puts the X11 window-system parts behind TMyWindowSystem. The key-state source and the top-level
 * helper work over the forms' Display*, and the desktop windows over the process's own connection.
 * MakeX11WindowSystem builds them all once, and each accessor returns the same member for the
 * object's whole life.
 */
#include "platform/x11/myX11WindowSystem.h"

#include "platform/x11/myX11DesktopWindow.h"
#include "platform/x11/myX11KeyState.h"
#include "platform/x11/myX11WindowStyle.h"

namespace skivra {

namespace {

class TMyX11TopLevelWindows final : public TMyTopLevelWindows {
public:
    explicit TMyX11TopLevelWindows(void* pDisplay) : FpDisplay(pDisplay) {}

    void SetSkipTaskbar(TMyWindowId window, bool bSkip) override {
        // A null display means the forms do not run on X11, so the request is ignored.
        if (!FpDisplay) {
            return;
        }
        if (bSkip) {
            // Adding sets both skip atoms; removing acts only when both are present.
            AddWindowStyles(FpDisplay, window, kSkipTaskbarStyle);
        } else {
            RemoveWindowStyles(FpDisplay, window, kSkipTaskbarStyle);
        }
    }

private:
    void* FpDisplay;
};

class TMyX11WindowSystem final : public TMyWindowSystem {
public:
    TMyX11WindowSystem(void* pDisplay, TMyX11Connection& connection)
        : FKeyState(std::make_shared<TMyX11KeyStateSource>(pDisplay)), FDesktopWindows(connection),
          FTopLevelWindows(pDisplay) {}

    std::shared_ptr<TMyKeyStateSource> KeyState() override { return FKeyState; }
    TMyDesktopWindows& DesktopWindows() override { return FDesktopWindows; }
    TMyTopLevelWindows& TopLevelWindows() override { return FTopLevelWindows; }

private:
    std::shared_ptr<TMyKeyStateSource> FKeyState;
    TMyX11DesktopWindows FDesktopWindows;
    TMyX11TopLevelWindows FTopLevelWindows;
};

} // namespace

std::unique_ptr<TMyWindowSystem> MakeX11WindowSystem(void* pDisplay, TMyX11Connection& connection) {
    return std::make_unique<TMyX11WindowSystem>(pDisplay, connection);
}

} // namespace skivra
