#pragma once

#include <initializer_list>

namespace skivra {

// Whether keys and mouse buttons are held at this moment, asked by the commands that
// change their step with Shift and Ctrl and by the settings (Shift and Ctrl skip loading
// and saving). The window system answers (TMyWindowSystem::KeyState: the X11 one reads the
// keyboard map and the pointer's buttons); tests hand in their own. UI thread only.

// The keys and buttons the callers ask about.
enum class TMyKey {
    LeftButton,  // the primary (logical left) mouse button
    RightButton, // the secondary button
    MiddleButton,
    Shift,   // either Shift key
    Control, // either Ctrl key
    Alt,     // either Alt key
};

class TMyKeyStateSource {
public:
    virtual ~TMyKeyStateSource() = default;
    // Whether the key is down now; for the mouse buttons, the logical buttons (a user who
    // swapped the buttons holds LeftButton with the physical right button).
    virtual bool KeyDown(TMyKey key) = 0;
};

// True when every listed key is down; asks them in order and stops at the first that is up.
// Without a source nothing is down.
bool AreKeysDown(TMyKeyStateSource* pSource, std::initializer_list<TMyKey> keys);

} // namespace skivra
