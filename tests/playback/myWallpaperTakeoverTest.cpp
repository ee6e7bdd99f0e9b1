/*
 * Tests the takeover that installs a bitmap showing a key colour on one monitor, and then gives
 * the user's wallpaper and layout values back. The fixture builds a file-backed store, a 9 by 7
 * user picture and a TMyWallpaperEnvironment whose geometry, bitmap path and journal path all lie
 * in a temporary folder. TMyWallpaperTakeover installs when constructed and restores when
 * destroyed, Execute moves the key to another monitor, and TMyVideoWallpaper offers the same
 * through apply and release calls. When the journal cannot be written, nothing is touched. Forked
 * children that exit while applied let the tests check the restore done at the next start; other
 * tests cover failures, a desktop whose store changes, a user who changes the wallpaper meanwhile,
 * and the GNOME and X11 root stores.
 */
#include "playback/myWallpaperTakeover.h"

#include "core/text/myFileUri.h"
#include "core/text/myUnicode.h"
#include "core/wallpaper/myFileWallpaperStore.h"
#include "core/wallpaper/myGnomeWallpaperStore.h"
#include "core/wallpaper/myWallpaperJournal.h"
#include "core/wallpaper/myWallpaperStore.h"
#include "kit/GnomeSettings.h"
#include "kit/TempFolder.h"
#include "kit/WallpaperTestImages.h"
#include "platform/x11/myX11RootWallpaperStore.h"
#include "playback/myQtPictureCodec.h"
#include "playback/myWallpaperDesktop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace skivra {
namespace {

using test::Layouts;
using test::Mod;
using test::MonitorAt;
using test::NumberedImage;
using test::ShowsOnScreen;

// Each colour is given in both byte orders: clDesk and clKey go to the store and the engine,
// rgbDesk and rgbKey are compared with pixels.
constexpr std::uint32_t clDesk = 0x605040;
const QRgb rgbDesk = qRgb(0x40, 0x50, 0x60);
constexpr std::uint32_t clKey = 0x100010;
const QRgb rgbKey = qRgb(16, 0, 16);

class TakeoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings file must exist with its desktop colour before the next line builds the
        // store from it.
        std::ofstream(folder.Path() + "/desktop.txt") << "@DesktopColor=" << clDesk << "\n";
        store = std::make_shared<TMyFileWallpaperStore>(folder / u"desktop.txt");
        picture = NumberedImage(9, 7);
        sPicture = folder / u"user.bmp";
        ASSERT_TRUE(picture.save(QString::fromStdU16String(sPicture), "bmp"));
        // Layout 1 is the default; a test can switch to another with UseLayout.
        UseLayout(Layouts()[1].monitors);
    }
    void UseLayout(std::vector<QRect> monitors) {
        geometry = TMyDesktopGeometry::FromMonitors(std::move(monitors));
        env.Store = store;
        // The lambda reads the fixture's geometry each time it is called, so a later UseLayout
        // takes effect without resetting env.Geometry.
        env.Geometry = [this] {
            return geometry;
        };
        // Both files lie in the temporary folder, so each test starts with no bitmap and no
        // journal.
        env.BitmapFileName = folder / u"skivra.wallpaper.bmp";
        env.JournalFileName = folder / u"skivra.wallpaper.journal";
    }
    // A missing optional leaves that value unwritten, so a test can give a store with no tile or
    // style value at all; the wallpaper name is always set.
    void GiveUser(std::optional<std::u16string> sTile, std::optional<std::u16string> sStyle,
                  std::u16string_view sWallpaper) {
        if (sTile) {
            store->WriteValue(u"TileWallpaper", *sTile);
        }
        if (sStyle) {
            store->WriteValue(u"WallpaperStyle", *sStyle);
        }
        store->SetDesktopWallpaper(sWallpaper);
    }
    // What the desktop shows at a screen point: the installed bitmap tiled from the
    // primary's top-left.
    QImage Installed() {
        // The bitmap's name is whatever the store reports now; an empty name makes the open below
        // fail.
        const QString sName = QString::fromStdU16String(store->GetDesktopWallpaper().value_or(u""));
        QFile file(sName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The first 30 bytes of a BMP cover the 14-byte file header and the start of the info
        // header, where byte 28 holds the bits per pixel; 24 means no alpha channel.
        const QByteArray header = file.read(30);
        EXPECT_EQ(header.size(), 30);
        EXPECT_EQ(header.left(2), "BM");
        EXPECT_EQ(header.at(28), 24) << "bits per pixel";
        return QImage(sName, "bmp");
    }
    ::testing::AssertionResult ShowsKeyOn(int iMonitor) {
        const QImage bitmap = Installed();
        // The user's picture is expected to tile from the primary's corner, that of monitor 0.
        const QRect& anchor = geometry.Monitors[0];
        // view is what the screen shows over the desktop rectangle when the bitmap tiles from
        // screen (0, 0): desktop pixel (x, y) is screen point (x + left, y + top).
        QImage view(geometry.Desktop.size(), QImage::Format_RGB32);
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                view.setPixel(x, y,
                              bitmap.pixel(Mod(x + geometry.Desktop.left(), bitmap.width()),
                                           Mod(y + geometry.Desktop.top(), bitmap.height())));
            }
        }
        return ShowsOnScreen(view, geometry, [&](int X, int Y) {
            const int m = MonitorAt(geometry, X, Y);
            if (m < 0) {
                // Off the monitors the view is compared with itself, so any colour passes there.
                return view.pixel(X - geometry.Desktop.left(), Y - geometry.Desktop.top());
            }
            if (m == iMonitor) {
                return rgbKey;
            }
            return picture.pixel(Mod(X - anchor.left(), 9), Mod(Y - anchor.top(), 7));
        });
    }
    QByteArray Bytes(std::u16string_view sName) {
        QFile file(QString::fromStdU16String(std::u16string(sName)));
        // An unreadable file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::TempFolder folder;
    std::shared_ptr<TMyFileWallpaperStore> store;
    TMyDesktopGeometry geometry;
    TMyWallpaperEnvironment env;
    QImage picture;
    std::u16string sPicture;
};

