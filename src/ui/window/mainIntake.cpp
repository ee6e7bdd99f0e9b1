/*
 * Adds media files to the playlist from the open-file dialog, the two folder dialogs, the history
 * menus and file drops. Every entry point ends in AcquireFiles, which scans the given paths with
 * TMyMediaStrings, appends what it finds and starts playing one of the new entries. Each command
 * runs inside a TMyCommand, which marks the window busy and counts how deeply commands are nested.
 * While the count is above zero, the event filter turns a close of the window into a request: an
 * open modal dialog is rejected, the scan is cancelled, and the window closes once the outermost
 * command returns. The Timer_GetFile timer copies the scan's progress into Label_Info while the
 * scan runs.
 */
#include "ui/window/mainIntake.h"

#include "core/desktop/myKeyState.h"
#include "core/lists/myRandom.h"
#include "core/player/myBusySection.h"
#include "core/player/myPlayerController.h"
#include "core/player/myPlaylistCommands.h"
#include "core/playlists/myMultimedia.h"
#include "core/system/myFile.h"
#include "core/system/myFindFile.h"
#include "core/text/myPath.h"
#include "ui/widgets/myFolderDialog.h"
#include "ui/widgets/myMessageBox.h"
#include "ui/widgets/myUiLanguage.h"
#include "ui/window/main.h"
#include "ui/window/mainHistory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

