/*
 * The program's main window builds its actions from kMainActions, along with its controls, menus
 * and tool bars. RunAction hands each triggered action to the part that owns it. The parts
 * (player, playlist, intake, settings, info) arrive later through SetParts, and until then only
 * the window's own actions are enabled. FormCreate runs the start-up sequence once, and
 * FormDestroy runs the tear-down once, from closeEvent or the destructor, whichever comes first.
 * BeginFunc and EndFunc nest a busy state that disables the window, and an application-wide event
 * filter silences tooltips while the status bar shows the hints.
 */
#include "ui/window/main.h"

#include "core/desktop/myWindowSystem.h"
#include "core/player/myBusySection.h"
#include "core/player/myInfoTexts.h"
#include "core/system/myProgram.h"
#include "ui/widgets/myFolderDialog.h"
#include "ui/widgets/myHelpVersionInfo.h"
#include "ui/widgets/myQtScreen.h"
#include "ui/widgets/myTaskBarMenu.h"
#include "ui/widgets/myTrackBar.h"
#include "ui/widgets/myUiFont.h"
#include "ui/widgets/myUiLanguage.h"
#include "ui/window/mainImages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace skivra {

namespace {

using A = TMyActionId;

// The designed sizes.
constexpr int kClientWidth = 536;
// The client area's designed height, without the menu bar, which the constructor adds on top.
constexpr int kClientHeight = 412;
constexpr int kInfoHeight = 67;
constexpr int kSeekHeight = 28;
constexpr int kControlHeight = 22;
constexpr int kStatusHeight = 19;
constexpr int kVolumeWidth = 110;
// Four rows of 16 pixels fit inside the 67-pixel info panel.
constexpr int kGridRowHeight = 16;
constexpr int kSeekLineSize = 30;
// FormCreate multiplies this by 10, so the seek bar ends up with a tick every 300 units.
constexpr int kSeekDesignTicks = 30;

// The information grid's cells: the grid's colours, the text on one line, vertically
// centred, two pixels in from the left, never elided (the first column is sized to fit).
class TInfoCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The delegate is created with the grid as its parent, so parent() is the grid whose palette
    // and font it draws with. Filling with the base colour first covers any hover or selection
    // highlight.
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* pGrid = static_cast<const QWidget*>(parent());
        pPainter->save();
        pPainter->fillRect(option.rect, pGrid->palette().color(QPalette::Base));
        pPainter->setFont(pGrid->font());
        pPainter->setPen(pGrid->palette().color(QPalette::Text));
        pPainter->drawText(option.rect.adjusted(2, 0, 0, 0),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           index.data().toString());
        pPainter->restore();
    }
};

} // namespace

TApp_Skivra::TApp_Skivra(QWidget* pParent) : QMainWindow(pParent) {
    // The component name: the settings keep the window's bounds under it.
    setObjectName(QStringLiteral("App_Skivra"));
    setWindowTitle(QString::fromStdU16String(GetProgramProductName()));
    setFont(JapaneseUiFontPixels(12));
    EnsureMonitorSource();
    // HelpPagePath reads the installed language, so InstallUiLanguage must run before the window
    // is built.
    FsHelpFile = QString::fromStdU16String(GetProgramFolder()) + HelpPagePath();

    // Built first: ConnectActions and PopupMenu_MainPopup look up every table entry by id, so
    // FActions must be filled by then.
    CreateActions();
    CreateControls();
    CreateMenus();
    CreateToolBars();
    // The designed heights of the control strip and the status bar fit the original
    // platform's buttons and fonts; squeezed below what this style's buttons and the
    // Japanese font need, the strip's buttons and the status bar's panel are cut off at the
    // window's bottom edge.
    Panel_Control->setFixedHeight(
        std::max(kControlHeight, Panel_Control->minimumSizeHint().height()));
    StatusBar_Hint->setFixedHeight(
        std::max(kStatusHeight, StatusBar_Hint->minimumSizeHint().height()));
    // Runs after the controls exist, because the volume connection needs TrackBar_Volume.
    ConnectActions();
    // The tray icon's menu is FSystemMenu, the same menu into which FormCreate copies
    // PopupMenu_Main.
    TrayIcon1->setContextMenu(FSystemMenu);

    // For example, 412 plus a 22-pixel menu bar gives a window 434 pixels high.
    resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
    // Installed on the application, so the tooltip events of every widget reach eventFilter. The
    // destructor removes it again.
    qApp->installEventFilter(this);
    // Each progress step pumps the event loop so the window keeps repainting during long work; a
    // failure only beeps.
    FProgress.OnStep = [] {
        QCoreApplication::processEvents();
    };
    FProgress.OnFailed = [] {
        QApplication::beep();
    };
    // With no parts yet, this leaves only the window's own and no-op actions enabled.
    PopupMenu_MainPopup();
}

