#pragma once

#include "core/text/myUnicode.h"
#include "platform/x11/myX11Monitors.h"
#include "platform/x11/myX11WindowSystem.h"
#include "playback/myGstMediaProber.h"
#include "playback/myPlayerEngine.h"
#include "playback/myWallpaperDesktop.h"
#include "playback/myWallpaperTakeover.h"
#include "session/myMonitorWatch.h"
#include "session/myPlayerChannel.h"
#include "session/myX11Session.h"
#include "ui/window/main.h"
#include "ui/window/mainPlayer.h"
#include "ui/window/myPlayerDesktop.h"
#include "ui/window/windowContext.h"

#include <memory>

namespace skivra::test {

// The player wired as the program wires it on this display: the process's X session and
// window system, the main window, the channel to a real sub-player of the built program,
// the GStreamer engine, the video wallpaper on the running desktop and the window's desktop,
// and the program's context: posted calls wait in the event loop, files are probed by
// GStreamer.
struct TWiredPlayer {
    explicit TWiredPlayer(const TMyMonitorWatch& monitors)
        : context(WindowContext(MakeGstMediaProber())),
          windowSystem(MakeX11WindowSystem(nullptr, session.Connection())),
          channel(session, window.winId(), Utf8ToUtf16(SKIVRA_PROGRAM).value()),
          engine(context.MediaProber), videoWallpaper(MakeDesktopWallpaperEnvironment()),
          desktop(window, *window.Panel_Video, channel, windowSystem->DesktopWindows(),
                  videoWallpaper,
                  [&monitors] {
                      TMyX11MonitorSource* pSource = monitors.Source();
                      return pSource ? pSource->RootOrigin() : TMyPoint{};
                  }),
          player(window, engine, desktop, context) {}

    const TMyProgramContext context;
    TMyX11Session session;
    const std::unique_ptr<TMyWindowSystem> windowSystem;
    TApp_Skivra window;
    TMyPlayerChannel channel;
    TMyGstPlayerEngine engine;
    TMyVideoWallpaper videoWallpaper;
    TMyMainWindowDesktop desktop;
    TMyMainPlayer player;
};

} // namespace skivra::test
