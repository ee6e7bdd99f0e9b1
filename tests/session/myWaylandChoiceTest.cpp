// Which window system the program takes, on a Wayland session (headless sway with the
// layer shell, tests/kit/with-sway), and the later start's door to a running player there.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdlib>
#include <future>
#include <string>

#include "core/system/myInstanceLock.h"
#include "kit/ScopedEnv.h"
#include "kit/TempFolder.h"
#include "platform/wayland/myWaylandConnection.h"
#include "session/myDisplayChoice.h"
#include "session/myInstanceSocket.h"

namespace skivra {
namespace {

TEST(DisplayChoiceTest, WaylandWithTheLayerShellUnlessX11IsAskedFor) {
    ASSERT_TRUE(std::getenv("WAYLAND_DISPLAY")) << "not under tests/kit/with-sway";
    struct TCase {
        const char* pForced;
        const char* pWayland; // nullptr: the session's
        bool bWayland;
        const char* pPlatform;
    };
    for (const TCase& c :
         {TCase{nullptr, nullptr, true, "wayland"}, TCase{"wayland", nullptr, true, "wayland"},
          TCase{"x11", nullptr, false, "xcb"},
          // A compositor that is gone: X11, with nothing to say about a layer
          // shell.
          TCase{nullptr, "/nonexistent/wayland-9", false, "xcb"}}) {
        const test::TMyScopedEnv forced("SKIVRA_WINDOW_SYSTEM", c.pForced);
        const test::TMyScopedEnv wayland("WAYLAND_DISPLAY",
                                         c.pWayland ? c.pWayland : std::getenv("WAYLAND_DISPLAY"));
        const test::TMyScopedEnv platform("QT_QPA_PLATFORM", nullptr);
        const TMyDisplayChoice choice = ChooseDisplay();
        SCOPED_TRACE(c.pForced ? c.pForced : "(auto)");
        EXPECT_EQ(choice.Wayland != nullptr, c.bWayland);
        EXPECT_FALSE(choice.bLayerShellMissing);
        EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), c.pPlatform);
    }
    // A platform without windows that the caller chose stays.
    const test::TMyScopedEnv forced("SKIVRA_WINDOW_SYSTEM", "x11");
    const test::TMyScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    ChooseDisplay();
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
}

TEST(InstanceSocketTest, ALaterStartsTextReachesTheRunningPlayer) {
    const test::TempFolder runtime;
    const test::TMyScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const std::u16string sName = u"socket-test";
    ASSERT_FALSE(MutexAlreadyExists(sName)); // this process is the running player
    std::u16string sHeard;
    int iHeard = 0;
    const TMyInstanceSocket door(sName, [&](const std::u16string& sText) {
        sHeard = sText;
        ++iHeard;
    });
    ASSERT_TRUE(door.IsListening());

    // The later start writes from its own thread; the player hears it in its event loop.
    const std::u16string sLong(100000, u'ア'); // more than one read of the socket
    for (const std::u16string& sText : {std::u16string(u"/LATER ファイル.mp4"), sLong}) {
        auto sent = std::async(std::launch::async, [&] {
            return SendToRunningPlayer(sName, sText, std::chrono::seconds(30));
        });
        const int iBefore = iHeard;
        while (sent.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        EXPECT_TRUE(sent.get());
        EXPECT_EQ(iHeard, iBefore + 1);
        EXPECT_EQ(sHeard, sText);
    }
}

TEST(InstanceSocketTest, NobodyListeningIsNoHandOver) {
    const test::TempFolder runtime;
    const test::TMyScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    EXPECT_FALSE(SendToRunningPlayer(u"nobody", u"/LATER", std::chrono::milliseconds(200)));
}

} // namespace
} // namespace skivra
