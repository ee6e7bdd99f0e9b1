#pragma once

#include <functional>

namespace skivra {

// The user-interface thread as the worker threads see it. The program installs the runner
// at start; without it the core runs as a plain library (tests, tools) and RunOnUiThread()
// runs the call inline.

using TMyUiThreadRunner = std::function<void(std::function<void()>)>;

// Thread-safe: the flag may be read from any thread.
void SetTerminating(bool bTerminating);
bool IsTerminating();

// RunOnUiThread may be called from any thread; the runner decides when the call runs
// (queued to the UI event loop). Install the runner before any thread can use it.
void SetUiThreadRunner(TMyUiThreadRunner runner);
void RunOnUiThread(std::function<void()> call);

} // namespace skivra
