// The program's own pieces on an X server: the main window with the playlist and the player
// plugged in, the GStreamer engine, the X11 desktop and a real sub-player process (the built
// program) that owns the desktop video window. A playlist of generated clips plays through
// as the wallpaper; an audio file in between gives the user's wallpaper back and the next
// video takes the desktop again; stop leaves the user's wallpaper exactly as it was.
#include "core/lists/myWStrings.h"
#include "core/text/myUnicode.h"
#include "core/wallpaper/myWallpaperJournal.h"
#include "kit/TempFolder.h"
#include "kit/qtTestApp.h"
#include "kit/screenPixels.h"
#include "playback/myGstMediaProber.h"
#include "playback/myWallpaperDesktop.h"
#include "playback/myWallpaperTakeover.h"
#include "session/myMonitorWatch.h"
#include "ui/window/main.h"
#include "ui/window/wiredPlayer.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace skivra {
namespace {

using A = TMyActionId;

class MainDesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FClips = new test::TempFolder();
        const std::string sCommand =
            std::string(SKIVRA_TEST_TOOLS) + "/make-playback-clips '" + FClips->Path() + "'";
        ASSERT_EQ(std::system(sCommand.c_str()), 0) << sCommand;
    }
    static void TearDownTestSuite() { delete FClips; }

    void SetUp() override {
        ASSERT_NE(monitors.Source(), nullptr);

        // The user's wallpaper: stripes tiled over the root by a wallpaper setter.
        QImage picture(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                picture.setPixel(x, y, qRgb(200, (x * 6) & 0xFF, (y * 8) & 0xFF));
            }
        }
        const std::string sPicture = data.Path() + "/user.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(sPicture), "png"));
        ASSERT_EQ(std::system(("feh --no-fehbg --bg-tile '" + sPicture + "'").c_str()), 0);
        ASSERT_TRUE(test::WaitFor([&] {
            wallpaper = test::Screenshot();
            return wallpaper.pixel(1, 1) == picture.pixel(1, 1);
        }));

        window.SetParts({&player, &player, nullptr, nullptr, nullptr});
        window.FormCreate();
        // Out of the screenshots' way; its place still decides the monitor.
        window.hide();
    }
    void TearDown() override { window.FormDestroy(); }

    static std::u16string Clip(std::u16string_view sName) { return *FClips / sName; }

    bool ShowsVideo() {
        return test::WaitFor(
            [&] { return test::VideoShare(test::Screenshot(), &wallpaper) > 0.5; });
    }
    bool ShowsTheUsersWallpaper() {
        return test::WaitFor([&] { return test::Screenshot() == wallpaper; });
    }

    static inline test::TempFolder* FClips = nullptr;

    // The program's data files, the takeover's journal among them, stay in the test's folder
    // (the sub-player inherits the setting); set before the player is made.
    class TDataFolder : public test::TempFolder {
    public:
        TDataFolder() { setenv("SKIVRA_DATA_DIR", Path().c_str(), 1); }
        ~TDataFolder() { unsetenv("SKIVRA_DATA_DIR"); }
        TDataFolder(const TDataFolder&) = delete;
        TDataFolder& operator=(const TDataFolder&) = delete;
    };

    TDataFolder data;
    QImage wallpaper;
    const TMyMonitorWatch monitors;
    test::TWiredPlayer wired{monitors};
    TApp_Skivra& window = wired.window;
    TMyPlayerChannel& channel = wired.channel;
    TMyMainPlayer& player = wired.player;
};

