/*
 * Starts, watches and reaps child processes, and turns argument lists into one command-line text
 * and back. JoinCommandLine and SplitCommandLine are inverses, so GetProcessCommandLine can pass
 * /proc's argument list to code that splits a text, and ShellExecuteProcess splits its parameter
 * text back into an argument vector for Spawn. A TMyProcess owns one child pid: HasEnded reaps it
 * without blocking, and Close or the destructor leaves a detached thread to reap a child that is
 * still running. RunForOutput spawns through a pipe and waits for its child itself.
 */
#include "core/system/myProcess.h"

#include "core/text/myUnicode.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace skivra {

std::u16string JoinCommandLine(const std::vector<std::u16string>& args) {
    std::u16string sLine;
    for (const auto& sArg : args) {
        if (!sLine.empty()) {
            sLine += u' ';
        }
        // Only an empty argument or one with blanks or quotes is quoted; for example {"a b",
        // "x\"y", ""} joins as "a b" "x""y" "".
        const bool bQuote =
            sArg.empty() || sArg.find_first_of(u" \t\r\n\"") != std::u16string::npos;
        if (!bQuote) {
            sLine += sArg;
            continue;
        }
        sLine += u'"';
        for (char16_t c : sArg) {
            sLine += c;
            if (c == u'"') {
                sLine += u'"';
            }
        }
        sLine += u'"';
    }
    return sLine;
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view sText) {
    std::vector<std::u16string> params;
    std::u16string sToken;
    bool bInQuotes = false;
    bool bQuoteEscaped = false;
    // Outside quotes a quote ends the current token and opens a quoted one, so ab"c d" gives ab
    // and c d. Inside quotes a doubled quote is one literal quote: the first sets bQuoteEscaped
    // and the second appends it, so """" gives one parameter holding a single quote.
    for (std::size_t i = 0; i < sText.size(); ++i) {
        const char16_t c = sText[i];
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u' ') {
            if (bInQuotes) {
                sToken += c;
            } else if (!sToken.empty()) {
                params.push_back(std::move(sToken));
                sToken.clear();
            }
        } else if (c == u'"' && !bInQuotes) {
            if (!sToken.empty()) {
                params.push_back(std::move(sToken));
                sToken.clear();
            }
            bInQuotes = true;
        } else if (c == u'"') {
            if (bQuoteEscaped) {
                bQuoteEscaped = false;
                sToken += u'"';
            } else if (i + 1 < sText.size() && sText[i + 1] == u'"') {
                bQuoteEscaped = true;
            } else {
                // A pair of quotes with nothing between them is an empty parameter.
                bInQuotes = false;
                params.push_back(std::move(sToken));
                sToken.clear();
            }
        } else {
            sToken += c;
        }
    }
    if (!sToken.empty()) {
        params.push_back(std::move(sToken));
    }
    return params;
}

std::u16string GetProcessCommandLine() {
    // Each argument ends with a NUL, and an empty argument between two NULs is kept so that it
    // joins as "". A file that cannot be read gives an empty text.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string sRaw{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::u16string> args;
    std::size_t iStart = 0;
    while (iStart < sRaw.size()) {
        std::size_t iEnd = sRaw.find('\0', iStart);
        if (iEnd == std::string::npos) {
            iEnd = sRaw.size();
        }
        // An argument that is not UTF-8 carries no option this program understands; it is
        // kept as its decodable approximation rather than dropped, so positions stay right.
        const std::string_view sArg(sRaw.data() + iStart, iEnd - iStart);
        args.push_back(Utf8ToUtf16(sArg).value_or(u"\uFFFD"));
        iStart = iEnd + 1;
    }
    return JoinCommandLine(args);
}

TMyProcess::TMyProcess(TMyProcess&& other) noexcept : FiPid(other.FiPid) {
    other.FiPid = -1;
}

TMyProcess& TMyProcess::operator=(TMyProcess&& other) noexcept {
    if (this != &other) {
        Close();
        FiPid = other.FiPid;
        other.FiPid = -1;
    }
    return *this;
}

TMyProcess::~TMyProcess() {
    Close();
}

