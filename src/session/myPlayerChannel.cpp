/*
 * Connects the player to its sub-player and to later starts of the program. The constructor builds
 * the message panel under the main window, routes the panel's text changes into
 * MyMessagePanel1TextChange, and then tries to claim the selection that publishes that panel.
 * Texts arriving on the panel store the sub-player's announced panel and its top-level window.
 * StartSubPlayer launches the sub-player and waits for that announcement, and SubPlayerReady
 * launches only when the known window is gone. ActivatePrevInstance runs in a second start on a
 * connection of its own: it waits for the running player's panel, forwards the command line or
 * shows the box, and raises the player.
 */
#include "session/myPlayerChannel.h"

#include <chrono>
#include <thread>

#include "core/player/myMessages.h"
#include "core/player/myParam.h"
#include "core/system/myInstanceLock.h"
#include "core/system/myProcess.h"
#include "platform/x11/myX11MessageWindow.h"
#include "platform/x11/myX11Window.h"
#include "platform/x11/myX11WindowStyle.h"
#include "session/myX11Session.h"

namespace skivra {

namespace {

// How long the sub-player has to announce itself before the current entry plays without it.
constexpr int kSubPlayerWaitMs = 2000;
// How long a second start waits for a running player's panel that is still being made.
constexpr auto kPlayerPanelWait = std::chrono::seconds(5);

} // namespace

TMyPlayerChannel::TMyPlayerChannel(TMyX11Session& session, TMyWindowId mainWindow,
                                   std::u16string sProgramFile)
    : FSession(session), FsProgramFile(std::move(sProgramFile)),
      MyMessagePanel1(session, mainWindow) {
    MyMessagePanel1.OnTextChange = [this](TMyMessagePanel*, const std::u16string& sText) {
        MyMessagePanel1TextChange(sText);
    };
    // The claim comes after the panel exists, because the panel's handle is what gets published;
    // the result is only recorded for IsClaimed.
    FbClaimed = ClaimAppSelection(session.Connection(), kMainWindowClass, MessagePanel());
}

void TMyPlayerChannel::MyMessagePanel1TextChange(const std::u16string& sText) {
    const TMyParam param(sText);
    for (int i = 0; i < param.Count(); ++i) {
        const TMyParamOption* option = param.OptionParam(i);
        // Only /TO_SUBPLAYER options count, and the loop goes on past a match, so the last valid
        // one in the text wins.
        if (!option->CompareOption(kToSubPlayerOption)) {
            continue;
        }
        const int iPanel = option->ValueInt();
        if (iPanel < 0) {
            continue;
        }
        FhSubPlayerMsgHwnd = static_cast<TMyWindowId>(iPanel);
        // The sub-player creates its panel inside its video window, so the panel's top-level
        // window is the video window.
        FhSubPlayerHwnd =
            GetTopLevelWindowOf(FSession.Connection().NativeDisplay(), FhSubPlayerMsgHwnd);
    }
}

void TMyPlayerChannel::StartSubPlayer() {
    // The predicate drains the session, so the panel's text-change handler can run and set
    // FhSubPlayerHwnd during the wait; it reports whether that window exists yet.
    ShellExecuteAndWaitIdle(FsProgramFile, SubPlayerParameters(MessagePanel()), kSubPlayerWaitMs,
                            [this] {
                                FSession.Drain();
                                return FSession.Connection().IsWindow(FhSubPlayerHwnd);
                            });
}

bool TMyPlayerChannel::SubPlayerReady() {
    // A zero handle (nothing announced yet) or a destroyed window fails IsWindow and triggers a
    // launch; the second check covers a launch whose announcement never came.
    if (!FSession.Connection().IsWindow(FhSubPlayerHwnd)) {
        StartSubPlayer();
    }
    return FSession.Connection().IsWindow(FhSubPlayerHwnd);
}

bool ActivatePrevInstance(const std::u16string& sMutexName, const char* pClassName,
                          const std::function<void()>& fnShowAlreadyRunning,
                          const std::u16string& sMessage) {
    // Without the existing mutex this is the first start, and false lets the caller go on starting
    // normally.
    if (!MutexAlreadyExists(sMutexName)) {
        return false;
    }
    // A second start has no session, so it opens a plain connection just for finding and messaging
    // the player.
    TMyX11Connection connection;
    TMyWindowId panel = FindAppMessagePanel(connection, pClassName);
    const auto deadline = std::chrono::steady_clock::now() + kPlayerPanelWait;
    // Polls every 50 ms for at most 5 s, and stops early when the connection is not open; a panel
    // of 0 means not found yet.
    while (panel == 0 && connection.IsOpen() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        panel = FindAppMessagePanel(connection, pClassName);
    }
    // With no panel found, player is 0 and the calls below are passed 0.
    const TMyWindowId player = panel ? GetTopLevelWindowOf(connection.NativeDisplay(), panel) : 0;
    const std::u16string sShifted = MyParam().ShiftCmdLine();
    // The command line is forwarded only when it has at least one argument and a panel was found;
    // otherwise the user gets the box.
    if (MyParam().ShiftCount() >= 1 && panel != 0) {
        SendMessageText(connection, sShifted, panel);
    } else {
        fnShowAlreadyRunning();
        if (!sMessage.empty()) {
            SendMessageText(connection, sMessage, player);
        }
    }
    RestoreMinimized(connection.NativeDisplay(), player);
    BringWindowToFront(connection, player);
    // The requests are flushed before returning, since the caller ends this process.
    connection.Flush();
    return true;
}

} // namespace skivra