TEST_F(TakeoverTest, KeyColourOnTheMonitorAndTheUserBackAfterwards) {
    // Layouts whose first monitor is the primary, on every monitor of each.
    for (const std::size_t iLayout : {0u, 1u, 2u, 3u, 4u, 6u}) {
        // Layout 5 is skipped because its first monitor is not the primary.
        UseLayout(Layouts()[iLayout].monitors);
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(geometry.Monitors.size()); ++i) {
            // Style 10 with tiling off is read by the engine as the centre style, and it comes
            // back as "0", not "10".
            GiveUser(u"0", u"10", sPicture);
            {
                // The engine applies in its constructor; the closing brace ends its life, which
                // restores the user's values.
                TMyWallpaperTakeover engine(env, i, clKey, std::nullopt);
                EXPECT_TRUE(engine.Applied());
                EXPECT_EQ(engine.WallMonitor(), i);
                EXPECT_EQ(engine.WallPaperName(), sPicture);
                EXPECT_EQ(engine.WallpaperStyle(), wsCenter);
                // While applied, the store names our bitmap and is set to tile ("1", "1"), so the
                // bitmap repeats from the primary's corner.
                EXPECT_EQ(store->GetDesktopWallpaper(), env.BitmapFileName);
                EXPECT_EQ(store->ReadValue(u"TileWallpaper"), u"1");
                EXPECT_EQ(store->ReadValue(u"WallpaperStyle"), u"1");
                EXPECT_TRUE(ShowsKeyOn(i)) << Layouts()[iLayout].pName << ", monitor " << i;
                EXPECT_TRUE(WallpaperJournalExists(env.JournalFileName));
            }
            // After destruction the user's picture, tile "0" and style "0" are back, and the
            // journal is removed.
            EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
            EXPECT_EQ(store->ReadValue(u"TileWallpaper"), u"0");
            EXPECT_EQ(store->ReadValue(u"WallpaperStyle"), u"0");
            EXPECT_FALSE(WallpaperJournalExists(env.JournalFileName));
        }
    }
}

