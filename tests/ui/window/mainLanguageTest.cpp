// The window in the user's language, run once under LANG=en_US.UTF-8 and once under
// LANG=ja_JP.UTF-8 (see CMakeLists.txt), on a 1280x800 screen with a window manager: the
// texts of each kind, the dates and numbers, and every part of the window inside it.

#include "ui/window/main.h"

#include "core/media/myTagFormat.h"
#include "core/player/myInfoTexts.h"
#include "core/player/myPlayerController.h"
#include "core/player/myPlaylistCommands.h"
#include "core/text/myString.h"
#include "core/text/myUiText.h"
#include "kit/qtTestApp.h"
#include "ui/widgets/myTrackBar.h"
#include "ui/widgets/myUiLanguage.h"
#include "ui/window/fakeMainParts.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

// Last: the Xlib macros (None, Status, ...) must not reach the Qt headers.
#include <X11/Xlib.h>

namespace skivra {
namespace {

using A = TMyActionId;

bool Japanese() {
    const char* pLang = std::getenv("LANG");
    return pLang && std::string(pLang).starts_with("ja");
}

// The Japanese text under a Japanese locale, the English one otherwise.
QString Expected(const char* pJapanese, const char* pEnglish) {
    return QString::fromUtf8(Japanese() ? pJapanese : pEnglish);
}

// The window and its frame in root coordinates as the X server has them now. Qt answers
// geometry() at once from what it asked for and learns the frame from the configure events
// it has read; on a loaded machine the window manager acts on a move or a resize, and Qt
// hears of it, well after the call returned.
struct TServerGeometry {
    QRect client;
    QRect frame;
};

std::optional<TServerGeometry> ServerGeometry(QWidget& window) {
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!pX11) {
        return std::nullopt;
    }
    Display* const pDisplay = pX11->display();
    const ::Window client = static_cast<::Window>(window.winId());
    ::Window root = 0;
    int iX = 0;
    int iY = 0;
    unsigned int iWidth = 0;
    unsigned int iHeight = 0;
    unsigned int iBorder = 0;
    unsigned int iDepth = 0;
    if (!XGetGeometry(pDisplay, client, &root, &iX, &iY, &iWidth, &iHeight, &iBorder, &iDepth)) {
        return std::nullopt;
    }
    ::Window child = 0;
    if (!XTranslateCoordinates(pDisplay, client, root, 0, 0, &iX, &iY, &child)) {
        return std::nullopt;
    }
    TServerGeometry geometry;
    geometry.client = QRect(iX, iY, static_cast<int>(iWidth), static_cast<int>(iHeight));
    // The frame is the root's child that holds the window (the window itself when no window
    // manager has put a frame around it yet).
    ::Window top = client;
    for (int iDepthLeft = 100; iDepthLeft > 0; --iDepthLeft) {
        ::Window treeRoot = 0;
        ::Window parent = 0;
        ::Window* pChildren = nullptr;
        unsigned int iCount = 0;
        if (!XQueryTree(pDisplay, top, &treeRoot, &parent, &pChildren, &iCount)) {
            return std::nullopt;
        }
        if (pChildren) {
            XFree(pChildren);
        }
        if (parent == 0 || parent == treeRoot) {
            break;
        }
        top = parent;
    }
    if (!XGetGeometry(pDisplay, top, &root, &iX, &iY, &iWidth, &iHeight, &iBorder, &iDepth)) {
        return std::nullopt;
    }
    geometry.frame = QRect(iX, iY, static_cast<int>(iWidth + 2 * iBorder),
                           static_cast<int>(iHeight + 2 * iBorder));
    return geometry;
}

std::string Text(const QRect& rc) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rc.x())
        .arg(rc.y())
        .arg(rc.width())
        .arg(rc.height())
        .toStdString();
}

bool HasJapanese(const QString& sText) {
    static const QRegularExpression kJapanese(QStringLiteral(
        "[\\x{3040}-\\x{30ff}\\x{3400}-\\x{4dbf}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return sText.contains(kJapanese);
}

class MainLanguageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InstallUiLanguage()); }

    void Create() {
        parts.pWindow = &window;
        parts.bLoaded = true;
        parts.iCount = 3;
        window.SetParts(parts.All());
        window.FormCreate();
        // The default five seconds are not enough for a loaded machine under the sanitizers.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    }

    test::TFakeMainParts parts;
    TApp_Skivra window;
};

