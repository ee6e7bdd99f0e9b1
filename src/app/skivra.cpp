// The player's program. Started with /SUBPLAYER it runs as the sub-player that owns the
// desktop video window, as the sub-player's own lighter program does (the player starts that
// one when it lies beside this one). Only this program reads pictures, so only it can put
// the user's wallpaper back.

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <utility>

#include "core/desktop/myMonitor.h"
#include "core/media/myInfoGet.h"
#include "core/media/myProgramContext.h"
#include "core/player/myMessages.h"
#include "core/player/myParam.h"
#include "core/system/myDemoPlaylist.h"
#include "core/system/myProgram.h"
#include "core/system/myUiThread.h"
#include "core/text/myUiText.h"
#include "platform/wayland/myWaylandConnection.h"
#include "platform/wayland/myWaylandWindowSystem.h"
#include "platform/x11/myX11Monitors.h"
#include "platform/x11/myX11WindowSystem.h"
#include "playback/myGstMediaProber.h"
#include "playback/myGstreamer.h"
#include "playback/myPlayerEngine.h"
#include "playback/myVideoSink.h"
#include "playback/myWallpaperDesktop.h"
#include "playback/myWallpaperTakeover.h"
#include "session/myDisplayChoice.h"
#include "session/myInstanceSocket.h"
#include "session/myMonitorWatch.h"
#include "session/myPlayerChannel.h"
#include "session/myQuitSignals.h"
#include "session/myWaylandSession.h"
#include "session/myX11Session.h"
#include "session/sub.h"
#include "ui/widgets/myMessageBox.h"
#include "ui/widgets/myQtKeyState.h"
#include "ui/widgets/myQtScreen.h"
#include "ui/widgets/myUiLanguage.h"
#include "ui/window/main.h"
#include "ui/window/mainBars.h"
#include "ui/window/mainInfo.h"
#include "ui/window/mainIntake.h"
#include "ui/window/mainPlayer.h"
#include "ui/window/mainSettings.h"
#include "ui/window/mainView.h"
#include "ui/window/myPlayerDesktop.h"

namespace {

using namespace skivra;

constexpr char16_t kInstanceMutexName[] = u"_d_gdo19dkg?Idodxx";
// A Wayland desktop without the layer shell: the video window lives under Xwayland, where
// the compositor may stack it anywhere.
constexpr char16_t kNoLayerShellStatus[] = u"このデスクトップはレイヤーシェルに対応していないため、"
                                           u"ビデオが壁紙として見えないことがあります";

// Calls from the playback graphs' and the information fetchers' threads, and calls that
// must not run inside the one that asks (a graph's event may destroy that graph), wait in
// the event loop for their turn; files are probed by GStreamer.
TMyProgramContext MakeProgramContext() {
    TMyProgramContext context;
    context.UiThread = std::make_shared<TMyUiThread>([](std::function<void()> call) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call),
                                  Qt::QueuedConnection);
    });
    context.MediaProber = MakeGstMediaProber();
    return context;
}

