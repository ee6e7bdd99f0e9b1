/*
 * Builds and manages the program's single About box, held in VersionInfoDialog, created on demand
 * by EnsureVersionInfoDialog and deleted when closed. The box stacks three panels: the icon and
 * version line, an optional memo between two rules, and a command row with the URL label and OK.
 * LayoutPanels places them by hand from the design constants on every resize. SetMemoText and
 * SetUrl change the client height as the memo or URL appears or disappears. ShowVersionInfoDialog
 * reapplies the stored URL and memo and then runs the box modally.
 */
#include "ui/widgets/myHelpVersionInfo.h"

#include "core/system/myProgram.h"
#include "ui/widgets/myLabel.h"
#include "ui/widgets/myQtScreen.h"
#include "ui/widgets/myUiFont.h"
#include "ui/widgets/myUiLanguage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace skivra {

// A QPointer becomes null once the box deletes itself on close, so the next
// EnsureVersionInfoDialog builds a fresh one.
QPointer<THelp_VersionInfo> VersionInfoDialog;

namespace {

// The designed layout: client area 392 x 176, the three panels' heights, the controls'
// places inside them.
constexpr int kClientWidth = 392;
constexpr int kClientHeight = 176;
constexpr int kVerHeight = 40;
constexpr int kMemoHeight = 49;
constexpr int kCmdHeight = 50;
constexpr int kUrlLeft = 8;
constexpr int kUrlTop = 4;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 21;
constexpr int kButtonBottomGap = 5; // 50 - 24 - 21: the button keeps it when the panel grows

// A one-pixel plain rule in the palette's Dark colour, used as the memo panel's top and bottom
// borders.
QFrame* NewLine(QWidget* pParent) {
    auto* pLine = new QFrame(pParent);
    pLine->setFrameShape(QFrame::HLine);
    pLine->setFrameShadow(QFrame::Plain);
    pLine->setForegroundRole(QPalette::Dark);
    return pLine;
}

QString Trimmed(const QString& sText) {
    return sText.trimmed();
}

} // namespace

THelp_VersionInfo::THelp_VersionInfo(QWidget* pOwner) : QDialog(pOwner) {
    // Closing through OK or the title bar deletes the box.
    setAttribute(Qt::WA_DeleteOnClose);
    // A title and a close button only: no minimise or maximise for a box about the program.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(JapaneseUiFontPoints(9));
    setWindowTitle(Tr(u"バージョン情報"));

    Panel_Ver = new QWidget(this);
    imgIcon = new QLabel(Panel_Ver);
    imgIcon->setGeometry(4, 4, 32, 32);
    // The application's window icon, scaled to 32 x 32 for the version panel.
    imgIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    Lable_HelpVer = new TMyLabel(Panel_Ver);
    Lable_HelpVer->move(40, 6);
    Label_HelpDescription = new TMyLabel(Panel_Ver);
    Label_HelpDescription->move(40, 22);

    Panel_Memo = new QWidget(this);
    Memo_Memo = new QPlainTextEdit(Panel_Memo);
    Memo_Memo->setFrameShape(QFrame::NoFrame);
    Memo_Memo->setReadOnly(true);
    // The object names tell LayoutPanels which rule goes on top (Shape2) and which goes at the
    // bottom.
    NewLine(Panel_Memo)->setObjectName(QStringLiteral("Shape2"));
    NewLine(Panel_Memo)->setObjectName(QStringLiteral("Shape3"));

    Panel_Cmd = new QWidget(this);
    Label_URL = new TMyLabel(QStringLiteral("URL"), Panel_Cmd);
    Label_URL->move(kUrlLeft, kUrlTop);
    Label_URL->setCursor(Qt::PointingHandCursor);
    Label_URL->setForegroundRole(QPalette::Link);
    // The filter underlines the URL on hover and opens it on click.
    Label_URL->installEventFilter(this);
    Button_Close = new QPushButton(QStringLiteral("OK"), Panel_Cmd);
    Button_Close->setDefault(true);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::close);

    resize(kClientWidth, kClientHeight);
    // Centred at the design size on the pointer's monitor, before any text changes the size.
    CenterWindowOnCursorMonitor(this);

    // Title: the product name, else the application's name, else the program file's.
    QString sTitle = QString::fromStdU16String(GetProgramProductName());
    if (sTitle.isEmpty()) {
        sTitle = QApplication::applicationName();
    }
    if (sTitle.isEmpty()) {
        sTitle = QFileInfo(QString::fromStdU16String(GetProgramFileName())).fileName();
    }
    SetTitle(sTitle);
    Label_HelpDescription->setText(Tr(GetProgramComments()));
    Label_HelpDescription->adjustSize();
    SetMemoText(QString());
    // The URL starts empty and FbUrlShown false, so LayoutPanels takes the label's height off the
    // command panel.
    Label_URL->setText(QString());
    Label_URL->adjustSize();
    // The box takes on the owner window's stay-on-top flag so that it is not hidden behind that
    // window.
    if (pOwner && pOwner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
}