TEST_F(MainLanguageTest, TheLocaleChoosesTheLanguage) {
    EXPECT_EQ(UiLanguage(), Japanese() ? TMyUiLanguage::Japanese : TMyUiLanguage::English);
    EXPECT_EQ(UiLanguageFor(QLocale(QStringLiteral("ja_JP"))), TMyUiLanguage::Japanese);
    for (const char* pName : {"en_US", "en_GB", "de_DE", "zh_CN", "C"}) {
        EXPECT_EQ(UiLanguageFor(QLocale(QString::fromLatin1(pName))), TMyUiLanguage::English)
            << pName;
    }
}

TEST_F(MainLanguageTest, TextsOfEachKind) {
    Create();
    struct Case {
        const char* what;
        QString shown;
        QString expected;
    };
    const Case cases[] = {
        {"menu", window.MainMenu1->actions().value(0)->text(), Expected("ファイル(&F)", "&File")},
        {"menu entry", window.Action(A::Action_Play_Next)->text(), Expected("次へ(&N)", "&Next")},
        {"hint", window.Action(A::Action_Play_Next)->statusTip(),
         Expected("次のメディアを再生", "Play the next file")},
        {"tray menu", window.TrayIcon1->contextMenu()->actions().constLast()->text(),
         Expected("閉じる(&C)", "&Close")},
        {"info label", window.Grid_Info->item(3, 0)->text(), Expected("ファイル情報", "File")},
        {"tool tip", window.TrackBar_Volume->toolTip(), Expected("ボリューム", "Volume")},
        {"message box", QString::fromStdU16String(UiText(TMyPlaylistCommands::kClearQuestion)),
         Expected("リストをクリアします\rよろしいですか",
                  "The list will be cleared\rDo you want to go on?")},
        {"status",
         QString::fromStdU16String(
             ReplaceAll(UiText(TMyPlayerController::kRemovedStatus), u"%s", u"a.mp4")),
         Expected("a.mp4 をリストから削除しました", "Removed a.mp4 from the list")},
        {"seconds", QString::fromStdU16String(SeekHintText(655)), Expected("1:05.5秒", "1:05.5 s")},
        {"help page", window.HelpFileName().mid(window.HelpFileName().lastIndexOf(u"/hlp/")),
         Expected("/hlp/index.html", "/hlp/en/index.html")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, c.expected) << c.what;
    }
}

// A file time (100 ns ticks since 1601) in the locale's short date and medium time: the
// Japanese year first, the American month first with the hour on a 12-hour clock.
TEST_F(MainLanguageTest, DatesFollowTheLanguage) {
    // 2024-01-02 15:04:06 UTC; the test runs with TZ=UTC.
    constexpr std::int64_t kTime = (1704207846LL + 11644473600LL) * 10000000LL;
    const QString sDate = QString::fromStdU16String(FormatFileTime(kTime));
    const QString sPattern = Japanese() ? QStringLiteral("^2024/01/02 15:04:06$")
                                        : QStringLiteral("^1/2/24, 3:04:06[ \\x{202f}]PM$");
    EXPECT_TRUE(QRegularExpression(sPattern).match(sDate).hasMatch()) << sDate.toStdString();
    EXPECT_EQ(QString::fromStdU16String(FormatFileSize(1048576)), QStringLiteral("1.0MB"));
}

// Under English nothing in the window is left in Japanese; under Japanese the window is as
// designed.
TEST_F(MainLanguageTest, NoTextIsLeftUntranslated) {
    Create();
    QStringList texts;
    for (const QAction* pAction : window.findChildren<QAction*>()) {
        texts << pAction->text() << pAction->toolTip() << pAction->statusTip();
    }
    for (QMenu* pMenu : {window.PopupMenu_Main, window.PopupMenu_Sort, window.PopupMenu_List,
                         window.TrayIcon1->contextMenu()}) {
        for (const QAction* pAction : pMenu->actions()) {
            texts << pAction->text() << pAction->statusTip();
            if (pAction->menu()) {
                for (const QAction* pSub : pAction->menu()->actions()) {
                    texts << pSub->text() << pSub->statusTip();
                }
            }
        }
    }
    for (const QWidget* pWidget : window.findChildren<QWidget*>()) {
        texts << pWidget->toolTip() << pWidget->statusTip() << pWidget->windowTitle();
        if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget)) {
            texts << pLabel->text();
        }
    }
    for (int iRow = 0; iRow < window.Grid_Info->rowCount(); ++iRow) {
        texts << window.Grid_Info->item(iRow, 0)->text();
    }
    QStringList japanese;
    for (const QString& sText : texts) {
        if (HasJapanese(sText)) {
            japanese << sText;
        }
    }
    if (Japanese()) {
        EXPECT_GT(japanese.size(), 50);
    } else {
        EXPECT_TRUE(japanese.isEmpty()) << japanese.join(u'|').toStdString();
    }
}