TEST_F(TakeoverTest, LayoutValuesForcedAndRestored) {
    struct Case {
        std::optional<std::u16string> sTile, sStyle;
        bool bWritesOnApply;
        std::u16string_view sTileBack, sStyleBack;
    };
    // Each case gives the starting tile and style values, whether applying must write values, and
    // what they read after the restore. With no values at all, or with tiling already on, the
    // store already reads as tiling and nothing is written.
    const Case cases[] = {
        {u"0", u"10", true, u"0", u"0"},
        {std::nullopt, std::nullopt, false, u"1", u"1"},
        {u"1", u"0", false, u"1", u"1"},
        {u"0", u"2", true, u"0", u"2"},
    };
    for (const Case& c : cases) {
        // Truncating the settings file starts each case with only the desktop colour, so values
        // left out are really absent.
        std::ofstream(folder.Path() + "/desktop.txt", std::ios::trunc)
            << "@DesktopColor=" << clDesk << "\n";
        GiveUser(c.sTile, c.sStyle, sPicture);
        // The write count taken before the engine exists shows whether applying wrote any tile or
        // style value.
        const int iWrites = store->ValueWriteCount();
        {
            TMyWallpaperTakeover engine(env, 0, clKey, std::nullopt);
            EXPECT_EQ(store->ValueWriteCount() != iWrites, c.bWritesOnApply);
            EXPECT_EQ(ReadWallpaperStyle(*store), wsTiling);
            EXPECT_TRUE(ShowsKeyOn(0));
        }
        EXPECT_EQ(store->ReadValue(u"TileWallpaper"), c.sTileBack);
        EXPECT_EQ(store->ReadValue(u"WallpaperStyle"), c.sStyleBack);
    }
}

TEST_F(TakeoverTest, RepeatedAndMovedApplies) {
    GiveUser(u"0", u"0", sPicture);
    // This engine lives to the end of the test, so every Execute below works on the same takeover.
    TMyWallpaperTakeover engine(env, 0, clKey, std::nullopt);
    const QByteArray first = Bytes(env.BitmapFileName);
    ASSERT_FALSE(first.isEmpty());
    // The same monitor again starts from the installed bitmap and gives the same file; the
    // colour of a later call does not change the key.
    EXPECT_TRUE(engine.Execute(0, 0x00FF00, std::nullopt));
    EXPECT_EQ(Bytes(env.BitmapFileName), first);
    // Another monitor starts from the user's picture: monitor 0 shows it again.
    EXPECT_TRUE(engine.Execute(1, clKey, std::nullopt));
    EXPECT_TRUE(ShowsKeyOn(1));
    // Out of range: the monitor under the main window, or monitor 0 when it is on none.
    EXPECT_TRUE(engine.Execute(5, clKey, QPoint(0, 0)));
    EXPECT_EQ(engine.WallMonitor(), 0);
    EXPECT_TRUE(ShowsKeyOn(0));
    // -1 also goes by the point: (45, 3) lies on monitor 1 of layout 1, and (-100, -100) lies on
    // no monitor, which falls back to monitor 0.
    EXPECT_TRUE(engine.Execute(-1, clKey, QPoint(45, 3)));
    EXPECT_EQ(engine.WallMonitor(), 1);
    EXPECT_TRUE(engine.Execute(-1, clKey, QPoint(-100, -100)));
    EXPECT_EQ(engine.WallMonitor(), 0);
}

TEST_F(TakeoverTest, UserWithoutPicture) {
    // An empty name means the user has no picture, so outside the key the bitmap shows the desktop
    // colour.
    GiveUser(u"0", u"0", u"");
    {
        TMyWallpaperTakeover engine(env, 1, clKey, std::nullopt);
        const QImage bitmap = Installed();
        // (5, 5) lies on monitor 0, and (45, 5) on monitor 1, the key monitor.
        EXPECT_EQ(bitmap.pixel(5, 5), rgbDesk);
        EXPECT_EQ(bitmap.pixel(45, 5), rgbKey);
    }
    EXPECT_EQ(store->GetDesktopWallpaper(), u"");
    // Three sets in all, counting the one made by GiveUser.
    EXPECT_EQ(store->SetCount(), 3);
}