void THelp_VersionInfo::SetTitle(const QString& sTitle) {
    QString sText = sTitle;
    // A colon is added unless the title already ends with one; an empty title leaves just "Ver "
    // and the version.
    if (!sText.isEmpty() && !sText.endsWith(u':')) {
        sText += u':';
    }
    Lable_HelpVer->setText(
        QStringLiteral("%1Ver %2").arg(sText, QString::fromStdU16String(GetProgramVersion())));
    Lable_HelpVer->adjustSize();
}

// Only the height changes; the panels are laid out at once instead of waiting for a resize event.
void THelp_VersionInfo::SetClientHeight(int iHeight) {
    resize(width(), iHeight);
    LayoutPanels();
}

void THelp_VersionInfo::SetMemoText(const QString& sText) {
    const QString sMemo = Trimmed(sText);
    Memo_Memo->setPlainText(sMemo);
    if (!sMemo.isEmpty()) {
        Panel_Memo->show();
        // Sets the height so the memo panel gets 80 pixels: it receives the height minus the
        // version and command panels.
        SetClientHeight(Panel_Ver->height() + Panel_Cmd->height() + 80);
    } else if (!Panel_Memo->isHidden()) {
        Panel_Memo->hide();
        // Shrinks by the memo's design height only when the memo was showing, so clearing the memo
        // twice does not shrink twice.
        SetClientHeight(height() - kMemoHeight);
    }
}

QString THelp_VersionInfo::GetMemoText() const {
    return Trimmed(Memo_Memo->toPlainText());
}

void THelp_VersionInfo::SetUrl(const QString& sUrl) {
    Label_URL->setText(sUrl);
    Label_URL->adjustSize();
    // The height is measured before any hide, so the growth and the shrink use the same amount.
    const int iUrlHeight = Label_URL->height();
    if (!sUrl.isEmpty()) {
        // The box widens to fit the label plus an 8-pixel margin on each side; it never narrows
        // here.
        const int iWanted = Label_URL->width() + 2 * kUrlLeft;
        if (width() < iWanted) {
            resize(iWanted, height());
        }
        // FbUrlShown makes the height grow once per appearance and shrink once per disappearance.
        if (!FbUrlShown) {
            FbUrlShown = true;
            Label_URL->show();
            SetClientHeight(height() + iUrlHeight);
        }
    } else if (FbUrlShown) {
        FbUrlShown = false;
        Label_URL->hide();
        SetClientHeight(height() - iUrlHeight);
    }
    LayoutPanels();
}

QString THelp_VersionInfo::Url() const {
    return Label_URL->text();
}

