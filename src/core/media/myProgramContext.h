#pragma once

#include "core/media/myMediaProbe.h"
#include "core/system/myUiThread.h"

#include <memory>

namespace skivra {

// What the program hands the parts it builds (the player's controller, the information
// fetchers, the media lists) instead of installing it process-wide: the UI thread as the
// worker threads reach it, and the media framework's probe. A default context is that of
// a plain library: calls run at once on the calling thread and every probe gives zeros.
struct TMyProgramContext {
    std::shared_ptr<TMyUiThread> UiThread = std::make_shared<TMyUiThread>();
    std::shared_ptr<TMyMediaProber> MediaProber;
};

} // namespace skivra
