/*
 * Connects the main window's widgets to the interface that the player controller and the playlist
 * commands call. Most methods forward to one label, bar, action, timer or the list view, turning
 * UTF-16 strings into QString on the way. Requests for the information panel and the open-file
 * command go through the window's installed parts and do nothing when that part is missing. Focus
 * and selection are read through the list view's selection model. The row count and the bold entry
 * go through the playlist model, which gets the bold entry from the source set with
 * SetCurrentIndexSource.
 */
#include "ui/window/mainView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStatusBar>
#include <QTimer>

#include "core/system/myProgram.h"
#include "ui/widgets/myMessageBox.h"
#include "ui/widgets/myTrackBar.h"
#include "ui/window/main.h"
#include "ui/window/mainImages.h"
#include "ui/window/myPlaylistModel.h"

namespace skivra {

namespace {

using A = TMyActionId;

// The image of the mute action while the sound is on; muted shows the one after it.
constexpr int kPlayMuteIndex = 24;

QString Text(const std::u16string& s) {
    return QString::fromStdU16String(s);
}

// The program's message boxes write "\r" where a line breaks.
QString BoxText(const std::u16string& s) {
    QString sText = Text(s);
    sText.replace(u'\r', u'\n');
    return sText;
}

TMyMessageAnswer Ask(const std::u16string& sText, const TMyMessageBoxStyle& style = {}) {
    return ShowTopMessageBox(BoxText(sText), Text(GetProgramProductName()), style);
}

} // namespace

TMyMainView::TMyMainView(TApp_Skivra& window, TMyPlaylistModel& model)
    : FWindow(window), FModel(model) {}

void TMyMainView::SetCaption(const std::u16string& sCaption) {
    FWindow.setWindowTitle(Text(sCaption));
    // The tray icon's tooltip is kept the same as the window caption.
    FWindow.TrayIcon1->setToolTip(Text(sCaption));
}

void TMyMainView::SetTimeLabel(const std::u16string& sText) {
    FWindow.Label_Time->setText(Text(sText));
}

void TMyMainView::SetInfoLabel(const std::u16string& sText) {
    FWindow.Label_Info->setText(Text(sText));
}

std::u16string TMyMainView::InfoLabel() const {
    return FWindow.Label_Info->text().toStdU16String();
}

void TMyMainView::SetStatusText(const std::u16string& sText) {
    FWindow.StatusBar_Hint->showMessage(Text(sText));
}

void TMyMainView::ShowMessage(const std::u16string& sText) {
    Ask(sText);
}

bool TMyMainView::ConfirmYesCancel(const std::u16string& sText) {
    // Only Yes gives true; any other answer gives false.
    return Ask(sText, {TMyMessageButtons::YesCancel}) == TMyMessageAnswer::Yes;
}

bool TMyMainView::ConfirmYesNo(const std::u16string& sText, bool bYesDefault) {
    // The style's second field gets the negation of bYesDefault; only a Yes answer gives true.
    return Ask(sText, {TMyMessageButtons::YesNo, !bYesDefault}) == TMyMessageAnswer::Yes;
}

void TMyMainView::SetSeekMax(std::int32_t iMax) {
    FWindow.TrackBar_Seek->setMaximum(iMax);
}

void TMyMainView::SetSeekPosition(std::int32_t iPosition) {
    FWindow.TrackBar_Seek->setValue(iPosition);
}

std::int32_t TMyMainView::SeekPosition() const {
    return FWindow.TrackBar_Seek->value();
}

bool TMyMainView::SeekThumbHeld() const {
    return FWindow.TrackBar_Seek->ThumbHold();
}

std::int32_t TMyMainView::VolumePosition() const {
    return FWindow.TrackBar_Volume->value();
}

void TMyMainView::EnableTimer(bool bEnabled) {
    if (bEnabled) {
        FWindow.Timer_Time->start();
    } else {
        FWindow.Timer_Time->stop();
    }
}

bool TMyMainView::TimerEnabled() const {
    return FWindow.Timer_Time->isActive();
}

bool TMyMainView::RandomChecked() const {
    return FWindow.Action(A::Action_Opt_Random)->isChecked();
}

bool TMyMainView::ConfirmErrChecked() const {
    return FWindow.Action(A::Action_Opt_ConfirmErr)->isChecked();
}

bool TMyMainView::MuteChecked() const {
    return FWindow.Action(A::Action_Play_Mute)->isChecked();
}

void TMyMainView::SetMuteImage(bool bMuted) {
    // Sound on shows image 24 and muted shows image 25.
    FWindow.Action(A::Action_Play_Mute)->setIcon(MainImage(kPlayMuteIndex + (bMuted ? 1 : 0)));
}

TMySkipKeys TMyMainView::SkipKeys() const {
    // Asked of the window system at this moment, not taken from the last input event: the
    // click on the seek bar may have come long after the keys were pressed.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    return {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)};
}

std::int32_t TMyMainView::FocusedIndex() const {
    const QModelIndex index = FWindow.ListBox_Playlist->currentIndex();
    // No current index, as in an empty list, gives -1.
    return index.isValid() ? index.row() : -1;
}

void TMyMainView::SetFocusedIndex(std::int32_t iIndex) {
    QItemSelectionModel* pSelection = FWindow.ListBox_Playlist->selectionModel();
    // NoUpdate moves only the focus; which rows are selected stays as it was.
    pSelection->setCurrentIndex(FModel.index(iIndex), QItemSelectionModel::NoUpdate);
}

// Takes the focused row if it is selected, otherwise the lowest selected row, otherwise -1. For
// example, focus on row 5 (not selected) with rows 7 and 3 selected gives 3.
std::int32_t TMyMainView::FocusedSelection() const {
    const std::int32_t iFocused = FocusedIndex();
    if (iFocused >= 0 && IsSelected(iFocused)) {
        return iFocused;
    }
    // selectedRows is not sorted by row, so the loop looks for the smallest row itself.
    const QModelIndexList rows = FWindow.ListBox_Playlist->selectionModel()->selectedRows();
    std::int32_t iFirst = -1;
    for (const QModelIndex& index : rows) {
        if (iFirst < 0 || index.row() < iFirst) {
            iFirst = index.row();
        }
    }
    return iFirst;
}

bool TMyMainView::IsSelected(std::int32_t iIndex) const {
    return FWindow.ListBox_Playlist->selectionModel()->isRowSelected(iIndex, QModelIndex());
}

void TMyMainView::OpenFile(bool bShowDialog) {
    if (TMyIntakePart* pIntake = FWindow.Parts().Intake) {
        // The open-file dialog is passed as the sender only when a dialog is asked for; otherwise
        // the sender is null.
        pIntake->Action_File_OpenFileExecute(bShowDialog ? FWindow.OpenFileDialog() : nullptr);
    }
}

void TMyMainView::RefreshActions() {
    FWindow.PopupMenu_MainPopup();
}

void TMyMainView::RepaintList() {
    // Without an index source, the model keeps the bold entry it already had.
    if (FfnItemIndex) {
        FModel.SetItemIndex(FfnItemIndex());
    }
    FModel.Repaint();
}

void TMyMainView::RefreshPlaylist() {
    // The outermost end of a busy section comes back here; until then the view keeps the
    // count it has, so gathering thousands of files does not reset it thousands of times.
    if (FWindow.IsInFunc()) {
        return;
    }
    QListView* pList = FWindow.ListBox_Playlist;
    // The top visible row and the focus are read before SetCount, so the view can go back to them
    // once the count changes. On an empty view, indexAt gives row -1, which the clamp below raises
    // to 0.
    const int iTop = pList->indexAt(QPoint(0, 0)).row();
    const int iFocused = FocusedIndex();
    FModel.SetCount();
    if (FfnItemIndex) {
        FModel.SetItemIndex(FfnItemIndex());
    }
    const int iCount = FModel.rowCount();
    if (iCount > 0) {
        if (iFocused >= 0) {
            // If the list got shorter, the focus moves to the last row: focus on row 9 with 5 rows
            // left gives row 4.
            SetFocusedIndex(std::min(iFocused, iCount - 1));
        }
        pList->scrollTo(FModel.index(std::clamp(iTop, 0, iCount - 1)),
                        QAbstractItemView::PositionAtTop);
    } else {
        // An empty list also clears the information panel.
        ClearInfo();
    }
}

void TMyMainView::RefreshInfo() {
    if (TMyInfoPart* pInfo = FWindow.Parts().Info) {
        pInfo->RefreshInfo();
    }
}

bool TMyMainView::InfoTitleEmpty() const {
    const TMyInfoPart* pInfo = FWindow.Parts().Info;
    return pInfo && pInfo->InfoTitleEmpty();
}

void TMyMainView::ClearInfo() {
    if (TMyInfoPart* pInfo = FWindow.Parts().Info) {
        pInfo->ClearInfo();
    }
}

void TMyMainView::ProcessMessages() {
    // Handles pending events during long operations, so other handlers may run before this call
    // returns.
    QCoreApplication::processEvents();
}

void TMyMainView::BeginFunc() {
    FWindow.BeginFunc();
}

void TMyMainView::EndFunc() {
    FWindow.EndFunc();
}

bool TMyMainView::IsInFunc() const {
    return FWindow.IsInFunc();
}

} // namespace skivra
