/*
 * Serves as both the player part and the playlist part of the main window, over one playlist that
 * it owns together with its model, view, controller and command object. The constructor links
 * these in order, each borrowing the ones made before it. Transport commands go to the controller
 * after the sending action is turned into a TMyPlaySender, and sort commands go to the command
 * object with a sort key. CreatePlaylist attaches the model to the list view and installs this
 * object as event filter on the view and its viewport. From then on, double clicks, Enter, the
 * copy shortcut, Delete and right-button gestures come through the handlers at the end.
 */
#include "ui/window/mainPlayer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/desktop/myGeometry.h"
#include "core/lists/myWStrings.h"
#include "core/player/myPlaylistCommands.h"
#include "ui/widgets/myMessageBox.h"
#include "ui/window/main.h"
#include "ui/window/mainView.h"
#include "ui/window/myPlaylistModel.h"

namespace skivra {

namespace {

using A = TMyActionId;

// The sort actions whose captions carry the direction mark, with their keys.
constexpr std::array<std::pair<A, std::int32_t>, 7> kSortKeys{{
    {A::Action_Sort_FileName, skFileName},
    {A::Action_Sort_Folder, skFolder},
    {A::Action_Sort_Name, skName},
    {A::Action_Sort_Ext, skExt},
    {A::Action_Sort_FileSize, skFileSize},
    {A::Action_Sort_FileCreateTime, skCreateTime},
    {A::Action_Sort_FileUpdateTime, skUpdateTime},
}};

// Turns a Qt point into the geometry library's point so that DirectionName can take the gesture's
// two ends.
TMyPoint ToMyPoint(QPoint pt) {
    return {pt.x(), pt.y()};
}

} // namespace

// The controller is built after the view, so the view's current-index source is set only once the
// controller exists. The lambda reads FController each time it is called.
TMyMainPlayer::TMyMainPlayer(TApp_Skivra& window, TMyPlayerEngine& engine,
                             TMyPlayerDesktop& desktop, const TMyProgramContext& context)
    : FWindow(window), FDesktop(desktop), FPlaylist(std::make_unique<TMyWStrings>()) {
    // The entries' media records belong to the list.
    FPlaylist->SetObjectsFree(true);
    // An entry the list could not take (out of memory) is told to the user, who can then
    // save what there is.
    FPlaylist->OnError = [](TMyWStrings&, std::u16string_view sMessage) {
        ShowProgramMessage(QString::fromStdU16String(std::u16string(sMessage)));
    };
    FModel = std::make_unique<TMyPlaylistModel>(*FPlaylist);
    FView = std::make_unique<TMyMainView>(window, *FModel);
    FController =
        std::make_unique<TMyPlayerController>(*FPlaylist, engine, desktop, *FView, context);
    FCommands = std::make_unique<TMyPlaylistCommands>(*FController, *FView);
    FView->SetCurrentIndexSource([this] { return FController->ItemIndex(); });
}

// Detaches the model only if the list view still shows this one. A view that was given another
// model keeps it.
TMyMainPlayer::~TMyMainPlayer() {
    // The view must not ask a model that is going away.
    if (FWindow.ListBox_Playlist->model() == FModel.get()) {
        FWindow.ListBox_Playlist->setModel(nullptr);
    }
}

// Without a sender (run from code) the result is None. The four named actions map to their own
// values, and any other action maps to Action. For example, the seek bar passing the skip-next
// action gives SkipNext, while the play/pause action gives Action.
TMyPlaySender TMyMainPlayer::SenderOf(QObject* pSender) const {
    if (!pSender) {
        return TMyPlaySender::None;
    }
    const std::array<std::pair<A, TMyPlaySender>, 4> kNamed{{
        {A::Action_Play_Back, TMyPlaySender::Back},
        {A::Action_Play_Next, TMyPlaySender::Next},
        {A::Action_Play_SkipBack, TMyPlaySender::SkipBack},
        {A::Action_Play_SkipNext, TMyPlaySender::SkipNext},
    }};
    for (const auto& [id, sender] : kNamed) {
        if (pSender == FWindow.Action(id)) {
            return sender;
        }
    }
    return TMyPlaySender::Action;
}

// The shuffle action gives skShuffle and each of the seven keyed actions gives its key. A null
// sender or any other object gives skNone. For example, Action_Sort_Ext gives skExt.
std::int32_t TMyMainPlayer::SortKeyOf(QObject* pSender) const {
    if (!pSender) {
        return skNone;
    }
    if (pSender == FWindow.Action(A::Action_Sort_Shuffle)) {
        return skShuffle;
    }
    for (const auto& [id, iKey] : kSortKeys) {
        if (pSender == FWindow.Action(id)) {
            return iKey;
        }
    }
    return skNone;
}

// --- the player part

bool TMyMainPlayer::IsGraphLoaded() const {
    return FController->IsGraphLoaded();
}

void TMyMainPlayer::Action_Play_PlayExecute(QObject* pSender) {
    FController->Action_Play_PlayExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_Play_PauseExecute(QObject* pSender) {
    FController->Action_Play_PauseExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_Play_PlayPauseExecute(QObject* pSender) {
    FController->Action_Play_PlayPauseExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_Play_ReplayExecute(QObject* pSender) {
    FController->Action_Play_ReplayExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_Play_StopExecute(QObject* pSender) {
    FController->Action_Play_StopExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_Play_NextExecute(QObject* pSender) {
    FController->Action_Play_NextExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_Play_SkipBackExecute(QObject* pSender) {
    FController->Action_Play_SkipBackExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_Play_MuteExecute(QObject* pSender) {
    FController->Action_Play_MuteExecute(SenderOf(pSender));
}

// Key presses reach the list view itself, but mouse presses reach its viewport, so both get the
// filter. Connecting currentChanged makes keyboard moves refresh the panel just as clicks do. The
// folder-name setting is copied from the action's current check state so that the model and the
// menu agree.
void TMyMainPlayer::CreatePlaylist() {
    QListView* pList = FWindow.ListBox_Playlist;
    FModel->SetFont(pList->font());
    pList->setModel(FModel.get());
    pList->installEventFilter(this);
    pList->viewport()->installEventFilter(this);
    connect(pList, &QListView::doubleClicked, this, [this] { ListBox_PlaylistDblClick(); });
    connect(pList, &QListView::clicked, this, [this] { ListBox_PlaylistClick(); });
    // The keyboard moves the focus as well; the panel follows it the same way.
    connect(pList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ListBox_PlaylistClick(); });
    connect(FWindow.Timer_Time, &QTimer::timeout, this, [this] { FController->Timer_TimeTimer(); });
    FModel->SetFolderName(FWindow.Action(A::Action_List_FolderName)->isChecked());
}

void TMyMainPlayer::StopMedia(bool bResetIndex) {
    FController->StopMedia(bResetIndex);
}

void TMyMainPlayer::ReleaseVideoWallpaper() {
    FDesktop.HideDesktopWindow();
    FDesktop.ReleaseVideoWallpaper();
}

// Setting the resume index to -1 drops the index read at start-up.
void TMyMainPlayer::FinishStartUp() {
    FController->SetResumeIndex(-1);
}

// The list frees its media records when cleared, because of SetObjectsFree in the constructor. The
// model is then told, so the view does not keep rows for entries that are gone.
void TMyMainPlayer::FreePlaylist() {
    FPlaylist->Clear();
    FModel->SetCount();
}

// --- the playlist part

int TMyMainPlayer::PlaylistCount() const {
    return FPlaylist->Count();
}

bool TMyMainPlayer::HasSelection() const {
    const QItemSelectionModel* pSelection = FWindow.ListBox_Playlist->selectionModel();
    return pSelection && pSelection->hasSelection();
}

void TMyMainPlayer::RefreshPlaylist() {
    FView->RefreshPlaylist();
}

void TMyMainPlayer::Action_List_GotoPlayingExecute(QObject*) {
    const int iCount = FPlaylist->Count();
    if (iCount > 0) {
        // Clamping keeps the scroll target inside the list. With 5 entries, an index of -1 scrolls
        // to row 0 and an index of 9 scrolls to row 4.
        const int iIndex = std::clamp(FController->ItemIndex(), 0, iCount - 1);
        FWindow.ListBox_Playlist->scrollTo(FModel->index(iIndex), QAbstractItemView::PositionAtTop);
    }
}

void TMyMainPlayer::Action_List_FolderNameExecute(QObject*) {
    FModel->SetFolderName(FWindow.Action(A::Action_List_FolderName)->isChecked());
}

void TMyMainPlayer::Action_List_DeleteExecute(QObject*) {
    // The refresh after a deletion resets the view, selection included; a "No" keeps it.
    FCommands->Action_List_DeleteExecute();
    // Refreshes the actions' enabled states, since the deletion may have changed the count or the
    // selection.
    FWindow.PopupMenu_MainPopup();
}

void TMyMainPlayer::Action_List_DeletePlayingExecute(QObject* pSender) {
    FController->Action_List_DeletePlayingExecute(SenderOf(pSender));
}

void TMyMainPlayer::Action_List_ClearExecute(QObject* pSender) {
    // The flag tells the command object whether an action invoked the command or code ran it.
    FCommands->Action_List_ClearExecute(pSender != nullptr);
    FWindow.PopupMenu_MainPopup();
}

void TMyMainPlayer::Action_Sort_FileNameExecute(QObject* pSender) {
    FCommands->Action_Sort_FileNameExecute(SortKeyOf(pSender), pSender != nullptr);
    // After the sort, each keyed action's caption is rebuilt by SortCaption for its key, so the
    // direction mark follows the current sort. The shuffle caption is left as it is.
    for (const auto& [id, iKey] : kSortKeys) {
        QAction* pAction = FWindow.Action(id);
        pAction->setText(QString::fromStdU16String(
            FCommands->Sort().SortCaption(pAction->text().toStdU16String(), iKey)));
    }
}

// --- the list view's events

void TMyMainPlayer::ListBox_PlaylistDblClick() {
    const QModelIndex index = FWindow.ListBox_Playlist->currentIndex();
    // The row is checked against the list's count as well as for validity before the entry is
    // fetched and played.
    if (index.isValid() && index.row() < FPlaylist->Count()) {
        FController->SetItemIndex(index.row());
        FController->PlayMedia(FPlaylist->Get(index.row()));
    }
}

void TMyMainPlayer::ListBox_PlaylistClick() {
    FView->RefreshInfo();
    FWindow.PopupMenu_MainPopup();
}

// Only a right press starts a gesture. Its screen point is kept until the release.
void TMyMainPlayer::ListBox_PlaylistMouseDown(Qt::MouseButton button, QPoint ptScreen) {
    if (button == Qt::RightButton) {
        FptMouseGesture = ptScreen;
    }
}

void TMyMainPlayer::ListBox_PlaylistMouseUp(Qt::MouseButton button, QPoint ptScreen) {
    // A release counts only after a recorded right press, since kNoGesture means none is pending.
    if (button != Qt::RightButton || FptMouseGesture == kNoGesture) {
        return;
    }
    const QWidget* pList = FWindow.ListBox_Playlist;
    const QRect rcList(pList->mapToGlobal(QPoint(0, 0)), pList->size());
    // A release outside the list view's screen rectangle is ignored and neither triggers an action
    // nor opens the menu.
    if (!rcList.contains(ptScreen)) {
        return;
    }
    // The system drag distance is used as the threshold on both axes when the direction is named.
    const std::int32_t iDrag = QApplication::startDragDistance();
    const std::u16string sDirection =
        DirectionName(ToMyPoint(FptMouseGesture), ToMyPoint(ptScreen), {iDrag, iDrag});
    // The gesture is cleared before any action runs, so a later release cannot reuse this press.
    FptMouseGesture = kNoGesture;
    const std::array<std::pair<std::u16string_view, A>, 4> kGestures{{
        {u"上", A::Action_Play_PlayPause},
        {u"下", A::Action_Play_Replay},
        {u"左", A::Action_Play_Back},
        {u"右", A::Action_Play_Next},
    }};
    for (const auto& [sName, id] : kGestures) {
        if (sDirection == sName) {
            QAction* pAction = FWindow.Action(id);
            // A disabled action makes the gesture do nothing, but it still returns here and does
            // not fall through to the menu.
            if (pAction->isEnabled()) {
                pAction->trigger();
            }
            return;
        }
    }
    // Any direction outside the four names opens the pop-up menu at the release point, after its
    // actions are refreshed.
    FWindow.PopupMenu_MainPopup();
    FWindow.PopupMenu_Main->popup(ptScreen);
}

bool TMyMainPlayer::ListBox_PlaylistKeyDown(const QKeyEvent& key) {
    // The copy shortcut is tested before the key switch because it is a key combination, not a
    // single key.
    if (key.matches(QKeySequence::Copy)) {
        ListBox_PlaylistCopyNames();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ListBox_PlaylistDblClick();
        return true;
    case Qt::Key_Delete:
        // The actions are refreshed first so that the delete action's enabled state matches the
        // current selection before it is tested.
        FWindow.PopupMenu_MainPopup();
        if (FWindow.Action(A::Action_List_Delete)->isEnabled()) {
            FWindow.Action(A::Action_List_Delete)->trigger();
        }
        return true;
    default:
        return false;
    }
}

void TMyMainPlayer::ListBox_PlaylistCopyNames() {
    // The selected rows come in selection order and are sorted so the clipboard follows list
    // order. For example, selecting rows 5 then 2 copies the name at row 2 and then the name at
    // row 5, one per line. Rows beyond the list are skipped, and an empty result leaves the
    // clipboard untouched.
    const QModelIndexList rows = FWindow.ListBox_Playlist->selectionModel()->selectedRows();
    std::vector<int> aRows;
    for (const QModelIndex& index : rows) {
        aRows.push_back(index.row());
    }
    std::sort(aRows.begin(), aRows.end());
    QStringList names;
    for (const int iRow : aRows) {
        if (iRow < FPlaylist->Count()) {
            names << QString::fromStdU16String(FPlaylist->Get(iRow));
        }
    }
    if (!names.isEmpty()) {
        QGuiApplication::clipboard()->setText(names.join(u'\n'));
    }
}

bool TMyMainPlayer::eventFilter(QObject* pObject, QEvent* pEvent) {
    // Returning true swallows the keys the handler took (copy, Enter, Return, Delete). Other keys
    // go on to the list view.
    if (pObject == FWindow.ListBox_Playlist && pEvent->type() == QEvent::KeyPress) {
        return ListBox_PlaylistKeyDown(*static_cast<QKeyEvent*>(pEvent));
    }
    if (pObject == FWindow.ListBox_Playlist->viewport()) {
        if (pEvent->type() == QEvent::MouseButtonPress) {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            ListBox_PlaylistMouseDown(pMouse->button(), pMouse->globalPosition().toPoint());
        } else if (pEvent->type() == QEvent::MouseButtonRelease) {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            ListBox_PlaylistMouseUp(pMouse->button(), pMouse->globalPosition().toPoint());
        } else if (pEvent->type() == QEvent::ContextMenu) {
            // The menu opens on the release of a gesture that went nowhere, not on the press.
            return true;
        }
    }
    return QObject::eventFilter(pObject, pEvent);
}

} // namespace skivra
