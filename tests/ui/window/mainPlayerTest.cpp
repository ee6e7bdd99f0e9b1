// The playlist and the player plugged into the real main window: the window's actions, the
// list view's clicks and gestures and the display timer reach the controller and the list
// commands, and what they change shows in the window. The engine and the desktop are the
// controller's fakes; the desktop adapter is checked on its own against the X server.
#include "ui/window/mainPlayer.h"

#include "core/desktop/myMonitorSource.h"
#include "core/lists/myWStrings.h"
#include "core/player/myBusySection.h"
#include "kit/fakePlayer.h"
#include "kit/qtTestApp.h"
#include "platform/x11/myX11WindowSystem.h"
#include "playback/myWallpaperTakeover.h"
#include "session/myPlayerChannel.h"
#include "session/myX11Session.h"
#include "ui/widgets/myMessageBox.h"
#include "ui/window/main.h"
#include "ui/window/mainView.h"
#include "ui/window/myPlayerDesktop.h"
#include "ui/window/myPlaylistModel.h"
#include "ui/window/windowContext.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTimer>

#include <X11/Xlib.h>

namespace skivra {
namespace {

using A = TMyActionId;
using test::FakeLog;

// Builds a real main window with the player in its first two part slots, three playable entries in
// the list and the list shown in the model. Every test starts from there.
class MainPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order b 10, a 9, c matters: a sort by name must move the first entry down, and row
        // numbers in every test refer to this order.
        const std::vector<std::pair<std::u16string, test::FakeFile>> files{
            {u"/m/b 10.mp4", test::VideoFile()},
            {u"/m/a 9.mp4", test::VideoFile()},
            {u"/m/c.mp3", test::AudioFile()}};
        window.SetParts({&player, &player, nullptr, nullptr, nullptr});
        window.FormCreate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Each name is given to the fake engine before it goes into the list, so any entry a test
        // plays can open.
        for (const auto& [sName, file] : files) {
            engine.files[sName] = file;
            player.Playlist().Add(sName);
        }
        // The model is filled here; tests that count rows or read fonts depend on it.
        player.RefreshPlaylist();
        // Runs the main menu's popup handler once so the actions' enabled states match the filled
        // list; the delete test runs it again after changing the selection.
        window.PopupMenu_MainPopup();
    }
    // Removing the hook matters because a hook may capture a local of the test, such as the list
    // at 185, which is gone after the test.
    void TearDown() override {
        // The window goes after the player: it is taken down while its parts still exist.
        window.FormDestroy();
        SetMessageBoxHook({});
    }

    QAction* Act(A id) const { return window.Action(id); }
    // Sets the index before PlayMedia, the way a play from the list does, so the controller and
    // the bold row agree on the current entry.
    void ListBoxPlay(int iRow) {
        player.Controller().SetItemIndex(iRow);
        player.Controller().PlayMedia(player.Playlist().Get(iRow));
    }
    QModelIndex Row(int iRow) { return player.Model().index(iRow); }
    // The model marks the current entry with a bold font, so this tells whether the view follows
    // the controller's index.
    bool IsBold(int iRow) {
        return player.Model().data(Row(iRow), Qt::FontRole).value<QFont>().bold();
    }
    // The point is in viewport coordinates, which the QTest mouse events sent to the viewport
    // expect.
    QPoint RowCentre(int iRow) { return window.ListBox_Playlist->visualRect(Row(iRow)).center(); }

    // Declaration order matters: the log comes before the fakes that take it, and the window
    // before the player built on it. The player is destroyed first, after TearDown has already
    // taken the window down.
    FakeLog log;
    test::FakeEngine engine{log};
    test::FakeDesktop desktop{log};
    TApp_Skivra window;
    TMyMainPlayer player{window, engine, desktop, test::WindowContext()};
};

TEST_F(MainPlayerTest, TransportActionsTellNextFromBackAndTheBoldEntryFollows) {
    // From no current entry, Next plays the first entry and Back then wraps to the last.
    Act(A::Action_Play_Next)->trigger();
    EXPECT_EQ(player.Controller().ItemIndex(), 0);
    EXPECT_TRUE(IsBold(0));
    Act(A::Action_Play_Back)->trigger();
    EXPECT_EQ(player.Controller().ItemIndex(), 2);
    EXPECT_TRUE(IsBold(2));
    EXPECT_FALSE(IsBold(0));
    // Stop is enabled only while a file is loaded, and 95 checks it turns off again once stopped.
    EXPECT_TRUE(Act(A::Action_Play_Stop)->isEnabled());
    EXPECT_FALSE(window.windowTitle().isEmpty());

    Act(A::Action_Play_Stop)->trigger();
    EXPECT_FALSE(player.IsGraphLoaded());
    EXPECT_FALSE(Act(A::Action_Play_Stop)->isEnabled());
    // Stopping must also give back the video wallpaper, seen in the fake desktop's log.
    EXPECT_TRUE(log.Has("ReleaseVideoWallpaper"));
}