void THelp_VersionInfo::LayoutPanels() {
    const int iWidth = width();
    // While the URL is hidden, the command panel loses the label's height; a 13-pixel label gives
    // a 37-pixel panel.
    const int iUrlExtra = FbUrlShown ? 0 : -Label_URL->height();
    const int iCmdHeight = kCmdHeight + iUrlExtra;
    Panel_Ver->setGeometry(0, 0, iWidth, kVerHeight);
    int iTop = kVerHeight;
    if (!Panel_Memo->isHidden()) {
        // The memo fills what the other two panels leave.
        const int iMemoHeight = std::max(height() - kVerHeight - iCmdHeight, 2);
        Panel_Memo->setGeometry(0, iTop, iWidth, iMemoHeight);
        const auto lines = Panel_Memo->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
        for (QFrame* pLine : lines) {
            if (pLine == Memo_Memo) {
                continue;
            }
            const bool bTop = pLine->objectName() == QStringLiteral("Shape2");
            // Shape2 sits on the panel's first row and the other rule on its last; the edit fills
            // the rows between them from y 1.
            pLine->setGeometry(0, bTop ? 0 : iMemoHeight - 1, iWidth, 1);
        }
        Memo_Memo->setGeometry(0, 1, iWidth, iMemoHeight - 2);
    }
    Panel_Cmd->setGeometry(0, height() - iCmdHeight, iWidth, iCmdHeight);
    // The button is centred horizontally and kept 5 pixels above the bottom, whatever height the
    // command panel has.
    Button_Close->setGeometry((iWidth - kButtonWidth) / 2,
                              iCmdHeight - kButtonHeight - kButtonBottomGap, kButtonWidth,
                              kButtonHeight);
}

void THelp_VersionInfo::resizeEvent(QResizeEvent* pEvent) {
    QDialog::resizeEvent(pEvent);
    LayoutPanels();
}

void THelp_VersionInfo::showEvent(QShowEvent* pEvent) {
    QDialog::showEvent(pEvent);
    // The minimum is taken on the first show only; later shows keep that first size as the limit.
    if (!FbShownOnce) {
        // The laid-out size is the smallest the box may become.
        FbShownOnce = true;
        setMinimumSize(size());
    }
}

bool THelp_VersionInfo::eventFilter(QObject* pObject, QEvent* pEvent) {
    // Only the URL label's events are handled here; all others go on to the base class.
    if (pObject == Label_URL) {
        QFont font = Label_URL->font();
        switch (pEvent->type()) {
        case QEvent::Enter:
            font.setUnderline(true);
            Label_URL->setFont(font);
            break;
        case QEvent::Leave:
            font.setUnderline(false);
            Label_URL->setFont(font);
            break;
        case QEvent::MouseButtonRelease:
            if (!Label_URL->text().isEmpty()) {
                // fromUserInput also accepts text without a scheme.
                QDesktopServices::openUrl(QUrl::fromUserInput(Label_URL->text()));
            }
            // A release on the label is consumed even when it has no text.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(pObject, pEvent);
}

THelp_VersionInfo* EnsureVersionInfoDialog(QWidget* pOwner) {
    // pOwner matters only when the box is created; later calls keep the existing box and its
    // owner.
    if (!VersionInfoDialog) {
        VersionInfoDialog = new THelp_VersionInfo(pOwner);
    }
    return VersionInfoDialog;
}

void SetVersionInfoUrl(const QString& sUrl) {
    EnsureVersionInfoDialog()->SetUrl(sUrl);
}

void SetVersionInfoMemo(const QString& sText) {
    EnsureVersionInfoDialog()->SetMemoText(sText);
}

void ShowVersionInfoDialog() {
    THelp_VersionInfo* pDialog = EnsureVersionInfoDialog();
    // Reapplying the current URL and memo redoes the heights and panel visibility before the box
    // is shown.
    pDialog->SetUrl(pDialog->Url());
    pDialog->SetMemoText(pDialog->GetMemoText());
    pDialog->exec();
}

void ReleaseVersionInfoDialog() {
    if (VersionInfoDialog) {
        delete VersionInfoDialog.data();
    }
    // The pointer is cleared explicitly as well, which covers the case where no box existed.
    VersionInfoDialog = nullptr;
}

} // namespace skivra
