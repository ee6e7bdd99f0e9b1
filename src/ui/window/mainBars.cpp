/*
 * Handles the mouse and keyboard input of the seek and volume track bars. The constructor turns on
 * mouse tracking, wires the bars' mouse signals and the seek bar's slider actions to the handlers,
 * and installs a filter that swallows wheel turns on both bars. On the seek bar, a press on the
 * thumb sets the controller's seek hold. The move handler builds a hint (a time, or a skip
 * command's status tip), and the release turns the pointer position into a seek or a skip before
 * it clears the hold. All hints pass through ShowHint, which shows them either as a tooltip or in
 * the status bar.
 */
#include "ui/window/mainBars.h"

#include "core/player/myInfoTexts.h"
#include "core/player/myPlayerController.h"
#include "ui/widgets/myTrackBar.h"
#include "ui/window/main.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>

#include <cmath>

namespace skivra {

namespace {

using A = TMyActionId;

// Exclusive right edge, as the bar's geometry is spoken of.
int RightOf(const QRect& rc) {
    // For a rectangle with left 10 and width 100 this gives 110, the first pixel outside it, so "x
    // >= RightOf" means right of the track.
    return rc.left() + rc.width();
}

} // namespace

TMyMainBars::TMyMainBars(TApp_Skivra& window, TMyPlayerController& controller)
    : FWindow(window), FController(controller) {
    TMyTrackBar* pSeek = FWindow.TrackBar_Seek;
    TMyTrackBar* pVolume = FWindow.TrackBar_Volume;
    // The hints follow the pointer, pressed or not.
    pSeek->setMouseTracking(true);
    pVolume->setMouseTracking(true);
    connect(pSeek, &TMyTrackBar::MouseDown, this, &TMyMainBars::TrackBar_SeekMouseDown);
    connect(pSeek, &TMyTrackBar::MouseMove, this, &TMyMainBars::TrackBar_SeekMouseMove);
    connect(pSeek, &TMyTrackBar::MouseUp, this, &TMyMainBars::TrackBar_SeekMouseUp);
    connect(pVolume, &TMyTrackBar::MouseMove, this, &TMyMainBars::TrackBar_VolumeMouseMove);
    connect(pSeek, &QAbstractSlider::actionTriggered, this, &TMyMainBars::TrackBar_SeekKeyAction);
    pSeek->installEventFilter(this);
    pVolume->installEventFilter(this);
}

bool TMyMainBars::eventFilter(QObject* pObject, QEvent* pEvent) {
    // Accepting the event and returning true keeps it from reaching the slider, which would
    // otherwise move its value.
    if (pEvent->type() == QEvent::Wheel &&
        (pObject == FWindow.TrackBar_Seek || pObject == FWindow.TrackBar_Volume)) {
        pEvent->accept();
        return true;
    }
    return QObject::eventFilter(pObject, pEvent);
}

void TMyMainBars::ShowHint(TMyTrackBar* pBar, const QString& sText, QPoint ptGlobal) {
    // Both tips are set, so the bar shows the same text if it is asked again later, not only now.
    pBar->setToolTip(sText);
    pBar->setStatusTip(sText);
    if (sText.isEmpty()) {
        QToolTip::hideText();
    } else if (FWindow.ShowHint()) {
        QToolTip::showText(ptGlobal, sText, pBar);
    } else {
        FWindow.StatusBar_Hint->showMessage(sText);
    }
}

void TMyMainBars::TrackBar_SeekMouseDown(QMouseEvent* pEvent) {
    TMyTrackBar* pBar = FWindow.TrackBar_Seek;
    // A press with any other button ends a hold, so a right click during a drag does not leave the
    // bar held.
    if (pEvent->button() != Qt::LeftButton) {
        FController.SetSeekHold(false);
        return;
    }
    // Only a press on the thumb holds the bar. A press on the track is handled entirely on
    // release.
    if (pBar->ThumbRect().contains(pEvent->position().toPoint())) {
        FController.SetSeekHold(true);
    }
}

void TMyMainBars::TrackBar_SeekMouseMove(QMouseEvent* pEvent) {
    TMyTrackBar* pBar = FWindow.TrackBar_Seek;
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    // An empty range means there is nothing to seek, so any hint is cleared.
    if (!(pBar->minimum() < pBar->maximum())) {
        ShowHint(pBar, QString(), ptGlobal);
        return;
    }
    const int iX = pEvent->position().toPoint().x();
    const QRect rcSeek = pBar->SeekRect();
    QString sHint;
    // While the thumb is held, the hint follows the thumb's value rather than the pointer.
    if (pBar->ThumbHold()) {
        sHint = QString::fromStdU16String(SeekHintText(pBar->value()));
    } else if (iX < rcSeek.left()) {
        sHint = FWindow.Action(A::Action_Play_SkipBack)->statusTip();
    } else if (iX >= RightOf(rcSeek)) {
        sHint = FWindow.Action(A::Action_Play_SkipNext)->statusTip();
    } else {
        // The value under the pointer is truncated, so the hint names the whole step the release
        // would land in.
        sHint = QString::fromStdU16String(SeekHintText(std::trunc(pBar->ValueAtX(iX))));
    }
    ShowHint(pBar, sHint, ptGlobal);
}

void TMyMainBars::TrackBar_SeekMouseUp(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton) {
        return;
    }
    TMyTrackBar* pBar = FWindow.TrackBar_Seek;
    const int iX = pEvent->position().toPoint().x();
    const QRect rcSeek = pBar->SeekRect();
    // The bar's value is ten times what SeekTo takes: a value of 125 seeks to 12.5.
    if (FController.SeekHold()) {
        FController.SeekTo(pBar->value() / 10.0);
    } else if (iX < rcSeek.left()) {
        FController.Action_Play_SkipBackExecute(TMyPlaySender::SkipBack);
    } else if (iX >= RightOf(rcSeek)) {
        FController.Action_Play_SkipBackExecute(TMyPlaySender::SkipNext);
    } else {
        FController.SeekTo(pBar->ValueAtX(iX) / 10.0);
    }
    // Cleared on every left release, whichever branch ran, so the display tick can move the bar
    // again.
    FController.SetSeekHold(false);
}

void TMyMainBars::TrackBar_SeekKeyAction(int iAction) {
    TMyTrackBar* pBar = FWindow.TrackBar_Seek;
    // The mouse's own steps (a press held on the track) wait for the release; only the
    // keyboard's steps seek at once, to where the thumb now stands.
    if (pBar->Touched() || iAction == QAbstractSlider::SliderNoAction ||
        iAction == QAbstractSlider::SliderMove) {
        return;
    }
    // sliderPosition is used here because it is where the keyboard step has just put the thumb.
    FController.SeekTo(pBar->sliderPosition() / 10.0);
}

void TMyMainBars::TrackBar_VolumeMouseMove(QMouseEvent* pEvent) {
    TMyTrackBar* pBar = FWindow.TrackBar_Volume;
    // The raw value is shown, for example "75", with no unit.
    ShowHint(pBar, QString::number(pBar->value()), pEvent->globalPosition().toPoint());
}

} // namespace skivra
