/*
 * Turns the three quit signals into one call of FfnQuit on the event loop. The constructor opens a
 * non-blocking, close-on-exec pipe, publishes its write end in g_iWriteFd for the handler, watches
 * the read end with a socket notifier, and only then installs the handler. The handler writes one
 * byte; the notifier's slot empties the pipe and calls FfnQuit the first time only. The destructor
 * restores default dispositions before it closes the pipe.
 */
#include "session/myQuitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace skivra {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's ends; the handler may only touch async-signal-safe things.
int g_iWriteFd = -1;

extern "C" void OnQuitSignal(int) {
    const char c = 'q';
    // The result is ignored: if the non-blocking pipe is full, the byte is dropped, but the bytes
    // already queued still wake the loop.
    [[maybe_unused]] const ssize_t n = write(g_iWriteFd, &c, 1);
}

} // namespace

TMyQuitSignals::TMyQuitSignals(std::function<void()> fnQuit, QObject* pParent)
    : QObject(pParent), FfnQuit(std::move(fnQuit)) {
    std::array<int, 2> aFds{-1, -1};
    // On failure no handler is installed and FiWriteFd stays -1, so the destructor does nothing.
    if (pipe2(aFds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    FiReadFd = aFds[0];
    FiWriteFd = aFds[1];
    g_iWriteFd = FiWriteFd;
    auto* pNotifier = new QSocketNotifier(FiReadFd, QSocketNotifier::Read, this);
    connect(pNotifier, &QSocketNotifier::activated, this, [this] {
        char aBuffer[16];
        // All pending bytes are read, so several signals in a row cause a single wake-up and
        // FbQuitting stops repeats.
        while (read(FiReadFd, aBuffer, sizeof aBuffer) > 0) {
        }
        if (!FbQuitting) {
            FbQuitting = true;
            FfnQuit();
        }
    });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int iSignal : kSignals) {
        sigaction(iSignal, &action, nullptr);
    }
}

TMyQuitSignals::~TMyQuitSignals() {
    if (FiWriteFd < 0) {
        return;
    }
    // Defaults come back before the write end is closed, so a later signal ends the process
    // instead of writing to a closed descriptor.
    for (const int iSignal : kSignals) {
        std::signal(iSignal, SIG_DFL);
    }
    g_iWriteFd = -1;
    close(FiWriteFd);
    close(FiReadFd);
}

} // namespace skivra