// Every part of the window lies inside it, none squeezed below what its contents need, at
// the designed size and at sizes the settings bring back; on the screen the status bar's
// text shows whole, inside the window's frame.
TEST_F(MainLanguageTest, EveryPartFitsTheWindow) {
    Create();
    window.StatusBar_Hint->showMessage(QStringLiteral("Skivra ギ"));
    // Sizes that keep the whole window on the screen, where it can be photographed.
    window.move(40, 40);
    for (const QSize size : {window.size(), QSize(420, 330), QSize(900, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        // Qt takes the new size at once, but the window manager places and sizes the window
        // (and its frame) later; until the server has the window where Qt thinks it is and Qt
        // knows the frame around it, the places on the screen compared below are guesses.
        std::optional<TServerGeometry> server;
        const bool bSettled = test::WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            server = ServerGeometry(window);
            return window.size() == size.expandedTo(window.minimumSize()) && server &&
                   server->client == QRect(window.mapToGlobal(QPoint(0, 0)), window.size()) &&
                   server->frame == window.frameGeometry();
        });
        ASSERT_TRUE(bSettled) << "the window never settled: Qt has " << Text(window.geometry())
                              << " in " << Text(window.frameGeometry()) << ", the server "
                              << (server ? Text(server->client) + " in " + Text(server->frame)
                                         : std::string("nothing"));
        const QRect rcWindow = window.rect();
        const QWidget* const parts[] = {window.MainMenu1,        window.ToolBar_Main,
                                        window.ListBox_Playlist, window.Panel_Info,
                                        window.TrackBar_Seek,    window.Panel_Control,
                                        window.ToolBar_Control,  window.TrackBar_Volume,
                                        window.Label_Time,       window.StatusBar_Hint};
        for (const QWidget* pPart : parts) {
            const QRect rcPart(pPart->mapTo(&window, QPoint(0, 0)), pPart->size());
            EXPECT_TRUE(rcWindow.contains(rcPart)) << pPart->objectName().toStdString();
            if (pPart != window.ListBox_Playlist && pPart != window.Panel_Info) {
                EXPECT_GE(pPart->height(), pPart->minimumSizeHint().height())
                    << pPart->objectName().toStdString();
            }
        }
        QRect rcStatus;
        const auto fnStatusRect = [&] {
            rcStatus = QRect(window.StatusBar_Hint->mapToGlobal(QPoint(0, 0)),
                             window.StatusBar_Hint->size());
            return rcStatus;
        };
        fnStatusRect();
        EXPECT_TRUE(window.frameGeometry().contains(rcStatus))
            << "the status bar " << Text(rcStatus) << " lies outside the frame "
            << Text(window.frameGeometry());
        EXPECT_EQ(rcStatus.bottom(), window.mapToGlobal(window.rect().bottomLeft()).y());

        // The picture of the status bar: its text's dark pixels lie clear of its top and
        // bottom rows, so nothing of the text is cut.
        int iTop = 0;
        int iBottom = -1;
        ASSERT_TRUE(test::WaitFor([&] {
            fnStatusRect();
            const QImage shot =
                QGuiApplication::primaryScreen()
                    ->grabWindow(0, rcStatus.x(), rcStatus.y(), rcStatus.width(), rcStatus.height())
                    .toImage();
            iTop = shot.height();
            iBottom = -1;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < std::min(shot.width(), 200); ++x) {
                    if (qGray(shot.pixel(x, y)) < 96) {
                        iTop = std::min(iTop, y);
                        iBottom = std::max(iBottom, y);
                    }
                }
            }
            // Until the window manager has placed the window and it has painted there.
            return iBottom >= 0 && iTop > 0 && iBottom < rcStatus.height() - 1;
        })) << "the status bar's text is cut or never showed: rows "
            << iTop << " to " << iBottom << " of " << rcStatus.height();
    }
}

} // namespace
} // namespace skivra
