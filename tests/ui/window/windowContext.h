#pragma once

#include "core/media/myProgramContext.h"
#include "core/system/myUiThread.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace skivra::test {

// The program's context as the window tests run it: a call posted to the UI thread waits in
// the Qt event loop for its turn, as in the program, and files go to the prober given.
inline TMyProgramContext WindowContext(std::shared_ptr<TMyMediaProber> prober = nullptr) {
    TMyProgramContext context;
    context.UiThread = std::make_shared<TMyUiThread>(
        [](std::function<void()> call) { QTimer::singleShot(0, qApp, std::move(call)); });
    context.MediaProber = std::move(prober);
    return context;
}

} // namespace skivra::test