bool TMyProcess::HasEnded() {
    if (!IsValid()) {
        return false;
    }
    int iStatus = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once reaped; ECHILD means
    // there is nothing left to wait for and counts as ended. The pid is dropped either way, so a
    // later call on this handle returns false and the caller must keep the first true.
    const pid_t result = waitpid(FiPid, &iStatus, WNOHANG);
    if (result == FiPid || (result < 0 && errno == ECHILD)) {
        FiPid = -1;
        return true;
    }
    return false;
}

void TMyProcess::Close() {
    if (!IsValid() || HasEnded()) {
        return;
    }
    // Someone has to wait for the child, or it stays a zombie until this process ends.
    std::thread([pid = FiPid] {
        int iStatus = 0;
        while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    FiPid = -1;
}

namespace {

// glibc reports a failed exec (missing file, no permission) as the result of posix_spawn
// itself, so a file that cannot run never yields a handle.
TMyProcess Spawn(std::vector<std::string> args, bool bSearchPath) {
    if (args.empty() || args[0].empty()) {
        return {};
    }
    // argv points into the strings of args, which is taken by value so they live until the spawn
    // call returns.
    std::vector<char*> argv;
    for (auto& sArg : args) {
        argv.push_back(sArg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp looks a bare name up on PATH; posix_spawn takes args[0] as a path, relative to
    // the current folder.
    const int iSpawned = bSearchPath
                             ? posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                             : posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    return iSpawned == 0 ? TMyProcess(pid) : TMyProcess();
}

} // namespace

TMyProcess ShellExecuteProcess(std::u16string_view sFile, std::u16string_view sParameters) {
    std::vector<std::string> args{Utf16ToUtf8(sFile)};
    for (const auto& sParam : SplitCommandLine(sParameters)) {
        args.push_back(Utf16ToUtf8(sParam));
    }
    return Spawn(std::move(args), false);
}

TMyProcess StartProgram(const std::vector<std::string>& args) {
    return Spawn(args, true);
}

bool ShellExecuteAndWaitIdle(std::u16string_view sFile, std::u16string_view sParameters,
                             int iMilliseconds, const std::function<bool()>& bIsReady) {
    TMyProcess process = ShellExecuteProcess(sFile, sParameters);
    if (!process.IsValid()) {
        return false;
    }
    // A zero or negative iMilliseconds skips the loop. The result is true whenever the process
    // started, timeout included; at return the handle closes and the process keeps running, reaped
    // in the background.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if ((bIsReady && bIsReady()) || process.HasEnded()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::optional<std::string> RunForOutput(const std::vector<std::string>& args,
                                        std::size_t iMaxOutput) {
    if (args.empty() || args[0].empty()) {
        return std::nullopt;
    }
    int fds[2];
    // Both ends close on exec; the dup2 file action gives the child a new descriptor 1 without
    // that flag, so only its standard output stays on the pipe.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (std::string& sArg : argStore) {
        argv.push_back(sArg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int iSpawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end lets read see end of file once the child closes its side;
    // while it stays open the read loop would never end.
    close(fds[1]);
    std::string sOutput;
    if (iSpawned == 0) {
        // Read to the end even past the limit, so that a chatty program is not left blocked
        // on a full pipe while we wait for it.
        char buffer[4096];
        for (;;) {
            const ssize_t iRead = read(fds[0], buffer, sizeof buffer);
            if (iRead < 0 && errno == EINTR) {
                continue;
            }
            if (iRead <= 0) {
                break;
            }
            // Chunks are appended only while under the limit, so sOutput can pass iMaxOutput by
            // less than one chunk; such a result is refused below.
            if (sOutput.size() < iMaxOutput) {
                sOutput.append(buffer, static_cast<std::size_t>(iRead));
            }
        }
    }
    close(fds[0]);
    if (iSpawned != 0) {
        return std::nullopt;
    }
    int iStatus = 0;
    while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    // For example iMaxOutput 10 with a child writing exactly 10 bytes gives 10 >= 10 and nothing;
    // 9 bytes and exit status 0 return them. A child killed by a signal fails WIFEXITED.
    if (!WIFEXITED(iStatus) || WEXITSTATUS(iStatus) != 0 || sOutput.size() >= iMaxOutput) {
        return std::nullopt;
    }
    return sOutput;
}

} // namespace skivra