TEST_F(MainDesktopTest, AClipListPlaysThroughAsTheWallpaperWithTheUsersBackBetweenAndAfter) {
    TMyWStrings& playlist = player.Playlist();
    playlist.Add(Clip(u"bars-720.mp4"));
    playlist.Add(Clip(u"tone.mp3"));
    playlist.Add(Clip(u"seek-10s.mp4"));
    player.RefreshPlaylist();
    window.PopupMenu_MainPopup();

    window.Action(A::Action_Play_Next)->trigger();
    ASSERT_TRUE(player.IsGraphLoaded()) << window.StatusBar_Hint->currentMessage().toStdString();
    EXPECT_NE(channel.SubPlayerWindow(), 0U);
    EXPECT_TRUE(wired.videoWallpaper.IsVideoWallpaperApplied());
    EXPECT_TRUE(ShowsVideo());

    // The first clip ends by itself; the audio file gives the desktop back to the user.
    ASSERT_TRUE(test::WaitFor([&] { return player.Controller().ItemIndex() == 1; }));
    EXPECT_FALSE(wired.videoWallpaper.IsVideoWallpaperApplied());
    EXPECT_TRUE(ShowsTheUsersWallpaper());

    // The next video takes the desktop again.
    window.Action(A::Action_Play_Next)->trigger();
    ASSERT_EQ(player.Controller().ItemIndex(), 2);
    EXPECT_TRUE(wired.videoWallpaper.IsVideoWallpaperApplied());
    EXPECT_TRUE(ShowsVideo());

    // Stop: the user's wallpaper is back exactly, and no journal of the takeover is left.
    window.Action(A::Action_Play_Stop)->trigger();
    EXPECT_FALSE(wired.videoWallpaper.IsVideoWallpaperApplied());
    EXPECT_TRUE(ShowsTheUsersWallpaper());
    EXPECT_EQ(access(Utf16ToUtf8(GetWallpaperJournalFileName()).c_str(), F_OK), -1);
}

// Seconds of a time text ("7", "1:05", "1:00:05"); -1 for anything else.
double TimeTextSeconds(const QString& sText) {
    double fSeconds = 0;
    for (const QString& sPart : sText.split(u':')) {
        bool bNumber = false;
        const int iPart = sPart.toInt(&bNumber);
        if (!bNumber || iPart < 0) {
            return -1;
        }
        fSeconds = fSeconds * 60 + iPart;
    }
    return fSeconds;
}

// The time label reads the position of the clock the picture is shown by: a clip of ten
// seconds reaches its length only after playing that long, however slow the machine (an audio
// path that swallows the file at once would read "10/10" from the first second).
TEST_F(MainDesktopTest, TheTimeLabelFollowsThePlayingClock) {
    player.Playlist().Add(Clip(u"seek-10s.mp4"));
    player.RefreshPlaylist();
    window.PopupMenu_MainPopup();
    QElapsedTimer sinceStart;
    sinceStart.start();
    window.Action(A::Action_Play_Next)->trigger();
    ASSERT_TRUE(player.IsGraphLoaded()) << window.StatusBar_Hint->currentMessage().toStdString();

    QString sAhead;
    double fShown = 0;
    QString sLast;
    const bool bMoved = test::WaitFor(
        [&] {
            sLast = window.Label_Time->text();
            const QStringList parts = sLast.split(u'/');
            if (parts.size() != 2 || TimeTextSeconds(parts[1]) != 10) {
                return false;
            }
            fShown = TimeTextSeconds(parts[0]);
            // The label rounds to whole seconds: half a second ahead of the clock, at most.
            if (fShown > sinceStart.elapsed() / 1000.0 + 1.0 && sAhead.isEmpty()) {
                sAhead = QStringLiteral("%1 after %2 ms").arg(sLast).arg(sinceStart.elapsed());
            }
            return fShown >= 3;
        },
        60000);
    EXPECT_TRUE(bMoved) << "the label stayed at " << sLast.toStdString();
    EXPECT_TRUE(sAhead.isEmpty()) << "the label ran ahead of the clock: " << sAhead.toStdString();
    // Still the same clip, still on the desktop: it did not end early.
    EXPECT_EQ(player.Controller().ItemIndex(), 0);
    EXPECT_TRUE(wired.videoWallpaper.IsVideoWallpaperApplied());
    window.Action(A::Action_Play_Stop)->trigger();
    EXPECT_TRUE(ShowsTheUsersWallpaper());
}

} // namespace
} // namespace skivra