namespace skivra {

namespace {

// Names the file list never takes: documents, pictures, programs and the like that share
// the media folders.
constexpr std::u16string_view kDisallowExts[] = {
    u".css", u".js",  u".htm", u".html", u".xml", u".chm",  u".h1?", u".hlp",  u".doc",
    u".ini", u".log", u".txt", u".bmp",  u".cur", u".gif",  u".jpg", u".jpeg", u".ico",
    u".png", u".bin", u".dat", u".db",   u".sys", u".bat",  u".cmd", u".com",  u".dll",
    u".exe", u".ocx", u".pif", u".scr",  u".vbx", u".tvpid"};

// Conversions between QString and the UTF-16 strings the core code uses.
std::u16string U16(const QString& s) {
    return s.toStdU16String();
}
QString Q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The extensions the dialog's filters name ("Video (*.mp4 *.mkv)" gives ".mp4" and
// ".mkv"); a pattern that takes every file ("*", "*.*") names none. The designed dialog
// has no filter, so only the excluded extensions restrict what is taken.
QStringList AllowedExtsOfFilters(const QStringList& filters) {
    // Static, so the pattern is compiled only once. It captures the text between the first pair of
    // parentheses.
    static const QRegularExpression kPatterns(QStringLiteral("\\(([^)]*)\\)"));
    QStringList exts;
    for (const QString& sFilter : filters) {
        const QRegularExpressionMatch match = kPatterns.match(sFilter);
        // A filter without parentheses is taken whole as the list of patterns.
        const QString sList = match.hasMatch() ? match.captured(1) : sFilter;
        for (QString sPattern :
             sList.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
            sPattern = sPattern.trimmed();
            if (sPattern == u"*" || sPattern == u"*.*") {
                continue;
            }
            // Each pattern is reduced to its extension. A pattern whose extension part is empty
            // adds nothing.
            const std::u16string sExt = GetExtPart(U16(sPattern));
            if (!sExt.empty()) {
                exts << Q(sExt);
            }
        }
    }
    return exts;
}

bool ShiftHeld(const TApp_Skivra& window) {
    return window.KeysDown({TMyKey::Shift});
}

} // namespace

// One command of the intake: a busy section, and a close of the window that came while
// the command ran (its dialogs and the gathering let messages run) carried out once the
// outermost command is over.
class TMyMainIntake::TMyCommand {
public:
    // The busy section is constructed before the counter rises, and it is destroyed after the
    // destructor body has run.
    explicit TMyCommand(TMyMainIntake& intake) : FIntake(intake), FBusy(intake.FWindow) {
        ++FIntake.FiCommands;
    }
    ~TMyCommand() {
        // Only the outermost command acts on a close request. Nested ones, such as AcquireFiles
        // inside an open command, just count down.
        if (--FIntake.FiCommands == 0 && FIntake.FbCloseRequested) {
            FIntake.FbCloseRequested = false;
            // The close is queued rather than called here, so it arrives after the busy section
            // has ended and the whole command stack has unwound. At that point FiCommands is 0,
            // and the filter lets the close through.
            QTimer::singleShot(0, &FIntake.FWindow,
                               [pWindow = &FIntake.FWindow] { pWindow->close(); });
        }
    }
    TMyCommand(const TMyCommand&) = delete;
    TMyCommand& operator=(const TMyCommand&) = delete;

private:
    TMyMainIntake& FIntake;
    const TMyBusySection<TApp_Skivra> FBusy;
};

TMyMainIntake::TMyMainIntake(TApp_Skivra& window, TMyPlayerController& controller,
                             TMyPlaylistCommands& commands, TMyPlaylistPart& playlistPart)
    : FWindow(window), FController(controller), FCommands(commands), FPlaylistPart(playlistPart) {
    // The timer's ticks refresh the progress label while AcquireFiles scans.
    connect(FWindow.Timer_GetFile, &QTimer::timeout, this, &TMyMainIntake::Timer_GetFileTimer);
    for (QMenu* pMenu : {FWindow.PopupMenu_OpenFile, FWindow.PopupMenu_OpenFolder,
                         FWindow.PopupMenu_OpenThisFolder}) {
        // A history entry is created with its menu as parent, so one handler serves all three
        // menus and tells them apart by that parent.
        connect(pMenu, &QMenu::triggered, this, &TMyMainIntake::MenuItem_OpenHistoryClick);
    }
    // Lets a close of the window that happens during a command be caught.
    FWindow.installEventFilter(this);
}

TMyMainIntake::~TMyMainIntake() {
    // Removed so the window does not call into this object once it is gone.
    FWindow.removeEventFilter(this);
}

void TMyMainIntake::FillDisallowExts() {
    // A fresh list each time. AcquireFiles applies the exclusions only while this list exists.
    FDisallowExts = std::make_unique<TMyWStrings>();
    for (std::u16string_view sExt : kDisallowExts) {
        FDisallowExts->Add(sExt);
    }
}

void TMyMainIntake::FreeDisallowExts() {
    FDisallowExts.reset();
}

QString TMyMainIntake::DefaultMediaFolder() {
    // The first folder with a non-empty name wins: videos, then music, then documents. If all
    // three names are empty, the result is empty.
    for (const std::u16string& s :
         {GetMyVideosFolder(), GetMyMusicFolder(), GetMyDocumentsFolder()}) {
        if (!s.empty()) {
            return Q(s);
        }
    }
    return QString();
}

// Shift gives the default media folder. Otherwise the remembered folder is used if it exists. If
// it does not, the nearest existing folder is used, and nothing at all if nothing was remembered.
QString TMyMainIntake::StartFolder(const QString& sRemembered, bool bShift) {
    if (bShift) {
        return DefaultMediaFolder();
    }
    if (FolderExistsEx(U16(sRemembered))) {
        return sRemembered;
    }
    return sRemembered.isEmpty() ? QString() : Q(NearestExistingFolder(U16(sRemembered)));
}

void TMyMainIntake::Action_File_OpenFileExecute(QObject* pSender) {
    const TMyCommand command(*this);
    QFileDialog* pDialog = FWindow.OpenFileDialog();
    const bool bShift = ShiftHeld(FWindow);
    FsOpenFileDir = StartFolder(FsOpenFileDir, bShift);
    // Shift also forgets the previous selection, so the dialog opens with nothing selected.
    if (bShift) {
        FslOpenFiles.clear();
        pDialog->selectFile(QString());
    }
    // A null sender means the command was run from code (a history click or a drop). The dialog is
    // skipped, and FslOpenFiles already holds the names to open.
    if (pSender) {
        pDialog->setDirectory(FsOpenFileDir);
        // The window is disabled while busy; the dialog is a window of its own and must
        // take input.
        pDialog->setEnabled(true);
        if (pDialog->exec() != QDialog::Accepted) {
            return;
        }
        FslOpenFiles = pDialog->selectedFiles();
    }
    if (!FslOpenFiles.isEmpty()) {
        // The next dialog starts in the folder of the first chosen file, or the nearest folder to
        // it that still exists.
        const QString sNearest = Q(NearestExistingFolder(U16(FslOpenFiles.first())));
        if (!sNearest.isEmpty()) {
            FsOpenFileDir = sNearest;
        }
    }
    // The list is copied: gathering lets messages run, and a history click could change it.
    const QStringList names = FslOpenFiles;
    AcquireFiles(names);
    // Recorded even when nothing was found, last name first, so that the first name ends on top.
    AddHistoryList(names, FWindow.PopupMenu_OpenFile);
}

bool TMyMainIntake::ChooseFolder(TMyOpenFolderDialog* pDialog, QObject* pSender) const {
    // The starting folder is chosen by the same rule as the file dialog, using the dialog's own
    // remembered folder.
    pDialog->SetInitialDir(StartFolder(pDialog->InitialDir(), ShiftHeld(FWindow)));
    // Without a sender the dialog is not shown, and the folders set on it beforehand are used.
    if (pSender && !pDialog->Execute()) {
        return false;
    }
    // Remembers the chosen folder as the next starting point.
    pDialog->SetInitialDir(pDialog->FolderName());
    return true;
}

void TMyMainIntake::Action_File_OpenFolderExecute(QObject* pSender) {
    const TMyCommand command(*this);
    TMyOpenFolderDialog* pDialog = FWindow.Dialog_OpenFolder;
    if (!ChooseFolder(pDialog, pSender)) {
        return;
    }
    const QStringList folders = pDialog->Folders();
    if (ShiftHeld(FWindow)) {
        // Shift held as the dialog closes: the chosen folders without their sub-folders.
        FWindow.Dialog_OpenThisFolder->SetFolders(folders);
        // The null sender skips the second dialog. The folders have just been handed to it.
        Action_File_OpenThisFolderExecute(nullptr);
    } else {
        AcquireFiles(folders);
    }
    // Added to this menu even when Shift routed them through the other command, which adds them to
    // its own menu as well.
    AddHistoryList(folders, FWindow.PopupMenu_OpenFolder);
}

void TMyMainIntake::Action_File_OpenThisFolderExecute(QObject* pSender) {
    const TMyCommand command(*this);
    TMyOpenFolderDialog* pDialog = FWindow.Dialog_OpenThisFolder;
    if (!ChooseFolder(pDialog, pSender)) {
        return;
    }
    const QStringList folders = pDialog->Folders();
    QStringList names;
    if (const QString sFolder = pDialog->FolderName(); !sFolder.isEmpty()) {
        const std::u16string sPrefix = U16(sFolder.endsWith(u'/') ? sFolder : sFolder + u'/');
        TMyFindFile find(sPrefix + u"*");
        TMyFindData data;
        while (find.Next(data)) {
            // Entries with the folder attribute are skipped, so only files directly inside the
            // chosen folder are taken.
            if ((data.iAttributes & kFolderAttribute) == 0) {
                names << Q(sPrefix + data.sFileName);
            }
        }
    }
    AcquireFiles(names);
    AddHistoryList(folders, FWindow.PopupMenu_OpenThisFolder);
}

void TMyMainIntake::MenuItem_OpenHistoryClick(QAction* pItem) {
    const QString sPath = HistoryPath(pItem);
    QMenu* pMenu = qobject_cast<QMenu*>(pItem->parent());
    // An entry without a path, or an item whose parent is not a menu, is ignored.
    if (sPath.isEmpty() || !pMenu) {
        return;
    }
    if (pMenu == FWindow.PopupMenu_OpenFile) {
        // The stored path replaces the pending selection, and the command runs without its dialog.
        FslOpenFiles = {sPath};
        Action_File_OpenFileExecute(nullptr);
    } else if (pMenu == FWindow.PopupMenu_OpenFolder) {
        FWindow.Dialog_OpenFolder->SetFolders({sPath});
        Action_File_OpenFolderExecute(nullptr);
    } else if (pMenu == FWindow.PopupMenu_OpenThisFolder) {
        FWindow.Dialog_OpenThisFolder->SetFolders({sPath});
        Action_File_OpenThisFolderExecute(nullptr);
    }
}

void TMyMainIntake::FilesDropped(const QStringList& names, QPoint) {
    const TMyCommand command(*this);
    QStringList kept;
    for (const QString& sDropped : names) {
        std::u16string sName = U16(sDropped);
        // A shortcut is replaced by its target. Names that no longer exist, either as files or as
        // folders, are dropped.
        if (IsShortcutFile(sName)) {
            sName = ResolveShortcut(sName);
        }
        if (FileExistsEx(sName) || FolderExistsEx(sName)) {
            kept << Q(sName);
        }
    }
    if (kept.isEmpty()) {
        return;
    }
    FslOpenFiles = kept;
    // Selecting the first name makes the dialog start with it the next time it is shown.
    FWindow.OpenFileDialog()->selectFile(kept.first());
    Action_File_OpenFileExecute(nullptr);
}

bool TMyMainIntake::AcquireFiles(const QStringList& names) {
    // Refused while a scan is already running (the scan lets messages run, so a history click or a
    // drop can come back here) or once a close has been requested.
    if (FbAcquiring || FbCloseRequested) {
        return false; // the window is busy or closing: no second gathering starts
    }
    const TMyCommand command(*this);
    TMyWStrings& playlist = FController.Playlist();
    const std::int32_t iCount = playlist.Count();
    TMyMediaStrings list;
    list.SetIsAppend(true);
    // Extensions taken from the dialog's filters are allowed, and the excluded ones are removed on
    // top of that.
    for (const QString& sExt : AllowedExtsOfFilters(FWindow.OpenFileFilters())) {
        list.AllowExtAdd(U16(sExt));
    }
    if (FDisallowExts) {
        list.SetDisallowExt(*FDisallowExts);
    }
    list.OnDispCount = [this](std::int32_t iFound, std::u16string_view sName) {
        ShowAcquireProgress(iFound, sName);
    };
    list.Progress = FWindow.Progress();
    // Polled by the scan, so a close request stops it at its next step.
    list.OnIsCancel = [this] {
        return FbCloseRequested;
    };
    list.SetNeedExists(false);
    list.SetObjectsFree(false);
    list.OnGetListObject = [](std::u16string_view, const TMyFindData&) -> TMyObject* {
        return nullptr;
    };
    TMyWStrings paths;
    for (const QString& sName : names) {
        paths.Add(U16(sName));
    }

    FbAcquiring = true;
    // The progress fields start empty, so the first timer tick clears the label.
    FiGetFileCount = 0;
    FsGetFileName.clear();
    FWindow.Timer_GetFile->start();
    if (paths.Count() > 0) {
        list.GetList(paths);
    }
    // Stopped right after the scan, before the final state of the label is set by the last tick or
    // left as it is.
    FWindow.Timer_GetFile->stop();
    FbAcquiring = false;
    FsGetFileName.clear();

    if (FbCloseRequested) {
        // The window was closed meanwhile: nothing is added to a playlist that is about to
        // be saved and freed (the window closes when the command ends).
        return false;
    }
    if (list.Count() == 0) {
        ShowProgramMessage(Tr(kNoFilesFound));
        return false;
    }
    // Runs before the new entries are appended.
    FCommands.Action_Sort_FileNameExecute(skNone, false);
    {
        // The entries are appended inside one update bracket rather than one change per Add.
        const TMyUpdateBracket update(playlist);
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            playlist.Add(list.Get(i));
        }
    }
    FPlaylistPart.RefreshPlaylist();
    FWindow.PopupMenu_MainPopup();
    // Starts at the first new entry. For example, with 5 entries before and 3 found, index 5 is
    // played; with Random checked, the result of RandomInt(3) is added to that.
    std::int64_t iIndex = iCount;
    if (FWindow.Action(TMyActionId::Action_Opt_Random)->isChecked()) {
        iIndex += RandomInt(list.Count());
    }
    // The modulo keeps the index inside the list, and max with 1 avoids dividing by zero.
    iIndex %= std::max<std::int32_t>(playlist.Count(), 1);
    FController.SetItemIndex(static_cast<std::int32_t>(iIndex));
    FController.PlayMedia(playlist.Get(static_cast<std::int32_t>(iIndex)));
    return true;
}

