#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skivra {

// The running player's door for later starts where no X server carries their messages
// (on Wayland): a local socket beside the instance lock, in the user's private runtime
// folder. A later start connects, writes its command line as UTF-8 and closes its side;
// the player hears the whole text once the writer is done, then closes the connection,
// which tells the writer the text arrived. UI thread only.
class TMyInstanceSocket : public QObject {
    Q_OBJECT

public:
    using THandler = std::function<void(const std::u16string& sText)>;

    // Listens at the socket of the instance lock sName (whose holder this process must be:
    // a socket file left by a dead player is replaced). Not listening when the folder
    // cannot take a socket; later starts then tell the user that the player runs.
    TMyInstanceSocket(std::u16string_view sName, THandler onMessage, QObject* parent = nullptr);
    ~TMyInstanceSocket() override;

    bool IsListening() const { return FiListen >= 0; }

private:
    struct TConnection;

    void Accept();
    void Read(TConnection& connection);

    std::string FsPath;
    THandler FOnMessage;
    int FiListen = -1;
    std::vector<std::unique_ptr<TConnection>> FConnections;
};

// A later start's side: hands sText to the player listening at the socket of sName,
// trying again until bound while that player may still be starting. True once the player
// has taken the whole text.
bool SendToRunningPlayer(std::u16string_view sName, const std::u16string& sText,
                         std::chrono::milliseconds bound);

// A later start's part where the player listens on the socket: true when another player
// runs (this process must end). With arguments, they are handed to the running player;
// without, or when it cannot be reached, the user is told through fnShowAlreadyRunning.
// Either way the running player, hearing from this start, comes to the front itself.
bool HandOverToRunningPlayer(std::u16string_view sName,
                             const std::function<void()>& fnShowAlreadyRunning);

} // namespace skivra