TApp_Skivra::~TApp_Skivra() {
    // The filter is removed first. FormDestroy then does nothing if closeEvent already ran it or
    // if FormCreate never ran.
    qApp->removeEventFilter(this);
    FormDestroy();
}

void TApp_Skivra::CreateActions() {
    for (const TMyActionInfo& info : kMainActions) {
        // Each action is owned by the window and stored at its id's index. Captions and hints pass
        // through Tr, so they follow the installed language.
        auto* pAction = new QAction(Tr(info.Caption), this);
        pAction->setObjectName(QString::fromLatin1(info.Name));
        pAction->setProperty("category", QString::fromUtf16(info.Category));
        pAction->setProperty("imageIndex", info.ImageIndex);
        // A hint whose first character is zero counts as none.
        const QString sHint = info.Hint[0] ? Tr(info.Hint) : QString();
        pAction->setStatusTip(sHint);
        // Without a hint, the tooltip is the caption with every ampersand removed, so "&Open"
        // shows as "Open".
        pAction->setToolTip(sHint.isEmpty() ? QString(pAction->text()).remove(u'&') : sHint);
        if (info.ImageIndex >= 0) {
            pAction->setIcon(MainImage(info.ImageIndex));
        }
        // The flags are bit masks, so an entry can be checkable, start checked, start hidden, or
        // any mix of these.
        pAction->setCheckable(info.Flags & afCheck);
        pAction->setChecked(info.Flags & afChecked);
        pAction->setVisible(!(info.Flags & afHidden));
        // NoRole stops Qt from moving entries into the application menu on macOS based on their
        // text.
        pAction->setMenuRole(QAction::NoRole);
        FActions[static_cast<std::size_t>(info.Id)] = pAction;
    }
}