// The main window, its parts and the event loop, on whichever window system: the caller has
// made the window, the engine and the desktop for it. Returns the loop's exit status.
int RunMainWindow(TApp_Skivra& window, TMyPlayerEngine& engine, TMyPlayerDesktop& desktop,
                  const TMyProgramContext& context, const std::u16string& sStartStatus,
                  const std::function<void(TMyPlayerController&)>& fnWire = {}) {
    TMyMainPlayer player(window, engine, desktop, context);
    if (fnWire) {
        fnWire(player.Controller());
    }
    TMyMainInfo info(window, player.Controller());
    const TMyMainBars bars(window, player.Controller());
    TMyMainIntake intake(window, player.Controller(), player.Commands(), player);
    TMyMainSettings settings(window, player.Controller(), player, intake);
    window.SetParts({&player, &player, &intake, &settings, &info});
    QObject::connect(&window, &TApp_Skivra::Closed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    // Ended by a signal, the program closes its window the ordinary way.
    const TMyQuitSignals quitSignals([&window] {
        window.close();
        QCoreApplication::quit();
    });
    window.FormCreate();
    window.Action_Opt_TaskTrayExecute(nullptr);
    if (!sStartStatus.empty()) {
        player.View().SetStatusText(sStartStatus);
    }
    const int iResult = QCoreApplication::exec();
    // However the loop ended, the window is taken down while its parts still exist, and no
    // information request outlives them.
    window.FormDestroy();
    context.UiThread->SetTerminating();
    T_MyInfoGet::WaitForAll();
    return iResult;
}

// On an X server: the sub-player owns the video window, and the user's wallpaper is taken
// over while the video plays.
int RunOnX11(QApplication& app, const TMyProgramContext& context, bool bLayerShellMissing) {
    const TMyMonitorWatch monitors;
    // A player that was killed while the key-colour wallpaper was installed left a journal:
    // the user's wallpaper comes back before anything else happens.
    const TMyWallpaperEnvironment wallpaper = MakeDesktopWallpaperEnvironment();
    RestoreWallpaperJournal(wallpaper);
    // Outlives the window: however the program ends, the user's wallpaper comes back here
    // at the latest.
    TMyVideoWallpaper videoWallpaper(wallpaper);

    TMyX11Session session;
    auto* pX11 = app.nativeInterface<QNativeInterface::QX11Application>();
    const std::unique_ptr<TMyWindowSystem> windowSystem =
        MakeX11WindowSystem(pX11 ? pX11->display() : nullptr, session.Connection());
    TApp_Skivra window;
    window.SetWindowSystem(windowSystem.get());
    // The panel lives inside the main window, so a second start finds the window through it.
    TMyPlayerChannel channel(session, window.winId());
    TMyGstPlayerEngine engine(context.MediaProber);
    TMyMainWindowDesktop desktop(window, *window.Panel_Video, channel,
                                 windowSystem->DesktopWindows(), videoWallpaper, [&monitors] {
                                     TMyX11MonitorSource* pSource = monitors.Source();
                                     return pSource ? pSource->RootOrigin() : TMyPoint{};
                                 });
    return RunMainWindow(window, engine, desktop, context,
                         bLayerShellMissing ? UiText(kNoLayerShellStatus) : u"");
}

// On a Wayland compositor with the layer shell: this process owns the video's surface, and
// the user's wallpaper is never touched.
int RunOnWayland(TMyWaylandConnection& connection, const TMyProgramContext& context) {
    TMyWaylandSession session(connection);
    TMyWaylandWindowSystem windowSystem(connection, std::make_shared<TMyQtKeyStateSource>());
    TApp_Skivra window;
    window.SetWindowSystem(&windowSystem);
    TMyWaylandDesktopWindows& videoWindows = windowSystem.VideoWindows();
    auto video = std::make_shared<TMyWaylandVideo>();
    video->pDisplay = connection.Display();
    video->iHiddenWindow = videoWindows.HiddenWindow();
    if (TMyWaylandDesktopWindows::kCommitForEachFrame) {
        video->fnBeforeFrame = [&videoWindows](std::uint64_t iWindow) {
            videoWindows.BeforeFrame(iWindow);
        };
    }
    TMyGstPlayerEngine engine(context.MediaProber, video);
    TMyLayerShellDesktop desktop(window, *window.Panel_Video, videoWindows,
                                 windowSystem.DesktopWindows());
    // Later starts find the player through its socket; it comes to the front for them.
    const TMyInstanceSocket door(kInstanceMutexName, [&window](const std::u16string&) {
        if (window.isMinimized()) {
            window.showNormal();
        }
        BringWindowToFront(&window);
    });
    // Without its compositor the program has nothing left to show.
    QObject::connect(&session, &TMyWaylandSession::Lost, &window, [&window] {
        window.close();
        QCoreApplication::quit();
    });
    return RunMainWindow(
        window, engine, desktop, context, u"", [&desktop](TMyPlayerController& controller) {
            desktop.FollowFirstScreen([&controller] { controller.FollowMainWindowMonitor(); });
        });
}

int RunPlayer(int argc, char** argv) {
    TMyDisplayChoice display = ChooseDisplay();
    QApplication app(argc, argv);
    // The user's language before the first text: Japanese under a Japanese locale, else English.
    InstallUiLanguage();
    const std::u16string sTitle = GetProgramProductName();
    app.setApplicationName(QString::fromStdU16String(sTitle));
    const auto fnShowAlreadyRunning = [&sTitle] {
        ShowTopMessageBox(Tr(u"すでに起動しています"), QString::fromStdU16String(sTitle));
    };
    if (display.Wayland
            ? HandOverToRunningPlayer(kInstanceMutexName, fnShowAlreadyRunning)
            : ActivatePrevInstance(kInstanceMutexName, TMyPlayerChannel::kMainWindowClass,
                                   fnShowAlreadyRunning, u"")) {
        return 0;
    }
    // The codec plugins load while the window is made: the first frame waits for them otherwise.
    const std::jthread plugins = PreloadPlaybackPlugins();
    // An installed copy's first start plays the demo clip installed with it.
    SeedDemoPlaylist(GetProgramFileName(), SKIVRA_INSTALLED_DEMO_CLIP);
    const TMyProgramContext context = MakeProgramContext();
    if (display.Wayland) {
        return RunOnWayland(*display.Wayland, context);
    }
    return RunOnX11(app, context, display.bLayerShellMissing);
}

} // namespace

int main(int argc, char** argv) {
    if (MyParam().OptionExists(kSubPlayerOption)) {
        // The player normally gives the user's wallpaper back itself; when it was killed,
        // the takeover's journal is still there and the sub-player puts the wallpaper back.
        return RunSubPlayer(argc, argv, [] {
            if (auto monitors = TMyX11MonitorSource::Open()) {
                SetMonitorSource(monitors);
            }
            RestoreWallpaperJournal(MakeDesktopWallpaperEnvironment());
        });
    }
    return RunPlayer(argc, argv);
}
