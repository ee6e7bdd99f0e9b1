#pragma once

#include "core/desktop/myKeyState.h"

namespace skivra {

// Which keys and buttons are held, as the form framework last heard from the window
// system: the keyboard's modifiers and the mouse buttons over the program's own windows.
// Where the window system keeps the keyboard to the focused client (Wayland), that is all
// a program can know. UI thread only.
class TMyQtKeyStateSource final : public TMyKeyStateSource {
public:
    bool KeyDown(TMyKey key) override;
};

} // namespace skivra