void TApp_Skivra::CreateControls() {
    auto* pCentral = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pCentral);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);

    Label_Info = new QLabel(Tr(u"ビデオ情報"), this);
    Label_Info->setObjectName(QStringLiteral("Label_Info"));
    Label_Info->setStatusTip(Tr(u"ビデオの情報"));
    Label_Info->setToolTip(Tr(u"ビデオの情報"));
    Label_Info->setContentsMargins(4, 0, 4, 0);

    Panel_Playlist = new QWidget(pCentral);
    Panel_Playlist->setObjectName(QStringLiteral("Panel_Playlist"));
    auto* pPlaylistLayout = new QVBoxLayout(Panel_Playlist);
    pPlaylistLayout->setContentsMargins(0, 0, 0, 0);
    pPlaylistLayout->setSpacing(0);
    ListBox_Playlist = new QListView(Panel_Playlist);
    ListBox_Playlist->setObjectName(QStringLiteral("ListBox_Playlist"));
    ListBox_Playlist->setFrameShape(QFrame::NoFrame);
    ListBox_Playlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox_Playlist->setUniformItemSizes(true);
    Shape_Playlist = new QFrame(Panel_Playlist);
    Shape_Playlist->setObjectName(QStringLiteral("Shape_Playlist"));
    Shape_Playlist->setFrameShape(QFrame::HLine);
    Shape_Playlist->setFrameShadow(QFrame::Plain);
    Shape_Playlist->setForegroundRole(QPalette::Dark);
    Shape_Playlist->setFixedHeight(1);
    pPlaylistLayout->addWidget(ListBox_Playlist, 1);
    pPlaylistLayout->addWidget(Shape_Playlist);
    pLayout->addWidget(Panel_Playlist, 1);

    Panel_Info = new QWidget(pCentral);
    Panel_Info->setObjectName(QStringLiteral("Panel_Info"));
    Panel_Info->setFixedHeight(kInfoHeight);
    auto* pInfoLayout = new QVBoxLayout(Panel_Info);
    pInfoLayout->setContentsMargins(0, 0, 0, 0);
    // Four rows of label and value. FormCreate puts the translated labels in column 0 and leaves
    // column 1 for the values.
    Grid_Info = new QTableWidget(4, 2, Panel_Info);
    Grid_Info->setObjectName(QStringLiteral("Grid_Info"));
    Grid_Info->setFont(JapaneseUiFontPixels(12));
    Grid_Info->horizontalHeader()->hide();
    Grid_Info->verticalHeader()->hide();
    // The minimum is lowered before the default is set, so the rows can be 16 pixels even where
    // the style's minimum section is taller.
    Grid_Info->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    Grid_Info->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    Grid_Info->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid_Info->setItemDelegate(new TInfoCellDelegate(Grid_Info));
    Grid_Info->horizontalHeader()->setStretchLastSection(true);
    Grid_Info->setShowGrid(false);
    Grid_Info->setFrameShape(QFrame::NoFrame);
    Grid_Info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_Info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_Info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Info->setSelectionMode(QAbstractItemView::NoSelection);
    Grid_Info->setFocusPolicy(Qt::NoFocus);
    pInfoLayout->addWidget(Grid_Info);
    pLayout->addWidget(Panel_Info);

    TrackBar_Seek = new TMyTrackBar(pCentral);
    TrackBar_Seek->setObjectName(QStringLiteral("TrackBar_Seek"));
    TrackBar_Seek->setFixedHeight(kSeekHeight);
    TrackBar_Seek->setMinimum(0);
    // Both ends are 0 until a medium gives the bar a length.
    TrackBar_Seek->setMaximum(0);
    TrackBar_Seek->setSingleStep(kSeekLineSize);
    TrackBar_Seek->setTickInterval(kSeekDesignTicks);
    pLayout->addWidget(TrackBar_Seek);

    Panel_Control = new QWidget(pCentral);
    Panel_Control->setObjectName(QStringLiteral("Panel_Control"));
    Panel_Control->setFixedHeight(kControlHeight);
    auto* pControlLayout = new QHBoxLayout(Panel_Control);
    pControlLayout->setContentsMargins(0, 0, 4, 0);
    pControlLayout->setSpacing(2);
    ToolBar_Control = new QToolBar(Panel_Control);
    ToolBar_Control->setObjectName(QStringLiteral("ToolBar_Control"));
    TrackBar_Volume = new TMyTrackBar(Panel_Control);
    TrackBar_Volume->setObjectName(QStringLiteral("TrackBar_Volume"));
    TrackBar_Volume->setFixedWidth(kVolumeWidth);
    TrackBar_Volume->setRange(0, 100);
    TrackBar_Volume->setTickInterval(10);
    // valueChanged fires here but is not connected yet, so nothing is applied while the window is
    // being built.
    TrackBar_Volume->setValue(100);
    TrackBar_Volume->setStatusTip(Tr(u"ボリューム"));
    TrackBar_Volume->setToolTip(Tr(u"ボリューム"));
    Label_Time = new QLabel(Tr(u"現在位置/長さ"), Panel_Control);
    Label_Time->setObjectName(QStringLiteral("Label_Time"));
    Label_Time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Time->setStatusTip(Tr(u"現在位置/メディアの長さ"));
    Label_Time->setToolTip(Tr(u"現在位置/メディアの長さ"));
    pControlLayout->addWidget(ToolBar_Control);
    pControlLayout->addWidget(TrackBar_Volume);
    pControlLayout->addWidget(Label_Time, 1);
    pLayout->addWidget(Panel_Control);
    setCentralWidget(pCentral);

    StatusBar_Hint = statusBar();
    StatusBar_Hint->setObjectName(QStringLiteral("StatusBar_Hint"));
    StatusBar_Hint->setSizeGripEnabled(false);
    // The designed 19 pixels; the constructor raises this later if the status bar's size hint
    // needs more.
    StatusBar_Hint->setFixedHeight(kStatusHeight);

    // Never shown: the owner of the video window when a video cannot go on the desktop.
    Panel_Video = new QWidget(this);
    Panel_Video->setObjectName(QStringLiteral("Panel_Video"));
    Panel_Video->setGeometry(0, 0, 114, 58);
    Panel_Video->setAutoFillBackground(true);
    QPalette palette = Panel_Video->palette();
    palette.setColor(QPalette::Window, QColor(16, 0, 16));
    Panel_Video->setPalette(palette);
    Panel_Video->hide();

    Timer_Time = new QTimer(this);
    Timer_Time->setObjectName(QStringLiteral("Timer_Time"));
    // Both timers tick every 30 ms once started; neither is started here.
    Timer_Time->setInterval(30);
    Timer_GetFile = new QTimer(this);
    Timer_GetFile->setObjectName(QStringLiteral("Timer_GetFile"));
    Timer_GetFile->setInterval(30);

    Dialog_OpenFolder = new TMyOpenFolderDialog(this);
    Dialog_OpenFolder->setObjectName(QStringLiteral("Dialog_OpenFolder"));
    Dialog_OpenFolder->SetTitle(Tr(u"フォルダを開く"));
    Dialog_OpenThisFolder = new TMyOpenFolderDialog(this);
    Dialog_OpenThisFolder->setObjectName(QStringLiteral("Dialog_OpenThisFolder"));
    Dialog_OpenThisFolder->SetTitle(Tr(u"選択フォルダのみ開く"));

    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A single or double click counts as the left button and a middle click as the
                // middle one. Other reasons, such as the context click, are left to the icon's own
                // menu.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    TrayIcon1MouseUp(Qt::LeftButton);
                } else if (reason == QSystemTrayIcon::MiddleClick) {
                    TrayIcon1MouseUp(Qt::MiddleButton);
                }
            });
}

