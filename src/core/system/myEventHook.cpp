/*
 * Keeps a process-wide terminating flag and an optional runner that forwards calls to the UI
 * thread; RunOnUiThread calls inline while no runner is set.
 */
#include "core/system/myEventHook.h"

#include <atomic>
#include <utility>

namespace skivra {

namespace {

TMyUiThreadRunner& Runner() {
    // A function-local static is constructed on first use.
    static TMyUiThreadRunner runner;
    return runner;
}

std::atomic<bool> g_bTerminating{false};

} // namespace

void SetTerminating(bool bTerminating) {
    g_bTerminating.store(bTerminating);
}

bool IsTerminating() {
    return g_bTerminating.load();
}

void SetUiThreadRunner(TMyUiThreadRunner runner) {
    Runner() = std::move(runner);
}

void RunOnUiThread(std::function<void()> call) {
    if (Runner()) {
        Runner()(std::move(call));
    } else {
        call();
    }
}

} // namespace skivra