TEST_F(MainPlayerTest, TheDisplayTimerMovesTheTimeLabel) {
    Act(A::Action_Play_Next)->trigger();
    ASSERT_TRUE(window.Timer_Time->isActive());
    // Only the timer's tick moves the label, so the label is polled while events run instead of
    // being read at once.
    engine.pLastGraph->fPosition = 3.0;
    ASSERT_TRUE(test::WaitFor([&] { return window.Label_Time->text() == QStringLiteral("3/12"); }))
        << window.Label_Time->text().toStdString();
}

TEST_F(MainPlayerTest, SortActionsMarkTheirDirectionAndFindThePlayingEntryAgain) {
    ListBoxPlay(0); // "/m/b 10.mp4", which a sort by name moves down
    // By name, "a 9" comes before "b 10", so the playing file moves from row 0 to row 1 and the
    // index at 112 follows it.
    Act(A::Action_Sort_Name)->trigger();
    EXPECT_EQ(player.Playlist().Get(0), u"/m/a 9.mp4");
    EXPECT_EQ(player.Playlist().Get(1), u"/m/b 10.mp4");
    EXPECT_EQ(player.Controller().ItemIndex(), 1);
    EXPECT_TRUE(IsBold(1));
    // The first trigger sorts upwards and marks the action; the second, at 116, reverses the order
    // and puts c.mp3 first.
    EXPECT_EQ(Act(A::Action_Sort_Name)->text(), QStringLiteral("名前でソート(&N) ▲"));

    Act(A::Action_Sort_Name)->trigger();
    EXPECT_EQ(player.Playlist().Get(0), u"/m/c.mp3");
    EXPECT_EQ(Act(A::Action_Sort_Name)->text(), QStringLiteral("名前でソート(&N) ▼"));

    Act(A::Action_Sort_FileName)->trigger();
    EXPECT_EQ(Act(A::Action_Sort_FileName)->text(), QStringLiteral("ファイル名でソート(&F) ▲"));
    // Only the last sort used shows a direction: the name action loses its mark when the file-name
    // sort runs.
    EXPECT_EQ(Act(A::Action_Sort_Name)->text(), QStringLiteral("名前でソート(&N)"));
}

TEST_F(MainPlayerTest, DoubleClickPlaysTheEntryAndRightButtonGesturesRunTheirCommands) {
    // The list's mouse events are handled on its viewport, so every click and gesture is sent
    // there.
    QWidget* pViewport = window.ListBox_Playlist->viewport();
    // A double click is a press and release followed by the second press.
    QTest::mouseClick(pViewport, Qt::LeftButton, {}, RowCentre(1));
    QTest::mouseDClick(pViewport, Qt::LeftButton, {}, RowCentre(1));
    ASSERT_EQ(player.Controller().ItemIndex(), 1);
    ASSERT_NE(engine.pLastGraph, nullptr);
    EXPECT_EQ(engine.pLastGraph->GetState(), TMyGraphState::Running);

    // Upwards: play/pause, so the running file pauses.
    const QPoint ptStart = RowCentre(2);
    // A move of several drag distances counts as a gesture: with a drag distance of 10 this is 44
    // pixels.
    const int iFar = 4 * QApplication::startDragDistance() + 4;
    QTest::mousePress(pViewport, Qt::RightButton, {}, ptStart);
    QTest::mouseRelease(pViewport, Qt::RightButton, {}, ptStart - QPoint(0, iFar));
    EXPECT_EQ(engine.pLastGraph->GetState(), TMyGraphState::Paused);

    // To the right: next.
    QTest::mousePress(pViewport, Qt::RightButton, {}, ptStart);
    QTest::mouseRelease(pViewport, Qt::RightButton, {}, ptStart + QPoint(iFar, 0));
    EXPECT_EQ(player.Controller().ItemIndex(), 2);

    // Hardly moved: the main menu opens at the pointer.
    QTest::mousePress(pViewport, Qt::RightButton, {}, ptStart);
    // A move of one pixel is too short for a gesture, so the right click opens the menu instead;
    // 151 shows it ran no command.
    QTest::mouseRelease(pViewport, Qt::RightButton, {}, ptStart + QPoint(1, 1));
    ASSERT_TRUE(test::WaitFor([&] { return window.PopupMenu_Main->isVisible(); }));
    window.PopupMenu_Main->close();
    EXPECT_EQ(player.Controller().ItemIndex(), 2);
}