void TApp_Skivra::ConnectActions() {
    for (const TMyActionInfo& info : kMainActions) {
        QAction* pAction = Action(info.Id);
        const A id = info.Id;
        // The action itself is passed as the sender, so a shared handler receives the entry that
        // fired it.
        connect(pAction, &QAction::triggered, this,
                [this, id, pAction] { RunAction(id, pAction); });
    }
    // Moving the volume bar applies the volume through the mute handler.
    connect(TrackBar_Volume, &QSlider::valueChanged, this, [this] {
        // Before SetParts there is no player, and moving the bar has no effect.
        if (FParts.Player) {
            FParts.Player->Action_Play_MuteExecute(TrackBar_Volume);
        }
    });
}

bool TApp_Skivra::OwnerInstalled(TMyActionOwner owner) const {
    switch (owner) {
    case TMyActionOwner::Window:
    case TMyActionOwner::Nop:
        // The window's own actions and the no-op entries need no part, so PopupMenu_MainPopup
        // always enables them.
        return true;
    case TMyActionOwner::Player:
        return FParts.Player != nullptr;
    case TMyActionOwner::Playlist:
        return FParts.Playlist != nullptr;
    case TMyActionOwner::Intake:
        return FParts.Intake != nullptr;
    }
    // Reached only for a value outside the enumeration; such an owner counts as missing.
    return false;
}