TEST_F(TakeoverTest, VideoWallpaperAppliesAndReleases) {
    GiveUser(u"0", u"0", sPicture);
    {
        // Constructing TMyVideoWallpaper applies nothing yet.
        TMyVideoWallpaper wallpaper(env);
        EXPECT_FALSE(wallpaper.IsVideoWallpaperApplied());
        // The main window's monitor.
        EXPECT_TRUE(wallpaper.ApplyVideoWallpaper(QPoint(41, 0), clKey));
        EXPECT_TRUE(ShowsKeyOn(1));
        EXPECT_TRUE(wallpaper.ApplyVideoWallpaper(std::nullopt, clKey));
        EXPECT_TRUE(ShowsKeyOn(0));
        wallpaper.ReleaseVideoWallpaper();
        EXPECT_FALSE(wallpaper.IsVideoWallpaperApplied());
        EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
        // A second release finds nothing applied and changes nothing.
        wallpaper.ReleaseVideoWallpaper(); // nothing left to release
        EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);

        // Applied when it ends: its end gives the user's wallpaper back.
        EXPECT_TRUE(wallpaper.ApplyVideoWallpaper(std::nullopt, clKey));
        EXPECT_TRUE(ShowsKeyOn(0));
    }
    EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
    // Without a store nothing is ever applied.
    TMyVideoWallpaper bare({});
    EXPECT_FALSE(bare.ApplyVideoWallpaper(std::nullopt, clKey));
    EXPECT_FALSE(bare.IsVideoWallpaperApplied());
}

// The desktop changed after the start (an icon manager that keeps the wallpaper in its own
// settings started later): each new takeover works on the store found then, and gives that
// store's user values back; the store of the start is left alone.
TEST_F(TakeoverTest, EachTakeoverWorksOnTheStoreOfTheDesktopThen) {
    GiveUser(u"0", u"0", sPicture);
    // A second settings file stands for the store of a desktop that started later, and it has a
    // picture of its own.
    std::ofstream(folder.Path() + "/later.txt") << "@DesktopColor=" << clDesk << "\n";
    const auto later = std::make_shared<TMyFileWallpaperStore>(folder / u"later.txt");
    const std::u16string sLaterPicture = folder / u"later.bmp";
    ASSERT_TRUE(NumberedImage(5, 3).save(QString::fromStdU16String(sLaterPicture), "bmp"));
    later->SetDesktopWallpaper(sLaterPicture);
    std::shared_ptr<TMyDesktopWallpaperStore> running = later;
    // FindStore is called at each apply. running is captured by reference, so setting it to null
    // below changes the answer.
    env.FindStore = [&] {
        return running;
    };
    TMyVideoWallpaper wallpaper(env);
    ASSERT_TRUE(wallpaper.ApplyVideoWallpaper(std::nullopt, clKey));
    EXPECT_EQ(later->GetDesktopWallpaper(), env.BitmapFileName);
    EXPECT_EQ(store->GetDesktopWallpaper(), sPicture) << "the store of the start is left alone";
    wallpaper.ReleaseVideoWallpaper();
    EXPECT_EQ(later->GetDesktopWallpaper(), sLaterPicture);

    // No store found now: the one of the start serves.
    running = nullptr;
    ASSERT_TRUE(wallpaper.ApplyVideoWallpaper(std::nullopt, clKey));
    EXPECT_EQ(store->GetDesktopWallpaper(), env.BitmapFileName);
    wallpaper.ReleaseVideoWallpaper();
    EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
}

// A player killed while the key colour is installed leaves its journal; the next start
// puts the user's desktop back from it.
TEST_F(TakeoverTest, JournalSurvivesACrash) {
    GiveUser(u"0", u"2", sPicture);
    // The child installs, then leaves through _exit with the engine leaked, so no destructor
    // restores anything; its exit status reports whether the install worked.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto* engine = new TMyWallpaperTakeover(env, 1, clKey, std::nullopt);
        _exit(engine->Applied() ? 0 : 1); // dies without restoring anything
    }
    int iStatus = 0;
    // The parent waits for the child so that all of the child's changes are made before they are
    // checked.
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    EXPECT_EQ(store->GetDesktopWallpaper(), env.BitmapFileName);
    const std::optional<TMyWallpaperJournalRecord> rec = ReadWallpaperJournal(env.JournalFileName);
    ASSERT_TRUE(rec);
    // The record keeps the store's kind, the user's picture and the style read at the time: "2" is
    // wsStretch.
    EXPECT_EQ(rec->StoreKind, u"file");
    EXPECT_EQ(rec->WallPaperName, sPicture);
    EXPECT_EQ(rec->Style, wsStretch);

    // An engine created now takes the user's values from the journal, never our bitmap.
    {
        TMyWallpaperTakeover engine(env, 0, clKey, std::nullopt);
        EXPECT_EQ(engine.WallPaperName(), sPicture);
        EXPECT_EQ(engine.WallpaperStyle(), wsStretch);
        // After the restore and the new apply, only the new key on monitor 0 remains.
        EXPECT_TRUE(ShowsKeyOn(0)); // the old key area on monitor 1 is gone
    }
    EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
    EXPECT_EQ(store->ReadValue(u"WallpaperStyle"), u"2");

    // The start-up restore.
    ASSERT_TRUE(WriteWallpaperJournal(env.JournalFileName, *rec));
    store->SetDesktopWallpaper(env.BitmapFileName);
    WriteTilingStyle(*store);
    // Returns true when it restored something; after that the journal is gone.
    EXPECT_TRUE(RestoreWallpaperJournal(env));
    EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
    EXPECT_EQ(store->ReadValue(u"TileWallpaper"), u"0");
    EXPECT_EQ(store->ReadValue(u"WallpaperStyle"), u"2");
    EXPECT_FALSE(WallpaperJournalExists(env.JournalFileName));
    EXPECT_FALSE(RestoreWallpaperJournal(env)); // nothing to do
}

