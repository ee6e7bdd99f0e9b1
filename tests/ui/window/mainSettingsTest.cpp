/*
 * Runs the main window with its settings and playlist saving through TPartsRig, against files in a
 * scratch environment. Each test prepares the ini and playlist files, or blocks or damages them,
 * then starts a rig and checks what the window restored. It then destroys the form and reads back
 * what reached the disk. The byte helpers compare files byte for byte, and Playlist builds the
 * text a saved list is expected to hold. The keys held at start come from the settable env.keys
 * or, in the last test, from the X server pressed through xdotool.
 */
#include "core/settings/myIniFile.h"
#include "kit/listEntries.h"
#include "platform/x11/myX11KeyState.h"
#include "ui/widgets/myFolderDialog.h"
#include "ui/widgets/myTrackBar.h"
#include "ui/window/mainHistory.h"
#include "ui/window/mainPartsRig.h"

#include <QApplication>
#include <QProcess>

#include <QMenu>
#include <QStatusBar>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace skivra {
namespace {

using A = TMyActionId;
using test::TPartsRig;
using test::TRigEnvironment;

// N - 1 drops only the literal's final terminator and keeps any zero bytes inside it, which
// building the string from a plain char pointer would cut at the first one.
template <std::size_t N> std::string Bytes(const char (&a)[N]) {
    return std::string(a, N - 1);
}
// Reads the whole file in binary mode, so line ends and stray bytes come back exactly as stored
// for byte-for-byte comparison.
std::string ReadBytes(const std::u16string& sPath) {
    std::ifstream in(Utf16ToUtf8(sPath), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
// Binary mode writes the CR LF pairs unchanged; the temporary stream replaces any earlier content
// and closes at the end of the statement.
void WriteBytes(const std::u16string& sPath, const std::string& sBytes) {
    std::ofstream(Utf16ToUtf8(sPath), std::ios::binary) << sBytes;
}
// Builds the exact bytes of a saved list: the three-byte head, then every line followed by CR LF,
// the last one included. For example, {"/m/a.mp4"} gives the head followed by "/m/a.mp4\r\n".
std::string Playlist(const std::vector<std::string>& lines) {
    std::string s = "\xEF\xBB\xBF";
    for (const std::string& line : lines) {
        s += line + "\r\n";
    }
    return s;
}

// True only for exit code 0; QProcess::execute returns a negative value when xdotool cannot be
// started or crashes, so a missing tool fails the ASSERTs that use this.
bool Xdotool(const QStringList& args) {
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// Each test gets a fresh TRigEnvironment, so files written by one test never reach another.
class MainSettingsTest : public ::testing::Test {
protected:
    TRigEnvironment env;
};

TEST_F(MainSettingsTest, EveryControlSurvivesExitAndStart) {
    // A non-ASCII file name checks that the name goes through the ini and the playlist file
    // unchanged.
    const std::u16string sClip = env.data / u"clips/第1話.mp4";
    const std::u16string sOther = env.data / u"clips/b.mp4";
    QRect rcSaved;
    TMySettingsValues saved;
    QStringList historyFile, historyFolder, historyThis;
    {
        TPartsRig rig{env};
        rig.Create();
        rig.Playable(sOther);
        rig.Playable(sClip, test::VideoFile(60.0));
        rig.playlist.Add(sOther);
        rig.playlist.Add(sClip);
        // The index is set before playing so the saved resume index is 1; 418 then moves the fake
        // graph to the position the saved resume position should hold.
        rig.controller.SetItemIndex(1);
        rig.controller.PlayMedia(sClip);
        rig.engine.pLastGraph->fPosition = 42.25;
        QWindow* pHandle = rig.window.windowHandle();
        rig.window.setGeometry(140, 90, 600, 420);
        // Geometry is polled because the window manager applies it later; the window handle is
        // printed only to help when the wait fails.
        ASSERT_TRUE(test::WaitFor([&] {
            return rig.window.geometry() == QRect(140, 90, 600, 420);
        })) << pHandle;
        rig.window.Action(A::Action_List_FolderName)->setChecked(true);
        rig.window.Action(A::Action_Play_Mute)->setChecked(true);
        rig.window.TrackBar_Volume->setValue(35);
        rig.window.Action(A::Action_Opt_Random)->setChecked(true);
        rig.window.Action(A::Action_Opt_TaskTray)->setChecked(true);
        rig.window.Action(A::Action_Opt_Info)->setChecked(false);
        rig.window.Action(A::Action_Opt_StatusBar)->setChecked(false);
        rig.intake->SetOpenFileDir(QStringLiteral("/srv/動画"));
        rig.window.Dialog_OpenFolder->SetInitialDir(QStringLiteral("/srv/music/"));
        // The "&" in a history name is checked at 493, where the menu shows it doubled, since a
        // single & in Qt action text marks a mnemonic.
        AddHistoryList({"/a/1.mp4", "/a/2 & 3.mp4"}, rig.window.PopupMenu_OpenFile);
        AddHistoryList({"/f/"}, rig.window.PopupMenu_OpenFolder);
        AddHistoryList({"/t/", "/u/"}, rig.window.PopupMenu_OpenThisFolder);
        // Values, geometry and history are captured before FormDestroy so they can be compared
        // with what a second start restores.
        saved = rig.settings->CurrentValues();
        rcSaved = rig.window.geometry();
        historyFile = HistoryPaths(rig.window.PopupMenu_OpenFile);
        historyFolder = HistoryPaths(rig.window.PopupMenu_OpenFolder);
        historyThis = HistoryPaths(rig.window.PopupMenu_OpenThisFolder);
        rig.window.FormDestroy();
        EXPECT_TRUE(rig.settings->LastSaveSucceeded());
    }
    EXPECT_EQ(saved.iResumeIndex, 1);
    EXPECT_EQ(saved.fResumePosition, 42.25);
    EXPECT_EQ(saved.sFileName, sClip);

    // What the file says, key by key.
    TMyIniFile ini(env.IniFile());
    struct Key {
        const char16_t* section;
        const char16_t* key;
        std::u16string value;
    };
    // The bounds keep the right and bottom edges, not the size: 140 + 600 = 740 and 90 + 420 =
    // 510.
    const Key keys[] = {
        {u"List", u"FolderName", u"1"},
        {u"Play", u"Mute", u"1"},
        {u"Play", u"Volume", u"35"},
        {u"Resume", u"FileName", sClip},
        {u"Resume", u"ResumeIndex", u"1"},
        {u"Resume", u"ResumePosition", u"42.25"},
        {u"Option", u"Random", u"1"},
        {u"Option", u"TaskTray", u"1"},
        {u"Option", u"InfoPanel", u"0"},
        {u"Option", u"ShowStatusBar", u"0"},
        {u"Dialog", u"OpenFileDir", u"/srv/動画"},
        {u"Dialog", u"OpenFolderDir", u"/srv/music/"},
        {u"Bounds", u"App_Skivra_Left", u"140"},
        {u"Bounds", u"App_Skivra_Top", u"90"},
        {u"Bounds", u"App_Skivra_Right", u"740"},
        {u"Bounds", u"App_Skivra_Bottom", u"510"},
    };
    for (const Key& k : keys) {
        // The "?" default tells a missing key apart from a wrong value; the key name is printed to
        // show which one failed.
        EXPECT_EQ(ini.ReadString(k.section, k.key, u"?"), k.value) << Utf16ToUtf8(k.key);
    }
    EXPECT_EQ(ReadBytes(env.PlaylistFile()), Playlist({Utf16ToUtf8(sOther), Utf16ToUtf8(sClip)}));

    // A second rig over the same environment reads back what the first one saved; the files are
    // made playable before Create so the restored entry can open.
    TPartsRig rig{env};
    rig.Playable(sOther);
    rig.Playable(sClip, test::VideoFile(60.0));
    rig.Create();
    TMySettingsValues loaded = rig.settings->CurrentValues();
    // The restored entry plays from the saved position.
    EXPECT_EQ(rig.controller.FileName(), sClip);
    EXPECT_EQ(rig.controller.ItemIndex(), 1);
    EXPECT_TRUE(rig.log.Has("PutCurrentPosition 42.25"));
    loaded.fResumePosition = saved.fResumePosition; // the fake graph starts at 0
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(rig.window.geometry(), rcSaved);
    EXPECT_EQ(HistoryPaths(rig.window.PopupMenu_OpenFile), historyFile);
    EXPECT_EQ(HistoryPaths(rig.window.PopupMenu_OpenFolder), historyFolder);
    EXPECT_EQ(HistoryPaths(rig.window.PopupMenu_OpenThisFolder), historyThis);
    EXPECT_EQ(rig.window.PopupMenu_OpenFile->actions().at(1)->text(), "2 && 3.mp4");
    // The list was told to show the folder names.
    EXPECT_TRUE(rig.fake.log.contains("FolderName()"));
    // The options were applied by the window creation.
    EXPECT_FALSE(rig.window.StatusBar_Hint->isVisible());
    EXPECT_FALSE(rig.window.Panel_Info->isVisible());
}

TEST_F(MainSettingsTest, ShiftAndCtrlSkipBothFilesAtStartAndAtExit) {
    // The stored bounds would give a width of 400 - 5 = 395, which 514 checks was not applied.
    WriteBytes(env.IniFile(), "[Play]\r\nVolume=30\r\n[Bounds]\r\nApp_Skivra_Left=5\r\nApp_Skivra_"
                              "Top=5\r\nApp_Skivra_Right=400\r\nApp_Skivra_Bottom=300\r\n");
    const std::string sList = Playlist({"/m/a.mp4"});
    WriteBytes(env.PlaylistFile(), sList);
    // The ini is read back as written so that 519 can prove the exit left it byte for byte
    // untouched.
    const std::string sIni = ReadBytes(env.IniFile());
    {
        TPartsRig rig{env};
        // The held keys are set before Create because they are read while the window starts.
        env.keys->down = {TMyKey::Shift, TMyKey::Control};
        rig.Create();
        EXPECT_TRUE(rig.fake.log.contains("FinishStartUp"));
        // 100 instead of the stored 30 shows the ini was not read, and 513 shows the playlist was
        // not read either.
        EXPECT_EQ(rig.window.TrackBar_Volume->value(), 100);
        EXPECT_EQ(rig.playlist.Count(), 0);
        EXPECT_NE(rig.window.geometry().width(), 395);
        // These changes would be written at a normal exit; 519 and 520 show that both files stay
        // as they were.
        rig.playlist.Add(u"/m/other.mp4");
        rig.window.TrackBar_Volume->setValue(80);
        rig.window.FormDestroy();
    }
    EXPECT_EQ(ReadBytes(env.IniFile()), sIni);
    EXPECT_EQ(ReadBytes(env.PlaylistFile()), sList);

    // Ctrl alone changes nothing.
    env.keys->down = {TMyKey::Control};
    TPartsRig rig{env};
    rig.Playable(u"/m/a.mp4");
    rig.Create();
    EXPECT_EQ(rig.window.TrackBar_Volume->value(), 30);
    EXPECT_EQ(rig.playlist.Count(), 1);
}

TEST_F(MainSettingsTest, ShiftAloneLeavesOutTheBounds) {
    WriteBytes(env.IniFile(), "[Bounds]\r\nApp_Skivra_Left=20\r\nApp_Skivra_Top=30\r\nApp_Skivra_"
                              "Right=420\r\nApp_Skivra_Bottom=330\r\n[Play]\r\nVolume=30\r\n");
    TPartsRig rig{env};
    // The geometry is taken before Create, so it is the designed one that stored bounds would
    // replace.
    const QRect rcDesigned = rig.window.geometry();
    env.keys->down = {TMyKey::Shift};
    rig.Create();
    EXPECT_EQ(rig.window.TrackBar_Volume->value(), 30);
    EXPECT_EQ(rig.window.geometry().size(), rcDesigned.size());
    rig.window.TrackBar_Volume->setValue(60);
    rig.window.FormDestroy();
    TMyIniFile ini(env.IniFile());
    // With Shift held, the save leaves the [Bounds] section out while still writing the changed
    // volume.
    EXPECT_FALSE(ini.SectionExists(u"Bounds"));
    EXPECT_EQ(ini.ReadInteger(u"Play", u"Volume", 0), 60);
}

TEST_F(MainSettingsTest, BoundsOffEveryMonitorComeBackOnScreen) {
    WriteBytes(env.IniFile(), "[Bounds]\r\nApp_Skivra_Left=50000\r\nApp_Skivra_Top=-9000\r\nApp_"
                              "Skivra_Right=50500\r\nApp_Skivra_Bottom=-8600\r\n");
    TPartsRig rig{env};
    rig.Create();
    const QRect rc = rig.window.geometry();
    // The size comes from the stored edges, 50500 - 50000 = 500 by -8600 - (-9000) = 400, while
    // only the position is moved onto the screen.
    EXPECT_EQ(rc.size(), QSize(500, 400));
    const QRect screen = rig.window.screen()->geometry();
    EXPECT_TRUE(screen.contains(rc)) << rc.x() << "," << rc.y();
}

TEST_F(MainSettingsTest, RestoredEntryNeedsItsIndexAndNameToAgree) {
    struct Case {
        const char* resume; // the [Resume] lines
        std::int32_t iPlayed;
    };
    // The entry at index 1 is /m/b.mp4. A name that matches, even in other letter case, plays
    // index 1; a different name, an index past the end or no name falls back to entry 0.
    const Case cases[] = {
        {"FileName=/m/b.mp4\r\nResumeIndex=1\r\nResumePosition=7.5\r\n", 1},
        {"FileName=/M/B.MP4\r\nResumeIndex=1\r\nResumePosition=7.5\r\n", 1},
        // Another file at that place: the first entry, still at the saved position.
        {"FileName=/m/c.mp4\r\nResumeIndex=1\r\nResumePosition=7.5\r\n", 0},
        {"FileName=/m/b.mp4\r\nResumeIndex=9\r\nResumePosition=7.5\r\n", 0},
        {"ResumeIndex=1\r\nResumePosition=7.5\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resume);
        WriteBytes(env.IniFile(), std::string("[Resume]\r\n") + c.resume);
        WriteBytes(env.PlaylistFile(), Playlist({"/m/a.mp4", "/m/b.mp4", "/m/c.mp4"}));
        TPartsRig rig{env};
        for (const char16_t* s : {u"/m/a.mp4", u"/m/b.mp4", u"/m/c.mp4"}) {
            rig.Playable(s, test::AudioFile(30.0));
        }
        rig.Create();
        EXPECT_EQ(rig.controller.ItemIndex(), c.iPlayed);
        EXPECT_EQ(rig.controller.FileName(), rig.playlist.Get(c.iPlayed));
        // The saved position is applied in every case, even when the fallback entry plays.
        EXPECT_TRUE(rig.log.Has("PutCurrentPosition 7.5"));
        EXPECT_TRUE(rig.fake.log.contains("RefreshPlaylist"));
    }
}

TEST_F(MainSettingsTest, AClearedListLeavesAnEmptyFileAndNoIndex) {
    WriteBytes(env.PlaylistFile(), Playlist({"/m/a.mp4"}));
    {
        TPartsRig rig{env};
        rig.Playable(u"/m/a.mp4");
        rig.Create();
        ASSERT_EQ(rig.controller.ItemIndex(), 0);
        // Empties the list the way the Clear command does, so the exit must save an empty list and
        // no resume index.
        rig.commands.Action_List_ClearExecute(false);
        rig.window.FormDestroy();
    }
    TMyWStrings lines;
    // The file must still exist and load, with zero lines; 601 uses 5 as the default so that a
    // missing key is not mistaken for the -1 written.
    EXPECT_TRUE(LoadSavedPlaylist(env.PlaylistFile(), lines));
    EXPECT_EQ(lines.Count(), 0);
    TMyIniFile ini(env.IniFile());
    EXPECT_EQ(ini.ReadInteger(u"Resume", u"ResumeIndex", 5), -1);

    // Without a playlist file an empty list makes none.
    std::filesystem::remove(Utf16ToUtf8(env.PlaylistFile()));
    TPartsRig rig{env};
    rig.Create();
    rig.window.FormDestroy();
    EXPECT_FALSE(std::filesystem::exists(Utf16ToUtf8(env.PlaylistFile())));
}

TEST_F(MainSettingsTest, AFailedSaveSaysSoInTheStatusBar) {
    struct Case {
        bool bIniBlocked;
        const char16_t* text;
    };
    // One case blocks the ini and the other blocks the playlist, and each expects the status text
    // of its own file.
    for (const Case c : {Case{true, TMyMainSettings::kSettingsNotSaved},
                         Case{false, TMyMainSettings::kPlaylistNotSaved}}) {
        TRigEnvironment local;
        // A folder in the file's place: not even root can replace it with a file.
        std::filesystem::create_directory(
            Utf16ToUtf8(c.bIniBlocked ? local.IniFile() : local.PlaylistFile()));
        TPartsRig rig{local};
        rig.Create();
        rig.playlist.Add(u"/m/a.mp4");
        rig.window.FormDestroy();
        // The failure is read after FormDestroy, from the save flag and from the status bar
        // message left behind.
        EXPECT_FALSE(rig.settings->LastSaveSucceeded());
        EXPECT_EQ(rig.window.StatusBar_Hint->currentMessage(), QString::fromUtf16(c.text));
    }
}

// The list's files sit on a drive that is not mounted at start: none of them plays, and
// the list comes through the exit whole, ready for when the drive is back.
TEST_F(MainSettingsTest, AListOnADriveThatIsNotMountedIsKeptWhole) {
    const std::string sList =
        Playlist({"/media/usb/a.mp4", "/media/usb/b.mp4", "/media/usb/c.mp4"});
    WriteBytes(env.PlaylistFile(), sList);
    {
        TPartsRig rig{env};
        for (const char16_t* s : {u"/media/usb/a.mp4", u"/media/usb/b.mp4", u"/media/usb/c.mp4"}) {
            rig.Playable(s);
            // Each file is marked missing in the fake engine, so the restore finds nothing it can
            // open.
            rig.engine.missing.insert(s);
        }
        rig.Create();
        EXPECT_FALSE(rig.controller.IsGraphLoaded());
        EXPECT_EQ(rig.playlist.Count(), 3);
        EXPECT_EQ(rig.view.sStatus, TMyPlayerController::kNothingPlayable);
        rig.window.FormDestroy();
        EXPECT_TRUE(rig.settings->LastSaveSucceeded());
    }
    // The list goes through the exit byte for byte, though none of its entries could play.
    EXPECT_EQ(ReadBytes(env.PlaylistFile()), sList);
}

// A saved playlist that is there but could not be read at start is left as it is at exit,
// with a word in the status bar, instead of being replaced by the session's empty list.
TEST_F(MainSettingsTest, APlaylistThatCouldNotBeReadIsNotWrittenOver) {
    const std::string sPath = Utf16ToUtf8(env.PlaylistFile());
    // Larger than the bound of a read: a sparse file, so it costs no room.
    WriteBytes(env.PlaylistFile(), Playlist({"/m/a.mp4"}));
    // Growing the file to one byte past kMaxPlaylistBytes makes the start refuse it, so 663 sees
    // an empty list.
    ASSERT_EQ(truncate(sPath.c_str(), static_cast<off_t>(kMaxPlaylistBytes) + 1), 0);
    {
        TPartsRig rig{env};
        rig.Create();
        EXPECT_EQ(rig.playlist.Count(), 0);
        rig.window.FormDestroy();
        EXPECT_EQ(rig.window.StatusBar_Hint->currentMessage(),
                  QString::fromUtf16(TMyMainSettings::kPlaylistNotSaved));
    }
    // Size and head at 668 and 672 show that the file was neither rewritten nor cut at exit.
    EXPECT_EQ(std::filesystem::file_size(sPath), kMaxPlaylistBytes + 1);
    std::ifstream in(sPath, std::ios::binary);
    std::string sHead(3, '\0');
    in.read(sHead.data(), 3);
    EXPECT_EQ(sHead, "\xEF\xBB\xBF");

    // A link to a drive that is not mounted stays a link, even when the session made a list.
    std::filesystem::remove(sPath);
    // The link points to a target that does not exist, so the start cannot read it; 683 checks the
    // exit kept the link instead of writing through it or replacing it.
    ASSERT_EQ(symlink("/nonexistent-drive/skivra.playlist", sPath.c_str()), 0);
    {
        TPartsRig rig{env};
        rig.Create();
        rig.playlist.Add(u"/m/a.mp4");
        rig.window.FormDestroy();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(sPath));
}

TEST_F(MainSettingsTest, DamagedFilesNeverStopTheStart) {
    // The first entry holds zero bytes, kept by Bytes; the other two give right edges left of the
    // left ones, and the values at 702 must still stay valid.
    const std::string damaged[] = {
        Bytes("\0\xFF\xFE\x01[Play\x80]\r\nVolume=\xFF\r\n"),
        "[Bounds]\r\nApp_Skivra_Left=1\r\nApp_Skivra_Right=-2\r\n[Resume]\r\nResumeIndex=-"
        "99999999999\r\nResumePosition=x",
        "[Bounds]\r\nApp_Skivra_Left=10\r\nApp_Skivra_Top=10\r\nApp_Skivra_Right=-500\r\nApp_"
        "Skivra_Bottom=-500\r\n[Play]\r\nVolume=1e9\r\n",
    };
    for (const std::string& sIni : damaged) {
        WriteBytes(env.IniFile(), sIni);
        // Only one line of the playlist is a valid entry; the stray bytes around it must be
        // dropped, as 704 checks.
        WriteBytes(env.PlaylistFile(), Bytes("\xEF\xBB\xBF\xFF\xFF\r\n/m/a.mp4\r\n\0\0\r\n"));
        TPartsRig rig{env};
        // The size is read before Create; 703 expects it unchanged because none of the damaged
        // bounds may be applied.
        const QSize szDesigned = rig.window.size();
        rig.Playable(u"/m/a.mp4");
        rig.Create();
        EXPECT_TRUE(rig.window.isVisible());
        EXPECT_GE(rig.window.TrackBar_Volume->value(), 0);
        EXPECT_EQ(rig.window.size(), szDesigned);
        EXPECT_EQ(test::Entries(rig.playlist), std::vector<std::u16string>{u"/m/a.mp4"});
        EXPECT_EQ(rig.controller.FileName(), u"/m/a.mp4");
    }
}

// Shift and Ctrl held on the real keyboard, as the X server reports them.
TEST_F(MainSettingsTest, ShiftAndCtrlHeldOnTheKeyboardSkipTheSettings) {
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(pX11, nullptr);
    // Reads the key state from the X display Qt is connected to, so the keys pressed by xdotool
    // are seen.
    const auto keys = std::make_shared<TMyX11KeyStateSource>(pX11->display());
    env.windowSystem.keys = keys;
    std::ofstream(Utf16ToUtf8(env.IniFile()), std::ios::binary) << "[Play]\r\nVolume=30\r\n";
    // The destructor releases both keys even when an ASSERT leaves the test early, so held keys
    // cannot reach later tests.
    struct TRelease {
        ~TRelease() { Xdotool({"keyup", "shift", "ctrl"}); }
    } release;
    ASSERT_TRUE(Xdotool({"keydown", "shift", "ctrl"}));
    // The server may report the keys late, so the test waits until both are down before starting
    // the rig.
    ASSERT_TRUE(test::WaitFor([&] {
        return AreKeysDown(keys.get(), {TMyKey::Shift, TMyKey::Control});
    }));
    {
        TPartsRig rig{env};
        rig.Create();
        EXPECT_EQ(rig.window.TrackBar_Volume->value(), 100);
        // The change at 727 must not be saved; 735 reading the stored 30 proves the skip also held
        // at exit.
        rig.window.TrackBar_Volume->setValue(70);
        rig.window.FormDestroy();
    }
    ASSERT_TRUE(Xdotool({"keyup", "shift", "ctrl"}));
    // The keys must be up before the last start, or it would skip the settings again.
    ASSERT_TRUE(test::WaitFor(
        [&] { return !keys->KeyDown(TMyKey::Shift) && !keys->KeyDown(TMyKey::Control); }));
    TPartsRig rig{env};
    rig.Create();
    EXPECT_EQ(rig.window.TrackBar_Volume->value(), 30);
}

} // namespace
} // namespace skivra
