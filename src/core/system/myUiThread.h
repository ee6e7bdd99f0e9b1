#pragma once

#include <atomic>
#include <functional>

namespace skivra {

// The user-interface thread as the worker threads see it: a call posted to it runs there
// later, in the order posted, and a flag says that the program is closing, after which the
// workers drop what they would still report. The program makes one whose runner queues to
// its event loop; a default one runs each call at once on the calling thread, as a plain
// library does (tests, tools). Post and the flag may be used from any thread.
class TMyUiThread {
public:
    using TRunner = std::function<void(std::function<void()>)>;

    TMyUiThread() = default;
    explicit TMyUiThread(TRunner runner) : FRunner(std::move(runner)) {}
    TMyUiThread(const TMyUiThread&) = delete;
    TMyUiThread& operator=(const TMyUiThread&) = delete;

    void Post(std::function<void()> call) const {
        if (FRunner) {
            FRunner(std::move(call));
        } else {
            call();
        }
    }

    void SetTerminating() { FbTerminating.store(true); }
    bool IsTerminating() const { return FbTerminating.load(); }

private:
    const TRunner FRunner;
    std::atomic<bool> FbTerminating{false};
};

} // namespace skivra