TEST_F(TakeoverTest, OurBitmapIsNeverTheUsersWallpaper) {
    // The store names our own bitmap, which must be read as no picture, so the restore writes an
    // empty name.
    GiveUser(u"1", u"1", env.BitmapFileName);
    {
        TMyWallpaperTakeover engine(env, 0, clKey, std::nullopt);
        EXPECT_EQ(engine.WallPaperName(), u"");
    }
    EXPECT_EQ(store->GetDesktopWallpaper(), u"");
}

TEST_F(TakeoverTest, JournalOfAnotherDesktopIsLeftAlone) {
    GiveUser(u"0", u"0", sPicture);
    // A gnome-kind record does not match the file store, so nothing is restored, nothing is set
    // beyond GiveUser's one set, and the journal stays.
    ASSERT_TRUE(
        WriteWallpaperJournal(env.JournalFileName, {u"gnome", u"/elsewhere.jpg", wsTiling, u""}));
    EXPECT_FALSE(RestoreWallpaperJournal(env));
    EXPECT_EQ(store->SetCount(), 1);
    EXPECT_TRUE(WallpaperJournalExists(env.JournalFileName));
}

TEST_F(TakeoverTest, FailuresLeaveTheUsersDesktopAsItWas) {
    GiveUser(u"0", u"2", sPicture);
    const int iSets = store->SetCount();
    // The bitmap cannot be written.
    {
        TMyWallpaperEnvironment broken = env;
        // A folder that does not exist makes the bitmap impossible to write.
        broken.BitmapFileName = folder / u"missing/skivra.wallpaper.bmp";
        TMyWallpaperTakeover engine(broken, 0, clKey, std::nullopt);
        EXPECT_FALSE(engine.Applied());
        EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
        EXPECT_EQ(store->ReadValue(u"TileWallpaper"), u"0");
        EXPECT_EQ(store->ReadValue(u"WallpaperStyle"), u"2");
    }
    EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
    // The journal cannot be written: nothing is touched at all.
    {
        TMyWallpaperEnvironment broken = env;
        // Without a journal nothing is changed, neither values nor wallpaper, and Execute fails as
        // well.
        broken.JournalFileName = folder / u"missing/skivra.wallpaper.journal";
        const int iWrites = store->ValueWriteCount();
        const int iSetsBefore = store->SetCount();
        TMyWallpaperTakeover engine(broken, 0, clKey, std::nullopt);
        EXPECT_FALSE(engine.Applied());
        EXPECT_FALSE(engine.Execute(1, clKey, std::nullopt));
        EXPECT_EQ(store->ValueWriteCount(), iWrites);
        EXPECT_EQ(store->SetCount(), iSetsBefore);
    }
    EXPECT_EQ(store->GetDesktopWallpaper(), sPicture);
    EXPECT_GE(store->SetCount(), iSets);
}

