/*
 * Shows a modal message box kept above other windows, or hands the request to an installed hook.
 * ShowTopMessageBox checks the hook first. Without one, ShowRealBox raises the active window,
 * builds a QMessageBox from the style and maps the pressed button to a TMyMessageAnswer.
 */
#include "ui/widgets/myMessageBox.h"

#include "core/system/myProgram.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace skivra {

namespace {

// A function-local static is created on first use and starts empty, so the real box is used until
// a hook is set.
TMyMessageBoxHook& Hook() {
    static TMyMessageBoxHook hook;
    return hook;
}

TMyMessageAnswer ShowRealBox(const QString& sText, const QString& sCaption,
                             const TMyMessageBoxStyle& style) {
    // The box is parented to the active window. When none of the program's windows is active, the
    // box has no owner and nothing is raised.
    QWidget* owner = QApplication::activeWindow();
    if (owner) {
        owner->raise();
    }
    QMessageBox box(owner);
    box.setWindowTitle(sCaption);
    box.setText(sText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (style.buttons) {
    case TMyMessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(style.bSecondIsDefault ? QMessageBox::No : QMessageBox::Yes);
        break;
    case TMyMessageButtons::YesCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        box.setDefaultButton(style.bSecondIsDefault ? QMessageBox::Cancel : QMessageBox::Yes);
        break;
    // A single Ok button needs no default.
    case TMyMessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TMyMessageAnswer::Yes;
    case QMessageBox::No:
        return TMyMessageAnswer::No;
    case QMessageBox::Cancel:
        return TMyMessageAnswer::Cancel;
    // Any result other than Yes, No or Cancel answers Ok.
    default:
        return TMyMessageAnswer::Ok;
    }
}

} // namespace

void SetMessageBoxHook(TMyMessageBoxHook hook) {
    Hook() = std::move(hook);
}

TMyMessageAnswer ShowTopMessageBox(const QString& sText, const QString& sCaption,
                                   const TMyMessageBoxStyle& style) {
    // A set hook replaces the box entirely, and nothing is shown.
    if (Hook()) {
        return Hook()(sText, sCaption, style);
    }
    return ShowRealBox(sText, sCaption, style);
}

void ShowProgramMessage(const QString& sText) {
    // The default style gives a single Ok button, and the answer is discarded.
    ShowTopMessageBox(sText, QString::fromStdU16String(GetProgramProductName()));
}

} // namespace skivra