TEST_F(MainPlayerTest, KeysPlayTheFocusedEntryCopyTheSelectedNamesAndDeleteThem) {
    QListView* pList = window.ListBox_Playlist;
    pList->setFocus();
    QItemSelectionModel* pSelection = pList->selectionModel();
    // NoUpdate makes row 1 current without selecting it, so Return plays the focused entry, not a
    // selected one.
    pSelection->setCurrentIndex(Row(1), QItemSelectionModel::NoUpdate);
    QTest::keyClick(pList, Qt::Key_Return);
    EXPECT_EQ(player.Controller().ItemIndex(), 1);
    EXPECT_TRUE(player.IsGraphLoaded());

    pSelection->select(Row(2), QItemSelectionModel::ClearAndSelect);
    pSelection->select(Row(0), QItemSelectionModel::Select);
    QTest::keyClick(pList, Qt::Key_C, Qt::ControlModifier);
    // The names come in row order, row 0 then row 2, though row 2 was selected first.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/m/b 10.mp4\n/m/c.mp3"));

    // Answered "No", nothing goes and the selection stays for another try.
    SetMessageBoxHook([](const QString&, const QString&, const TMyMessageBoxStyle&) {
        return TMyMessageAnswer::No;
    });
    QTest::keyClick(pList, Qt::Key_Delete);
    EXPECT_EQ(player.Playlist().Count(), 3);
    EXPECT_EQ(pSelection->selectedRows().size(), 2);
    SetMessageBoxHook([](const QString&, const QString&, const TMyMessageBoxStyle&) {
        return TMyMessageAnswer::Yes;
    });
    // With Yes, both selected rows go and only row 1, "/m/a 9.mp4", is left.
    QTest::keyClick(pList, Qt::Key_Delete);
    ASSERT_EQ(player.Playlist().Count(), 1);
    EXPECT_EQ(player.Playlist().Get(0), u"/m/a 9.mp4");
}

TEST_F(MainPlayerTest, DeletingTheSelectionAsksAndKeepsTheCurrentEntryInPlace) {
    ListBoxPlay(2);
    QStringList asked;
    SetMessageBoxHook([&](const QString& sText, const QString&, const TMyMessageBoxStyle& style) {
        asked << sText;
        EXPECT_EQ(style.buttons, TMyMessageButtons::YesNo);
        return TMyMessageAnswer::Yes;
    });
    // Row 2 is playing; deleting row 0 moves it to row 1, and 199 and 200 show the same file is
    // still current there.
    window.ListBox_Playlist->selectionModel()->select(Row(0), QItemSelectionModel::Select);
    window.PopupMenu_MainPopup();
    ASSERT_TRUE(Act(A::Action_List_Delete)->isEnabled());
    Act(A::Action_List_Delete)->trigger();
    // The prompt must come exactly once, as a Yes/No question.
    EXPECT_EQ(asked,
              QStringList{QStringLiteral("選択ファイルをリストから削除します\nよろしいですか")});
    EXPECT_EQ(player.Playlist().Count(), 2);
    EXPECT_EQ(player.Model().rowCount(), 2);
    EXPECT_EQ(player.Controller().ItemIndex(), 1);
    EXPECT_TRUE(IsBold(1));

    // Clear from the menu asks with No as the default.
    SetMessageBoxHook([&](const QString&, const QString&, const TMyMessageBoxStyle& style) {
        EXPECT_TRUE(style.bSecondIsDefault);
        return TMyMessageAnswer::Yes;
    });
    // Clear asks with the second button as default, and once the list is empty Clear turns itself
    // off.
    Act(A::Action_List_Clear)->trigger();
    EXPECT_EQ(player.Model().rowCount(), 0);
    EXPECT_FALSE(Act(A::Action_List_Clear)->isEnabled());
}

TEST_F(MainPlayerTest, TheViewFollowsTheListOnlyAtTheEndOfABusySection) {
    {
        // While the busy section lives, the model keeps the old three rows; it takes the fourth
        // only when the section ends at the closing brace.
        const TMyBusySection busy(window);
        player.Playlist().Add(u"/m/d.mp4");
        player.RefreshPlaylist();
        EXPECT_EQ(player.Model().rowCount(), 3);
    }
    EXPECT_EQ(player.Model().rowCount(), 4);
}