QFileDialog* TApp_Skivra::OpenFileDialog() {
    // Created on first use and kept as a child of the window. It uses Qt's own dialog rather than
    // the platform's and picks several existing files at once.
    if (!FOpenFileDialog) {
        FOpenFileDialog = new QFileDialog(this);
        FOpenFileDialog->setObjectName(QStringLiteral("Dialog_OpenFile"));
        FOpenFileDialog->setOption(QFileDialog::DontUseNativeDialog, true);
        FOpenFileDialog->setFileMode(QFileDialog::ExistingFiles);
        FOpenFileDialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    return FOpenFileDialog;
}

QStringList TApp_Skivra::OpenFileFilters() const {
    // Empty until the dialog has been created, because the filters live on the dialog.
    return FOpenFileDialog ? FOpenFileDialog->nameFilters() : QStringList();
}

void TApp_Skivra::RunAction(TMyActionId id, QObject* pSender) {
    TMyPlayerPart* pPlayer = FParts.Player;
    TMyPlaylistPart* pList = FParts.Playlist;
    TMyIntakePart* pIntake = FParts.Intake;
    // Each case calls the owning part's handler when that part is installed and otherwise does
    // nothing. The window's own commands always run.
    switch (id) {
    case A::Action_File_OpenFile:
        return pIntake ? pIntake->Action_File_OpenFileExecute(pSender) : void();
    case A::Action_File_OpenFolder:
        return pIntake ? pIntake->Action_File_OpenFolderExecute(pSender) : void();
    case A::Action_File_OpenThisFolder:
        return pIntake ? pIntake->Action_File_OpenThisFolderExecute(pSender) : void();
    case A::Action_File_Exit:
        return Action_File_ExitExecute(pSender);
    case A::Action_Play_Play:
        return pPlayer ? pPlayer->Action_Play_PlayExecute(pSender) : void();
    case A::Action_Play_Pause:
        return pPlayer ? pPlayer->Action_Play_PauseExecute(pSender) : void();
    case A::Action_Play_PlayPause:
        return pPlayer ? pPlayer->Action_Play_PlayPauseExecute(pSender) : void();
    case A::Action_Play_Replay:
        return pPlayer ? pPlayer->Action_Play_ReplayExecute(pSender) : void();
    case A::Action_Play_Stop:
        return pPlayer ? pPlayer->Action_Play_StopExecute(pSender) : void();
    case A::Action_Play_Back:
    case A::Action_Play_Next:
        // Back and Next share one handler, as do SkipBack and SkipNext below; each receives the
        // triggering action as its sender.
        return pPlayer ? pPlayer->Action_Play_NextExecute(pSender) : void();
    case A::Action_Play_SkipBack:
    case A::Action_Play_SkipNext:
        return pPlayer ? pPlayer->Action_Play_SkipBackExecute(pSender) : void();
    case A::Action_Play_Mute:
        return pPlayer ? pPlayer->Action_Play_MuteExecute(pSender) : void();
    case A::Action_List_DeletePlaying:
        return pList ? pList->Action_List_DeletePlayingExecute(pSender) : void();
    case A::Action_List_Delete:
        return pList ? pList->Action_List_DeleteExecute(pSender) : void();
    case A::Action_List_Clear:
        return pList ? pList->Action_List_ClearExecute(pSender) : void();
    case A::Action_List_FolderName:
        return pList ? pList->Action_List_FolderNameExecute(pSender) : void();
    case A::Action_List_GotoPlaying:
        return pList ? pList->Action_List_GotoPlayingExecute(pSender) : void();
    case A::Action_Sort_FileName:
    case A::Action_Sort_Folder:
    case A::Action_Sort_Name:
    case A::Action_Sort_Ext:
    case A::Action_Sort_FileSize:
    case A::Action_Sort_FileCreateTime:
    case A::Action_Sort_FileUpdateTime:
    case A::Action_Sort_Shuffle:
        // Every sort command goes to one handler, again with the triggering action as its sender.
        return pList ? pList->Action_Sort_FileNameExecute(pSender) : void();
    case A::Action_Sort:
    case A::Action_Opt_Random:
    case A::Action_Opt_ConfirmErr:
        // These entries are only read for their check marks or serve as the sort menu's parent.
        return; // check marks and the sort menu's parent: read by others, nothing to run
    case A::Action_Opt_Info:
        return Action_Opt_InfoExecute(pSender);
    case A::Action_Opt_TaskTray:
        return Action_Opt_TaskTrayExecute(pSender);
    case A::Action_Opt_StatusBar:
        return Action_Opt_StatusBarExecute(pSender);
    case A::Action_Help_Help:
        return Action_Help_HelpExecute(pSender);
    case A::Action_Help_VersionInfo:
        return Action_Help_VersionInfoExecute(pSender);
    }
}

void TApp_Skivra::SetParts(const TMyMainParts& parts) {
    FParts = parts;
    // Drops are accepted only while an intake part is installed. The action states are then
    // recomputed for the new parts.
    setAcceptDrops(FParts.Intake != nullptr);
    PopupMenu_MainPopup();
}

void TApp_Skivra::BeginFunc() {
    // Only the outermost call does the work. For Begin, Begin, End, End, the window is disabled on
    // the first Begin and enabled again on the second End.
    if (FiBusyDepth++ > 0) {
        return;
    }
    // The flag makes sure the override cursor is pushed once, matching the single restore in
    // EndFunc.
    if (!FbBusyCursor) {
        FbBusyCursor = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    setEnabled(false);
    setAcceptDrops(false);
}

void TApp_Skivra::EndFunc() {
    // An unmatched call at depth 0 is ignored rather than driving the count below zero.
    if (FiBusyDepth == 0 || --FiBusyDepth > 0) {
        return;
    }
    setEnabled(true);
    setAcceptDrops(FParts.Intake != nullptr);
    if (FParts.Playlist) {
        // The playlist is refreshed once, at the end of the outermost section, not after each
        // nested one.
        FParts.Playlist->RefreshPlaylist();
    }
    if (FbBusyCursor) {
        FbBusyCursor = false;
        QApplication::restoreOverrideCursor();
    }
}

void TApp_Skivra::PopupMenu_MainPopup() {
    // A null sender only updates the Help entry's visibility from whether the help file exists;
    // nothing is opened.
    Action_Help_HelpExecute(nullptr);
    for (const TMyActionInfo& info : kMainActions) {
        // Each action is first enabled by whether its owner is installed; the lines below then
        // narrow some of them further.
        Action(info.Id)->setEnabled(OwnerInstalled(info.Owner));
    }
    // Stop and Replay need a loaded medium, and going to the playing entry also needs a playlist.
    const bool bLoaded = FParts.Player && FParts.Player->IsGraphLoaded();
    Action(A::Action_Play_Stop)->setEnabled(bLoaded);
    Action(A::Action_Play_Replay)->setEnabled(bLoaded);
    Action(A::Action_List_GotoPlaying)->setEnabled(bLoaded && FParts.Playlist);
    // Back, Next and Clear need at least one playlist entry; Delete needs a selection.
    const bool bEntries = FParts.Player && FParts.Playlist && FParts.Playlist->PlaylistCount() > 0;
    Action(A::Action_Play_Back)->setEnabled(bEntries);
    Action(A::Action_Play_Next)->setEnabled(bEntries);
    Action(A::Action_List_Clear)->setEnabled(bEntries);
    Action(A::Action_List_Delete)->setEnabled(FParts.Playlist && FParts.Playlist->HasSelection());
    // The seek bar is usable only while PlayPause is enabled.
    TrackBar_Seek->setEnabled(Action(A::Action_Play_PlayPause)->isEnabled());
}

void TApp_Skivra::FormCreate() {
    // Runs once; later calls return at once.
    if (FbCreated) {
        return;
    }
    FbCreated = true;
    // Held until the function returns, so it covers every step below.
    const TMyBusySection busy(*this);

    if (FParts.Info) {
        FParts.Info->AttachFetcher();
    }
    // The label column fits the widest label; in Japanese that is the last one, as designed.
    int iLabelWidth = 0;
    // Labels are measured with the grid's own font. The 4 pixels added afterwards cover the
    // delegate's 2-pixel left inset and leave a gap.
    for (int iRow = 0; iRow < 4; ++iRow) {
        const QString sLabel = Tr(kInfoRowLabels[iRow]);
        iLabelWidth =
            std::max(iLabelWidth, QFontMetrics(Grid_Info->font()).horizontalAdvance(sLabel));
        Grid_Info->setItem(iRow, 0, new QTableWidgetItem(sLabel));
        Grid_Info->setItem(iRow, 1, new QTableWidgetItem());
    }
    Grid_Info->setColumnWidth(0, iLabelWidth + 4);
    // Made visible whatever the table's hidden flag says.
    Action(A::Action_Opt_StatusBar)->setVisible(true);
    if (FParts.Player) {
        FParts.Player->CreatePlaylist();
    }
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(ProgramIcon());
    }
    setWindowIcon(QApplication::windowIcon());
    TrayIcon1->setIcon(windowIcon());
    TrayIcon1->setToolTip(windowTitle());
    // The designed 30 becomes 300.
    TrackBar_Seek->setTickInterval(TrackBar_Seek->tickInterval() * 10);
    if (FParts.Player) {
        FParts.Player->StopMedia(true);
    }
    if (FParts.Intake) {
        FParts.Intake->FillDisallowExts();
    }
    // Copies PopupMenu_Main into FSystemMenu as one sub-menu. Chosen entries come back through
    // Chosen to ApplicationEvents1Message.
    FTaskBarMenu = new TMyTaskBarMenu(PopupMenu_Main, FSystemMenu, {}, true, this);
    connect(FTaskBarMenu, &TMyTaskBarMenu::Chosen, this, &TApp_Skivra::ApplicationEvents1Message);
    // Settings are loaded before the info panel, status bar and volume are applied, so those
    // follow the loaded check marks. Whether loading succeeded is passed on to RestorePlaylist.
    const bool bSettingsRead = FParts.Settings && FParts.Settings->LoadSettings();
    Action_Opt_InfoExecute(nullptr);
    Action_Opt_StatusBarExecute(nullptr);
    if (FParts.Player) {
        FParts.Player->Action_Play_MuteExecute(nullptr);
    }
    // Raised and painted before the playlist is restored, so the window is visible while that
    // runs.
    BringWindowToFront(this);
    repaint();
    if (FParts.Settings) {
        FParts.Settings->RestorePlaylist(bSettingsRead);
    }
    if (FParts.Player) {
        FParts.Player->FinishStartUp();
    }
}

void TApp_Skivra::FormDestroy() {
    // Tear-down needs a completed start-up and runs at most once, whether closeEvent or the
    // destructor calls first.
    if (!FbCreated || FbDestroyed) {
        return;
    }
    FbDestroyed = true;
    if (FParts.Player) {
        // Playback is paused and the wallpaper video released before the settings are saved.
        FParts.Player->Action_Play_PauseExecute(nullptr);
        FParts.Player->ReleaseVideoWallpaper();
    }
    if (FParts.Settings) {
        FParts.Settings->SaveSettings();
    }
    if (FParts.Intake) {
        FParts.Intake->FreeDisallowExts();
    }
    if (FParts.Player) {
        FParts.Player->StopMedia(true);
    }
    // Deleting the task bar menu puts FSystemMenu back as it was before the copy.
    delete FTaskBarMenu;
    FTaskBarMenu = nullptr;
    if (FParts.Player) {
        FParts.Player->FreePlaylist();
    }
    TrayIcon1->hide();
}

void TApp_Skivra::closeEvent(QCloseEvent* pEvent) {
    FormDestroy();
    pEvent->accept();
    // Emitted after the tear-down, so receivers find the settings already saved.
    emit Closed();
}

void TApp_Skivra::Action_File_ExitExecute(QObject*) {
    close();
}

void TApp_Skivra::Action_Opt_StatusBarExecute(QObject*) {
    // Hints go either to the status bar or to tooltips, never both (see eventFilter).
    StatusBar_Hint->setVisible(Action(A::Action_Opt_StatusBar)->isChecked());
}

bool TApp_Skivra::ShowHint() const {
    // True while the status bar is hidden, because the hints then go to tooltips.
    return !Action(A::Action_Opt_StatusBar)->isChecked();
}

void TApp_Skivra::Action_Opt_InfoExecute(QObject*) {
    Panel_Info->setVisible(Action(A::Action_Opt_Info)->isChecked());
}

void TApp_Skivra::Action_Opt_TaskTrayExecute(QObject*) {
    const bool bTray = Action(A::Action_Opt_TaskTray)->isChecked();
    // In the notification area the window leaves the task bar; when that option is turned off, it
    // returns to the task bar.
    SetSkipTaskbar(bTray);
    if (!bTray && FbCreated && isHidden()) {
        // Out of the notification area with no icon left: the window must come back.
        showNormal();
    }
    TrayIcon1->setVisible(bTray);
}

bool TApp_Skivra::KeysDown(std::initializer_list<TMyKey> keys) const {
    // Without a window system, AreKeysDown receives a null key state.
    return AreKeysDown(FpWindowSystem ? FpWindowSystem->KeyState().get() : nullptr, keys);
}

void TApp_Skivra::SetSkipTaskbar(bool bSkip) {
    if (FpWindowSystem) {
        // Acts on this window's native id; without a window system nothing happens.
        FpWindowSystem->TopLevelWindows().SetSkipTaskbar(static_cast<TMyWindowId>(winId()), bSkip);
    }
}

bool TApp_Skivra::TrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TApp_Skivra::ApplicationEvents1Minimize() {
    // Without a notification area there would be no way back to a hidden window, so it
    // stays minimised instead.
    if (Action(A::Action_Opt_TaskTray)->isChecked() && TrayAvailable()) {
        // Only hidden; TrayIcon1MouseUp brings the window back.
        hide();
    }
}

void TApp_Skivra::changeEvent(QEvent* pEvent) {
    QMainWindow::changeEvent(pEvent);
    if (pEvent->type() == QEvent::WindowStateChange && isMinimized()) {
        // Hiding inside the state change confuses some window managers; do it right after.
        QTimer::singleShot(0, this, [this] {
            // Checked again, because the window may have been restored before the deferred call
            // runs.
            if (isMinimized()) {
                ApplicationEvents1Minimize();
            }
        });
    }
}

void TApp_Skivra::TrayIcon1MouseUp(Qt::MouseButton button) {
    // A visible window that is not minimised is only brought to the front. A hidden or minimised
    // one comes back only for the left button, so a middle click then does nothing.
    if (!isMinimized() && !isHidden()) {
        BringWindowToFront(this);
    } else if (button == Qt::LeftButton) {
        showNormal();
        BringWindowToFront(this);
    }
}

void TApp_Skivra::ApplicationEvents1Message(int iCommand) {
    // Copied entries are tried first. Execute declines system commands and unknown ids, which then
    // fall through to the window commands below.
    if (FTaskBarMenu && FTaskBarMenu->Execute(iCommand)) {
        return;
    }
    switch (iCommand) {
    case kRestoreWindowCommand:
        showNormal();
        BringWindowToFront(this);
        break;
    case kMinimizeWindowCommand:
        showMinimized();
        break;
    case kCloseWindowCommand:
        close();
        break;
    default:
        break;
    }
}

void TApp_Skivra::Action_Help_HelpExecute(QObject* pSender) {
    // Checked on every call, so the entry appears or disappears along with the help file.
    const bool bVisible = QFileInfo(FsHelpFile).isFile();
    Action(A::Action_Help_Help)->setVisible(bVisible);
    if (pSender && bVisible) {
        // Opened only for a real trigger (a non-null sender) and only when the file exists.
        QDesktopServices::openUrl(QUrl::fromLocalFile(FsHelpFile));
    }
}

QString TApp_Skivra::ProductWebPage() const {
    return QUrl::fromLocalFile(FsHelpFile).toString();
}

void TApp_Skivra::Action_Help_VersionInfoExecute(QObject*) {
    // On every use, the dialog is created, given its link, shown and released, in that order.
    EnsureVersionInfoDialog(this);
    SetVersionInfoUrl(ProductWebPage());
    ShowVersionInfoDialog();
    ReleaseVersionInfoDialog();
}

bool TApp_Skivra::eventFilter(QObject* pObject, QEvent* pEvent) {
    // With the status bar shown the hints go there, so the window's tooltips stay quiet.
    if (pEvent->type() == QEvent::ToolTip && !ShowHint()) {
        // Only widgets of this window are silenced; tooltips of other windows pass through.
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        if (pWidget && pWidget->window() == this) {
            return true;
        }
    }
    return QMainWindow::eventFilter(pObject, pEvent);
}

void TApp_Skivra::dragEnterEvent(QDragEnterEvent* pEvent) {
    // Anything else is left unaccepted, so the drag shows as refused.
    if (FParts.Intake && pEvent->mimeData()->hasUrls()) {
        pEvent->acceptProposedAction();
    }
}

void TApp_Skivra::dropEvent(QDropEvent* pEvent) {
    // The drop point is given in this window's coordinates.
    if (FilesDropped(pEvent->mimeData(), pEvent->position().toPoint())) {
        pEvent->acceptProposedAction();
    }
}

bool TApp_Skivra::FilesDropped(const QMimeData* pData, QPoint ptDrop) {
    if (!FParts.Intake || !pData) {
        return false;
    }
    QStringList names;
    for (const QUrl& url : pData->urls()) {
        // Only local files are kept; other URLs are skipped.
        if (url.isLocalFile()) {
            names.append(url.toLocalFile());
        }
    }
    if (!names.isEmpty()) {
        FParts.Intake->FilesDropped(names, ptDrop);
    }
    // The drop counts as accepted even when it carried no local file, as long as an intake part
    // exists.
    return true;
}

} // namespace skivra
