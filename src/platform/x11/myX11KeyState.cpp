/*
 * Reports whether a mouse button or a modifier key is held by asking the X server on each call,
 * with nothing cached between calls. Shift, Ctrl and Alt come from the keyboard bitmap. The
 * buttons come from the pointer's state mask.
 */
#include "platform/x11/myX11KeyState.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace skivra {

namespace {

bool KeysymDown(Display* display, const char (&keys)[32], KeySym keysym) {
    const KeyCode code = XKeysymToKeycode(display, keysym);
    // XQueryKeymap packs one bit per keycode, low bit first, so keycode 50 is bit 2 of byte 6.
    // Keycode 0 means no key produces the keysym, which reads as up.
    return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

bool AnyKeysymDown(Display* display, KeySym left, KeySym right) {
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return KeysymDown(display, keys, left) || KeysymDown(display, keys, right);
}

bool ButtonDown(Display* display, unsigned int iMask) {
    Window root = 0;
    Window child = 0;
    int iRootX = 0;
    int iRootY = 0;
    int iX = 0;
    int iY = 0;
    unsigned int iState = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &iRootX, &iRootY, &iX,
                         &iY, &iState) &&
           (iState & iMask) != 0;
}

} // namespace

bool TMyX11KeyStateSource::KeyDown(TMyKey key) {
    auto* display = static_cast<Display*>(FpDisplay);
    if (!display) {
        return false;
    }
    switch (key) {
    case TMyKey::LeftButton:
        return ButtonDown(display, Button1Mask);
    case TMyKey::RightButton:
        return ButtonDown(display, Button3Mask);
    case TMyKey::MiddleButton:
        return ButtonDown(display, Button2Mask);
    case TMyKey::Shift:
        return AnyKeysymDown(display, XK_Shift_L, XK_Shift_R);
    case TMyKey::Control:
        return AnyKeysymDown(display, XK_Control_L, XK_Control_R);
    case TMyKey::Alt:
        return AnyKeysymDown(display, XK_Alt_L, XK_Alt_R);
    }
    // Any other key value reads as not down.
    return false;
}

} // namespace skivra
