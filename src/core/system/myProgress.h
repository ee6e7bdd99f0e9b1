#pragma once

#include <functional>

namespace skivra {

// How a long operation on the UI thread keeps its window alive. The window hands one to the
// operation (or to the list it runs on): Step() is called at each unit of work, and the
// window runs its event loop there, so that it repaints, shows how far the work is and
// takes the user's "stop"; Failed() reports a failure that has no message of its own (a
// file that could not be read), and the window sounds its beep. A default TMyProgress is
// that of a plain library: nothing runs between the steps and failures are silent.
struct TMyProgress {
    std::function<void()> OnStep;
    std::function<void()> OnFailed;

    void Step() const {
        if (OnStep) {
            OnStep();
        }
    }
    void Failed() const {
        if (OnFailed) {
            OnFailed();
        }
    }
};

} // namespace skivra