void TMyMainIntake::ShowAcquireProgress(std::int32_t iCount, std::u16string_view sName) {
    // Only stored here. The timer shows the values, so the label is painted at the timer's pace,
    // not once per file found.
    FiGetFileCount = iCount;
    FsGetFileName = sName;
}

void TMyMainIntake::Timer_GetFileTimer() {
    if (FsGetFileName.empty()) {
        FWindow.Label_Info->clear();
    } else {
        // Shows the count in brackets before the name, for example "[12] name".
        FWindow.Label_Info->setText(
            QStringLiteral("[%1] %2").arg(FiGetFileCount).arg(Q(FsGetFileName)));
    }
    // Painted at once, because the UI thread stays inside the scan and would not reach a queued
    // repaint.
    FWindow.Label_Info->repaint();
}

bool TMyMainIntake::eventFilter(QObject* pObject, QEvent* pEvent) {
    // Outside a command, a close passes through untouched.
    if (pObject == &FWindow && pEvent->type() == QEvent::Close && FiCommands > 0) {
        // The playlist must outlive the command that is about to add to it: an open dialog
        // is cancelled, a scan stops at its next step, and the window closes right after.
        FbCloseRequested = true;
        // Rejecting the modal dialog makes its exec return, so the command takes its cancel path
        // and finishes.
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
                pDialog->reject();
            }
        }
        // The close is refused for now. TMyCommand's destructor closes the window again once the
        // outermost command returns.
        pEvent->ignore();
        return true;
    }
    return QObject::eventFilter(pObject, pEvent);
}

} // namespace skivra
