#pragma once

#include "core/desktop/myWindowSystem.h"

#include <memory>

namespace skivra {

class TMyX11Connection;

// The window system seam on an X server. pDisplay is the form framework's Xlib Display*,
// which owns the program's top-level windows (nullptr when the forms do not run on X11:
// then the top-level helpers do nothing and no key reads as held); connection is the
// process's own connection, which places the sub-player's desktop window. Both outlive
// the object. UI thread only.
std::unique_ptr<TMyWindowSystem> MakeX11WindowSystem(void* pDisplay, TMyX11Connection& connection);

} // namespace skivra