// An X server that is gone: the user's picture cannot be read, so nothing is taken over
// and no journal written; a journal left from before stays for a server that answers.
TEST_F(TakeoverTest, VanishedXServerTakesNothingOverAndKeepsAJournal) {
    // The display named here has no server behind it, so the store cannot read the user's picture.
    env.Store = std::make_shared<TMyX11RootWallpaperStore>(std::make_shared<TMyQtPictureCodec>(),
                                                           folder / u"capture.bmp", ":9999");
    {
        TMyWallpaperTakeover engine(env, 0, clKey, std::nullopt);
        EXPECT_FALSE(engine.Applied());
        EXPECT_FALSE(engine.Execute(0, clKey, std::nullopt));
    }
    // No picture was read, so no journal was written.
    EXPECT_FALSE(WallpaperJournalExists(env.JournalFileName));
    // An x11-root record cannot be restored without a server, so it is kept.
    ASSERT_TRUE(
        WriteWallpaperJournal(env.JournalFileName, {u"x11-root", sPicture, wsTiling, u"#102030"}));
    EXPECT_FALSE(RestoreWallpaperJournal(env));
    EXPECT_TRUE(WallpaperJournalExists(env.JournalFileName));
}

// Whatever shows instead of our bitmap is the user's newer choice: a release, a re-apply
// and the start-up restore all leave it, and the journal goes.
TEST_F(TakeoverTest, AWallpaperSetMeanwhileIsNeverOverwritten) {
    const std::u16string sNewer = folder / u"newer.bmp";
    ASSERT_TRUE(NumberedImage(5, 3).save(QString::fromStdU16String(sNewer), "bmp"));
    // Set while we play, before the next file and before the end.
    GiveUser(u"0", u"2", sPicture);
    {
        TMyWallpaperTakeover engine(env, 0, clKey, std::nullopt);
        ASSERT_TRUE(engine.Applied());
        // The user changes the wallpaper while the key is installed.
        store->SetDesktopWallpaper(sNewer);
        // The next Execute finds a name that is not our bitmap and takes it as the user's picture,
        // and the journal is updated. The style stays the one recorded at the start, because the
        // tile mode now in the store is ours.
        EXPECT_TRUE(engine.Execute(1, clKey, std::nullopt));
        EXPECT_EQ(engine.WallPaperName(), sNewer) << "the next file records the newer picture";
        EXPECT_EQ(engine.WallpaperStyle(), wsStretch) << "the tile mode is ours, not the user's";
        EXPECT_EQ(ReadWallpaperJournal(env.JournalFileName)->WallPaperName, sNewer);
        // A change after the last Execute is found at the end: the restore leaves it in place and
        // only removes the journal.
        store->SetDesktopWallpaper(folder / u"newest.bmp");
    }
    EXPECT_EQ(store->GetDesktopWallpaper(), folder / u"newest.bmp");
    EXPECT_FALSE(WallpaperJournalExists(env.JournalFileName));

    // Set after a crash, before the next start.
    GiveUser(u"0", u"2", sPicture);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto* engine = new TMyWallpaperTakeover(env, 1, clKey, std::nullopt);
        _exit(engine->Applied() ? 0 : 1);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    ASSERT_TRUE(WallpaperJournalExists(env.JournalFileName));
    // The user makes a new choice between the crash and the next start.
    store->SetDesktopWallpaper(sNewer);
    const int iSets = store->SetCount();
    // Returns false because nothing was restored and no set was made, yet the journal is removed
    // because the desktop no longer shows our bitmap.
    EXPECT_FALSE(RestoreWallpaperJournal(env));
    EXPECT_EQ(store->GetDesktopWallpaper(), sNewer);
    EXPECT_EQ(store->SetCount(), iSets);
    EXPECT_FALSE(WallpaperJournalExists(env.JournalFileName));
}

// The store of the running desktop: the GNOME settings where a GNOME-family desktop runs
// and its settings answer, the root window everywhere else.
TEST_F(TakeoverTest, TheRunningDesktopChoosesTheStore) {
    test::GnomeSettings settings;
    // The variable is saved and put back at the end, or unset if it was unset before, so later
    // tests see the environment unchanged.
    const char* pszSaved = std::getenv("XDG_CURRENT_DESKTOP");
    const std::string sSaved = pszSaved ? pszSaved : "";
    // Any list that names GNOME, alone or after another desktop, gives the GNOME store; anything
    // else, the empty string included, gives the root window store.
    for (const auto& [pszDesktop, sKind] : {std::pair{"GNOME", u"gnome"},
                                            {"ubuntu:GNOME", u"gnome"},
                                            {"Budgie:GNOME", u"gnome"},
                                            {"XFCE", u"x11-root"},
                                            {"LXDE", u"x11-root"},
                                            {"", u"x11-root"}}) {
        setenv("XDG_CURRENT_DESKTOP", pszDesktop, 1);
        EXPECT_EQ(MakeDesktopWallpaperStore(folder / u"capture.bmp")->Kind(), sKind) << pszDesktop;
    }
    if (pszSaved) {
        setenv("XDG_CURRENT_DESKTOP", sSaved.c_str(), 1);
    } else {
        unsetenv("XDG_CURRENT_DESKTOP");
    }
}