TEST_F(MainPlayerTest, PlayPauseTakesTheFocusedEntryWhenSelectedElseTheFirstSelected) {
    QItemSelectionModel* pSelection = window.ListBox_Playlist->selectionModel();
    // Row 0 is focused but not yet selected. Rows 2 then 1 are selected, and 227 gets row 1, the
    // first selected row by position.
    pSelection->setCurrentIndex(Row(0), QItemSelectionModel::NoUpdate);
    pSelection->select(Row(2), QItemSelectionModel::Select);
    pSelection->select(Row(1), QItemSelectionModel::Select);
    EXPECT_EQ(player.View().FocusedSelection(), 1);
    // Once the focused row is also selected it wins over the others.
    pSelection->select(Row(0), QItemSelectionModel::Select);
    EXPECT_EQ(player.View().FocusedSelection(), 0);
}

// The desktop adapter works in the program's coordinates, whose origin is the primary
// monitor's corner; the video window is placed in the root window's.
TEST(PlayerDesktopTest, TheVideoWindowCoversTheMonitorOfTheMainWindowInRootCoordinates) {
    // Two monitors of 320 by 240 side by side, the left one primary.
    SetMonitorSource(std::make_shared<TMyStaticMonitorSource>(
        std::vector<TMyMonitorInfo>{{0, {0, 0, 320, 240}, {0, 0, 320, 240}, true},
                                    {0, {320, 0, 640, 240}, {320, 0, 640, 240}, false}}));
    // The program's coordinates are the root window's minus this offset.
    const TMyPoint origin{16, 8};
    TMyX11Session session;
    ASSERT_TRUE(session.IsOpen());
    QWidget mainWindow;
    QWidget panel(&mainWindow);
    // At root x 416, program x 400, the window lies on the second monitor, which spans program x
    // 320 to 640.
    mainWindow.setGeometry(origin.X + 400, origin.Y + 40, 120, 80);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    // The window manager places the window later; the wait makes sure it sits on the second
    // monitor before its monitor is asked for.
    ASSERT_TRUE(test::WaitFor([&] { return mainWindow.frameGeometry().left() >= origin.X + 330; }));

    // The sub-player's video window, with its announced message panel inside it.
    QWidget video;
    video.setWindowFlags(Qt::FramelessWindowHint);
    QWidget announced(&video);
    // Creates the native window now so its id exists to be announced.
    announced.winId();
    TMyPlayerChannel channel(session, mainWindow.winId());
    // The channel is given the child panel's id but resolves the video's top-level window, as 256
    // checks.
    channel.MyMessagePanel1TextChange(u"/TO_SUBPLAYER:" +
                                      QString::number(announced.winId()).toStdU16String());
    ASSERT_EQ(channel.SubPlayerWindow(), video.winId());

    const std::unique_ptr<TMyWindowSystem> windowSystem =
        MakeX11WindowSystem(nullptr, session.Connection());
    // No wallpaper to take over here: only the video window's place is looked at.
    TMyVideoWallpaper videoWallpaper({});
    TMyMainWindowDesktop desktop(mainWindow, panel, channel, windowSystem->DesktopWindows(),
                                 videoWallpaper, [origin] { return origin; });
    // The monitor is given in program coordinates, 320 to 640 across and 0 to 240 down.
    const TMyRect rcMonitor = desktop.MainWindowMonitorBounds();
    EXPECT_EQ(rcMonitor, (TMyRect{320, 0, 640, 240}));
    desktop.PlaceDesktopWindow(rcMonitor);
    auto* pDisplay = static_cast<Display*>(session.Connection().NativeDisplay());
    // Reads where the video window really is: its corner translated into root coordinates, with
    // the size from its attributes.
    const auto RootRect = [&] {
        XWindowAttributes attributes{};
        int iX = -1;
        int iY = -1;
        Window child = 0;
        XGetWindowAttributes(pDisplay, video.winId(), &attributes);
        XTranslateCoordinates(pDisplay, video.winId(), DefaultRootWindow(pDisplay), 0, 0, &iX, &iY,
                              &child);
        return QRect(iX, iY, attributes.width, attributes.height);
    };
    EXPECT_TRUE(test::WaitFor([&] {
        // Placing at program 320,0 must put the window at root 336,8, with the monitor's 320 by
        // 240 size.
        return RootRect() == QRect(origin.X + 320, origin.Y, 320, 240);
    })) << RootRect().x()
        << "," << RootRect().y();
    // The default monitor source is restored so later tests do not see the two made-up monitors.
    desktop.HideDesktopWindow();
    SetMonitorSource(nullptr);
}

} // namespace
} // namespace skivra
