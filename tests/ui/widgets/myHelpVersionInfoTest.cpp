/*
 * Tests the version-information dialog that a global accessor builds on demand. It checks the
 * dialog's default text and size, how a title is joined to the program version, and how memo and
 * link rows resize the box. It also checks that showing and releasing it twice gives the same
 * layout. Each test reaches the one shared dialog through EnsureVersionInfoDialog, and TearDown
 * releases it.
 */
#include "ui/widgets/myHelpVersionInfo.h"

#include "core/system/myProgram.h"
#include "kit/qtTestApp.h"
#include "ui/widgets/myLabel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace skivra {
namespace {

class VersionInfoTest : public ::testing::Test {
protected:
    // Releasing after every test means a title, memo or link set by one test never reaches the
    // next test, which gets a freshly built dialog.
    void TearDown() override { ReleaseVersionInfoDialog(); }
};

TEST_F(VersionInfoTest, ShowsTheVersionRecordOfTheProgram) {
    THelp_VersionInfo* pBox = EnsureVersionInfoDialog();
    EXPECT_EQ(pBox->windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(pBox->Lable_HelpVer->text(), QStringLiteral("Skivra:Ver 3.0.15.234"));
    EXPECT_EQ(pBox->Label_HelpDescription->text(),
              QStringLiteral("壁紙の代わりに動画を再生するメディアプレーヤー"));
    EXPECT_TRUE(pBox->Panel_Memo->isHidden()) << "no memo, no memo panel";
    EXPECT_EQ(pBox->width(), 392);
    EXPECT_EQ(pBox->height(), 176 - 49);
    EXPECT_EQ(pBox->Url(), QString());
}

TEST_F(VersionInfoTest, TitleLineFormat) {
    THelp_VersionInfo* pBox = EnsureVersionInfoDialog();
    const QString sVersion = QString::fromStdU16String(GetProgramVersion());
    const struct {
        QString title;
        QString line;
    } cases[] = {
        {QStringLiteral("Skivra"), QStringLiteral("Skivra:Ver ") + sVersion},
        {QStringLiteral("Skivra:"), QStringLiteral("Skivra:Ver ") + sVersion},
        {QStringLiteral("再生"), QStringLiteral("再生:Ver ") + sVersion},
        {QString(), QStringLiteral("Ver ") + sVersion},
    };
    // The cases show that a trailing colon in the title is not doubled before "Ver ", and that an
    // empty title leaves the version line with no prefix at all.
    for (const auto& c : cases) {
        pBox->SetTitle(c.title);
        EXPECT_EQ(pBox->Lable_HelpVer->text(), c.line);
    }
}

TEST_F(VersionInfoTest, MemoAndLinkGrowAndShrinkTheBoxOnce) {
    THelp_VersionInfo* pBox = EnsureVersionInfoDialog();
    const int iHeight = pBox->height();
    pBox->SetMemoText(QStringLiteral("  メモ  \n"));
    EXPECT_EQ(pBox->GetMemoText(), QStringLiteral("メモ"));
    EXPECT_FALSE(pBox->Panel_Memo->isHidden());
    // The expected height is worked out from the two panels' own heights, so it holds whatever
    // size those panels take.
    EXPECT_EQ(pBox->height(), pBox->Panel_Ver->height() + pBox->Panel_Cmd->height() + 80);
    pBox->SetMemoText(QString());
    EXPECT_TRUE(pBox->Panel_Memo->isHidden());
    const int iWithoutMemo = pBox->height();
    // The memo text is trimmed, as the "メモ" check shows, so a blank memo counts as empty; the memo
    // panel is already hidden, and the box must not shrink a second time.
    pBox->SetMemoText(QStringLiteral("   "));
    EXPECT_EQ(pBox->height(), iWithoutMemo) << "a hidden memo panel is not taken away twice";
    EXPECT_LT(iWithoutMemo, iHeight + 80);

    // The link is 8 + 120 + 5 = 133 characters, long enough that the box has to widen to fit the
    // link label plus 16 pixels.
    const QString sLong = QStringLiteral("file:///") + QString(120, u'x') + QStringLiteral(".html");
    pBox->SetUrl(sLong);
    EXPECT_GE(pBox->width(), pBox->Label_URL->width() + 16);
    EXPECT_EQ(pBox->Url(), sLong);
    const int iWithUrl = pBox->height();
    pBox->SetUrl(QString());
    // Removing the link takes exactly the link label's height off the box, and setting any
    // non-empty link puts that height back once.
    EXPECT_EQ(pBox->height(), iWithUrl - pBox->Label_URL->height());
    pBox->SetUrl(QStringLiteral("x"));
    EXPECT_EQ(pBox->height(), iWithUrl);
}

// Shows the box modally as the main window does, closes it once it is up, and returns its
// size as shown.
QSize ShowOnce(const QString& sUrl) {
    EnsureVersionInfoDialog();
    SetVersionInfoUrl(sUrl);
    QSize shown;
    // ShowVersionInfoDialog shows the box modally and returns only when it closes, so this timer
    // fires inside that loop. It waits until the box is visible, records its size and clicks Close
    // to end the loop. Capturing shown by reference is fine because ShowOnce is still running.
    QTimer::singleShot(0, [&shown] {
        test::WaitFor([] { return VersionInfoDialog && VersionInfoDialog->isVisible(); });
        if (VersionInfoDialog) {
            shown = VersionInfoDialog->size();
            VersionInfoDialog->Button_Close->click();
        }
    });
    ShowVersionInfoDialog();
    // Releasing after each show makes the second ShowOnce build a new dialog, so the test compares
    // two freshly made layouts.
    ReleaseVersionInfoDialog();
    return shown;
}

TEST_F(VersionInfoTest, OpeningTwiceGivesTheSameLayout) {
    const QString sUrl = QStringLiteral("file:///usr/share/skivra/hlp/index.html");
    const QSize first = ShowOnce(sUrl);
    const QSize second = ShowOnce(sUrl);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(VersionInfoDialog, nullptr);
}

} // namespace
} // namespace skivra
