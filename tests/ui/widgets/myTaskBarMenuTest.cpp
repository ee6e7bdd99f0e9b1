/*
 * Tests TMyTaskBarMenu, which copies a source action menu into a second, system menu. It covers
 * where the copy goes in sub-menu mode and in flat mode, and that destroying the copy restores the
 * system menu. It also covers how copied entries follow their source actions' state and how
 * Execute and the Chosen signal run actions by item id. Finally it checks how a caption handler
 * and explicit updates reach the copies. The fixture builds one source menu and a system menu of
 * two commands, and saves the system menu's description so each test can compare against it.
 */
#include "ui/widgets/myTaskBarMenu.h"

#include "core/system/myProgram.h"
#include "kit/menuText.h"
#include "kit/qtTestApp.h"
#include "ui/widgets/myMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QSignalSpy>

namespace skivra {
namespace {

QString Describe(const QMenu* pMenu) {
    return test::DescribeMenu(pMenu, true);
}

class TaskBarMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        open = new QAction(QStringLiteral("Open"), &owner);
        close = new QAction(QStringLiteral("Close"), &owner);
        random = new QAction(QStringLiteral("Random"), &owner);
        random->setCheckable(true);
        mode = new QAction(QStringLiteral("Mode"), &owner);
        mode->setCheckable(true);
        // Putting mode in an action group makes it a radio item, while random stays a plain
        // checkable action with no group.
        auto* pGroup = new QActionGroup(&owner);
        pGroup->addAction(mode);
        sortName = new QAction(QStringLiteral("By name"), &owner);
        sortSize = new QAction(QStringLiteral("By size"), &owner);
        // The hidden sortSize comes before sortName in the sub-menu, so the copy has to skip it
        // without losing the order of the rest.
        sortSize->setVisible(false);
        exit = new QAction(QStringLiteral("Exit"), &owner);

        auto* pFile = source.addMenu(QStringLiteral("File"));
        pFile->addAction(open);
        pFile->addAction(close);
        pFile->setDefaultAction(open);
        auto* pOptions = source.addMenu(QStringLiteral("Options"));
        pOptions->addAction(random);
        pOptions->addAction(mode);
        sort = pOptions->addMenu(QStringLiteral("Sort"));
        sort->addAction(sortSize);
        sort->addAction(sortName);
        auto* pHidden = source.addMenu(QStringLiteral("Hidden"));
        pHidden->addAction(QStringLiteral("Inside hidden"));
        // Hiding the menu action hides the whole sub-menu, its child included.
        pHidden->menuAction()->setVisible(false);
        source.addSeparator();
        source.addAction(exit);

        AppendMenuStringItem(&system, 0xF120, QStringLiteral("Restore"), false, true, false);
        AppendMenuStringItem(&system, 0xF060, QStringLiteral("Close window"), false, true, false);
        original = Describe(&system);
    }

    QString Product() const { return QString::fromStdU16String(GetProgramProductName()); }
    // Returns the entry copied from pAction, or null when the menu made no copy of it.
    QAction* CopyOf(TMyTaskBarMenu& menu, QAction* pAction) {
        TMyTaskBarMenuItem* pItem = menu.FindItem(pAction);
        return pItem ? pItem->Entry() : nullptr;
    }

    QObject owner;
    QMenu source;
    QMenu system;
    QMenu* sort = nullptr;
    QAction *open, *close, *random, *mode, *sortName, *sortSize, *exit;
    QString original;
};

TEST_F(TaskBarMenuTest, CopyIsOneProductPopupAndASeparatorAboveTheWindowCommands) {
    // In sub-menu mode, the whole source menu goes under one item named after the product. A
    // separator follows it, and then the system menu's own commands.
    TMyTaskBarMenu menu(&source, &system, {}, true);
    EXPECT_EQ(Describe(&system),
              Product() +
                  QStringLiteral("{File{Open*, Close}, Options{Random, Mode, Sort{By name}}, -, "
                                 "Exit}, -, Restore, Close window"));
    // The hidden sub-menu, its child and the hidden sort action have no copy.
    EXPECT_EQ(menu.FindItem(sortSize), nullptr);
    // The source's actions run File, Options, Hidden, separator, Exit, so index 2 is the hidden
    // sub-menu's action.
    EXPECT_EQ(menu.FindItem(source.actions()[2]), nullptr);
    // Radio items are drawn with a bullet: an exclusive group of their own.
    QAction* pMode = CopyOf(menu, mode);
    ASSERT_NE(pMode, nullptr);
    ASSERT_NE(pMode->actionGroup(), nullptr);
    EXPECT_TRUE(pMode->actionGroup()->isExclusive());
    EXPECT_EQ(CopyOf(menu, random)->actionGroup(), nullptr);
}

TEST_F(TaskBarMenuTest, WithoutSubMenuModeTheItemsAreAppendedAndTakenOutAgain) {
    {
        TMyTaskBarMenu menu(&source, &system, {}, false);
        EXPECT_EQ(Describe(&system),
                  QStringLiteral("Restore, Close window, File{Open*, Close}, Options{Random, "
                                 "Mode, Sort{By name}}, -, Exit"));
    }
    // Leaving the scope destroys the menu, and the system menu reads as it did before the copy was
    // made.
    EXPECT_EQ(Describe(&system), original);
}

TEST_F(TaskBarMenuTest, DestroyingTheCopyRestoresTheSystemMenu) {
    auto pMenu = std::make_unique<TMyTaskBarMenu>(&source, &system, nullptr, true);
    EXPECT_NE(Describe(&system), original);
    pMenu.reset();
    EXPECT_EQ(Describe(&system), original);
}

