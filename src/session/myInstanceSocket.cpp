#include "session/myInstanceSocket.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "core/player/myParam.h"
#include "core/system/myInstanceLock.h"
#include "core/text/myUnicode.h"

namespace skivra {

namespace {

// How long a later start waits for a running player that may still be starting.
constexpr std::chrono::seconds kPlayerWait(5);

// A command line is a few file names; a peer that sends more is not a later start.
constexpr std::size_t kMaxMessage = 1 << 20;

std::string SocketPath(std::u16string_view sName) {
    return InstanceLockPath(sName) + ".socket";
}

// False when the path does not fit an address.
bool MakeAddress(const std::string& sPath, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (sPath.empty() || sPath.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, sPath.c_str(), sPath.size() + 1);
    return true;
}

// Writes everything, waiting while the socket is full; false on an error.
bool WriteAll(int iFd, std::string_view sData) {
    while (!sData.empty()) {
        const ssize_t iWritten = send(iFd, sData.data(), sData.size(), MSG_NOSIGNAL);
        if (iWritten < 0 && errno == EINTR) {
            continue;
        }
        if (iWritten <= 0) {
            return false;
        }
        sData.remove_prefix(static_cast<std::size_t>(iWritten));
    }
    return true;
}

} // namespace

// One later start's connection, until its writer is done.
struct TMyInstanceSocket::TConnection {
    int iFd = -1;
    std::string sText;
    std::unique_ptr<QSocketNotifier> notifier;

    ~TConnection() {
        notifier.reset();
        close(iFd);
    }
};

TMyInstanceSocket::TMyInstanceSocket(std::u16string_view sName, THandler onMessage, QObject* parent)
    : QObject(parent), FsPath(SocketPath(sName)), FOnMessage(std::move(onMessage)) {
    sockaddr_un address{};
    if (!MakeAddress(FsPath, address)) {
        return;
    }
    FiListen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (FiListen < 0) {
        return;
    }
    // This process holds the lock: a socket file there was left by a player that died.
    unlink(FsPath.c_str());
    if (bind(FiListen, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(FiListen, 4) != 0) {
        close(FiListen);
        FiListen = -1;
        return;
    }
    auto* pNotifier = new QSocketNotifier(FiListen, QSocketNotifier::Read, this);
    connect(pNotifier, &QSocketNotifier::activated, this, &TMyInstanceSocket::Accept);
}

TMyInstanceSocket::~TMyInstanceSocket() {
    if (FiListen >= 0) {
        close(FiListen);
        unlink(FsPath.c_str());
    }
}

void TMyInstanceSocket::Accept() {
    const int iFd = accept4(FiListen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (iFd < 0) {
        return;
    }
    TConnection& connection = *FConnections.emplace_back(new TConnection{iFd, {}, nullptr});
    connection.notifier = std::make_unique<QSocketNotifier>(iFd, QSocketNotifier::Read);
    connect(connection.notifier.get(), &QSocketNotifier::activated, this,
            [this, &connection] { Read(connection); });
}

void TMyInstanceSocket::Read(TConnection& connection) {
    char buffer[4096];
    ssize_t iRead = 0;
    while ((iRead = recv(connection.iFd, buffer, sizeof(buffer), 0)) > 0 &&
           connection.sText.size() <= kMaxMessage) {
        connection.sText.append(buffer, static_cast<std::size_t>(iRead));
    }
    if (iRead < 0 && (errno == EAGAIN || errno == EINTR) &&
        connection.sText.size() <= kMaxMessage) {
        return;
    }
    // The writer is done (or failed, or sent too much): the connection ends once its
    // notifier has returned, and a whole text is handled.
    connection.notifier->setEnabled(false);
    QMetaObject::invokeMethod(
        this,
        [this, pConnection = &connection] {
            std::erase_if(FConnections,
                          [pConnection](const auto& p) { return p.get() == pConnection; });
        },
        Qt::QueuedConnection);
    if (iRead == 0 && connection.sText.size() <= kMaxMessage) {
        const std::optional<std::u16string> sText = Utf8ToUtf16(connection.sText);
        if (sText && FOnMessage) {
            FOnMessage(*sText);
        }
    }
}

bool SendToRunningPlayer(std::u16string_view sName, const std::u16string& sText,
                         std::chrono::milliseconds bound) {
    sockaddr_un address{};
    if (!MakeAddress(SocketPath(sName), address)) {
        return false;
    }
    const std::string sData = Utf16ToUtf8(sText);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        const int iFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (iFd < 0) {
            return false;
        }
        if (connect(iFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            bool bTaken = WriteAll(iFd, sData) && shutdown(iFd, SHUT_WR) == 0;
            // The player closes its side once it has the whole text.
            pollfd closed{iFd, POLLIN, 0};
            const auto iLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            char c = 0;
            bTaken =
                bTaken &&
                poll(&closed, 1, static_cast<int>(std::max<std::int64_t>(iLeft.count(), 0))) > 0 &&
                recv(iFd, &c, 1, 0) == 0;
            close(iFd);
            return bTaken;
        }
        close(iFd);
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool HandOverToRunningPlayer(std::u16string_view sName,
                             const std::function<void()>& fnShowAlreadyRunning) {
    if (!MutexAlreadyExists(sName)) {
        return false;
    }
    const bool bArguments = MyParam().ShiftCount() >= 1;
    const bool bTaken =
        SendToRunningPlayer(sName, bArguments ? MyParam().ShiftCmdLine() : u"", kPlayerWait);
    if (!bArguments || !bTaken) {
        fnShowAlreadyRunning();
    }
    return true;
}

} // namespace skivra
