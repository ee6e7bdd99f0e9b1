#pragma once

#include <initializer_list>
#include <memory>

namespace skivra {

// Whether keys and mouse buttons are held at this moment, asked by the commands that
// change their step with Shift and Ctrl and by the settings (Shift and Ctrl skip loading
// and saving). The window system answers through an installed TMyKeyStateSource (the X11
// one reads the keyboard map and the pointer's buttons); tests install their own. Without
// a source nothing is ever down. UI thread only.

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

void SetKeyStateSource(std::shared_ptr<TMyKeyStateSource> source);
TMyKeyStateSource* GetKeyStateSource();

bool IsKeyDown(TMyKey key);
// True when every listed key is down; asks them in order and stops at the first that is up.
bool AreKeysDown(std::initializer_list<TMyKey> keys);

} // namespace skivra