TEST_F(TaskBarMenuTest, EntriesFollowTheirActions) {
    TMyTaskBarMenu menu(&source, &system, {}, true);
    random->setChecked(true);
    close->setEnabled(false);
    open->setText(QStringLiteral("Open file"));
    EXPECT_TRUE(CopyOf(menu, random)->isChecked());
    EXPECT_FALSE(CopyOf(menu, close)->isEnabled());
    EXPECT_EQ(CopyOf(menu, open)->text(), QStringLiteral("Open file"));
    random->setChecked(false);
    close->setEnabled(true);
    EXPECT_FALSE(CopyOf(menu, random)->isChecked());
    EXPECT_TRUE(CopyOf(menu, close)->isEnabled());
    // Hiding an action never removes or hides its entry.
    close->setVisible(false);
    // Only the checked, enabled and text properties are followed here; visibility is not.
    EXPECT_TRUE(CopyOf(menu, close)->isVisible());
}

TEST_F(TaskBarMenuTest, AnEntryChangedDirectlyStopsFollowingForThatProperty) {
    TMyTaskBarMenu menu(&source, &system, {}, true);
    QAction* pCopy = CopyOf(menu, random);
    pCopy->setChecked(true); // set on the entry alone
    random->setChecked(true);
    random->setChecked(false);
    // Setting the entry directly breaks the link for the checked state of that entry only, so
    // later changes on random no longer reach it.
    EXPECT_TRUE(pCopy->isChecked());
    // Other properties of the same entry still follow.
    random->setEnabled(false);
    EXPECT_FALSE(pCopy->isEnabled());
    // A caption differing only in letter case still counts as linked.
    pCopy->setText(QStringLiteral("RANDOM"));
    random->setText(QStringLiteral("Random play"));
    // The link check compares captions ignoring case: "RANDOM" still matches "Random", so the new
    // text is copied.
    EXPECT_EQ(pCopy->text(), QStringLiteral("Random play"));
}

TEST_F(TaskBarMenuTest, ExecuteRunsTheActionOfACopiedEntryOnly) {
    TMyTaskBarMenu menu(&source, &system, {}, true);
    QSignalSpy randomRuns(random, &QAction::triggered);
    QSignalSpy exitRuns(exit, &QAction::triggered);
    const int iRandom = menu.FindItem(random)->MenuItemID();
    // Execute triggers the source action, which toggles random's checked state, and the copy
    // follows it.
    EXPECT_TRUE(menu.Execute(iRandom));
    EXPECT_TRUE(random->isChecked());
    EXPECT_TRUE(CopyOf(menu, random)->isChecked());
    EXPECT_EQ(randomRuns.count(), 1);
    EXPECT_TRUE(menu.Execute(menu.FindItem(exit)->MenuItemID()));
    EXPECT_EQ(exitRuns.count(), 1);

    // Ids of window commands, kFirstSystemCommand itself and unknown ids all return false and
    // trigger nothing, as the unchanged count shows.
    EXPECT_FALSE(menu.Execute(0xF020)); // minimise: a window command
    EXPECT_FALSE(menu.Execute(kFirstSystemCommand));
    EXPECT_FALSE(menu.Execute(4000)); // no such entry
    EXPECT_EQ(randomRuns.count(), 1);
}

TEST_F(TaskBarMenuTest, ChoosingAnEntryAnnouncesItsIdWithoutTogglingTheEntryItself) {
    TMyTaskBarMenu menu(&source, &system, {}, true);
    QSignalSpy chosen(&menu, &TMyTaskBarMenu::Chosen);
    QAction* pCopy = CopyOf(menu, random);
    // Triggering the copy only emits Chosen with its id; neither the copy nor random toggles until
    // that id is executed.
    pCopy->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), menu.FindItem(random)->MenuItemID());
    EXPECT_FALSE(pCopy->isChecked());
    EXPECT_FALSE(random->isChecked());
    // Executing the announced id toggles both, and the link still holds afterwards.
    menu.Execute(chosen.at(0).at(0).toInt());
    EXPECT_TRUE(pCopy->isChecked());
    random->setChecked(false);
    EXPECT_FALSE(pCopy->isChecked());
}

TEST_F(TaskBarMenuTest, CaptionHandlerAndExplicitUpdates) {
    TMyTaskBarMenu menu(
        &source, &system, [](QAction*, QString& sCaption) { sCaption = u'<' + sCaption + u'>'; },
        true);
    EXPECT_EQ(CopyOf(menu, open)->text(), QStringLiteral("<Open>"));
    // GetMenuItemCaption reads the system menu by id, which shows that the stored caption is the
    // handled one.
    EXPECT_EQ(GetMenuItemCaption(&system, menu.FindItem(exit)->MenuItemID()),
              QStringLiteral("<Exit>"));
    // Sub-menu entries have no action: their captions pass through the handler too.
    EXPECT_EQ(CopyOf(menu, sort->menuAction())->text(), QStringLiteral("<Sort>"));

    // Marks and states set on the items, copied on request.
    QAction* pCopy = CopyOf(menu, sort->menuAction());
    // A sub-menu's enabled state is not followed on its own; SetEnableMenuItem copies it on
    // request.
    sort->menuAction()->setEnabled(false);
    menu.SetEnableMenuItem(sort->menuAction());
    EXPECT_FALSE(pCopy->isEnabled());
    // The blocker stops random's change signals, so the copy can only get the checked state
    // through SetCheckMenuItem.
    QSignalBlocker block(random);
    random->setChecked(true);
    // Index 1 is the Options menu action; SetCheckMenuItem walks into that sub-menu and reaches
    // random.
    menu.SetCheckMenuItem(source.actions()[1]); // the options sub-menu, recursively
    EXPECT_TRUE(CopyOf(menu, random)->isChecked());
}

} // namespace
} // namespace skivra