// A GNOME user with a zoomed picture and a dark picture of its own gets both back exactly,
// after a release and after a crash.
TEST_F(TakeoverTest, GnomeDesktopValuesComeBackExactly) {
    test::GnomeSettings settings;
    // GNOME keeps pictures as file URIs, so the user's path is converted the same way the store
    // reads it back.
    const std::string sUserUri = FilePathToUri(Utf16ToUtf8(sPicture));
    ASSERT_TRUE(test::GnomeSettings::Set("picture-uri", "'" + sUserUri + "'"));
    ASSERT_TRUE(test::GnomeSettings::Set("picture-uri-dark", "'file:///dark%20one.png'"));
    ASSERT_TRUE(test::GnomeSettings::Set("picture-options", "'zoom'"));
    ASSERT_TRUE(test::GnomeSettings::Set("primary-color", "'#405060'"));
    auto gnome = std::make_shared<TMyGnomeWallpaperStore>();
    ASSERT_TRUE(gnome->CanOpenValues());
    EXPECT_EQ(gnome->GetDesktopWallpaper(), sPicture);
    // '#405060' is the hex RGB form of the colour held as 0x605040 in clDesk.
    EXPECT_EQ(gnome->GetDesktopColor(), clDesk);
    // 'zoom' is read as the centre style.
    EXPECT_EQ(ReadWallpaperStyle(*gnome), wsCenter);
    env.Store = gnome;
    // value asks gsettings for one key of the background schema and drops trailing newlines, so
    // the results compare with quoted strings as gsettings prints them.
    const auto value = [](const char* pszKey) {
        std::string sOut;
        FILE* pipe = popen(
            ("gsettings get org.gnome.desktop.background " + std::string(pszKey)).c_str(), "r");
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) {
            sOut += buffer;
        }
        if (pipe) {
            pclose(pipe);
        }
        while (!sOut.empty() && sOut.back() == '\n') {
            sOut.pop_back();
        }
        return sOut;
    };
    // While applied, both picture URIs name our bitmap and the options are 'wallpaper', so the
    // light and the dark picture both show it.
    const std::string sOurs = "'" + FilePathToUri(Utf16ToUtf8(env.BitmapFileName)) + "'";
    const auto expectOurs = [&] {
        EXPECT_EQ(value("picture-options"), "'wallpaper'");
        EXPECT_EQ(value("picture-uri"), sOurs);
        EXPECT_EQ(value("picture-uri-dark"), sOurs);
    };
    // The first pass releases normally; the second has a child die while applied and a fresh GNOME
    // store restore from the journal.
    for (const bool bCrash : {false, true}) {
        if (!bCrash) {
            TMyWallpaperTakeover engine(env, 1, clKey, std::nullopt);
            EXPECT_TRUE(engine.Applied());
            expectOurs();
        } else {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                auto* engine = new TMyWallpaperTakeover(env, 1, clKey, std::nullopt);
                _exit(engine->Applied() ? 0 : 1); // gone without restoring
            }
            int iStatus = 0;
            ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
            ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
            expectOurs();
            TMyWallpaperEnvironment next = env;
            next.Store = std::make_shared<TMyGnomeWallpaperStore>();
            ASSERT_TRUE(RestoreWallpaperJournal(next));
        }
        // Either way the options and both URIs come back exactly, including the dark URI with its
        // escaped space.
        EXPECT_EQ(value("picture-options"), "'zoom'");
        EXPECT_EQ(value("picture-uri"), "'" + sUserUri + "'");
        EXPECT_EQ(value("picture-uri-dark"), "'file:///dark%20one.png'");
    }
}

} // namespace
} // namespace skivra
