/*
 * A test double for all five part interfaces of the main window. All() hands the same object to
 * every slot of TMyMainParts, so one log records everything the window asked for. Commands log
 * with their sender through Log, and life-cycle steps log by name alone through Note. State
 * questions answer from public fields that a test sets beforehand. When pWindow is set,
 * LoadSettings also records whether the window said it was busy at that moment.
 */
#pragma once

#include "ui/window/main.h"
#include "ui/window/mainParts.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace skivra::test {

// Every part of the main window at once, recording each call as "Name(sender)" and
// answering the state questions from its fields.
class TFakeMainParts : public TMyPlayerPart,
                       public TMyPlaylistPart,
                       public TMyIntakePart,
                       public TMySettingsPart,
                       public TMyInfoPart {
public:
    // bLoaded answers IsGraphLoaded, iCount answers PlaylistCount and bSelection answers
    // HasSelection.
    bool bLoaded = false;
    int iCount = 0;
    bool bSelection = false;
    // LoadSettings returns bSettingsRead; it defaults to true, so the window sees its settings as
    // read unless a test says otherwise.
    bool bSettingsRead = true;
    // Written by each LoadSettings call: true only when pWindow is set and its IsInFunc reports
    // true at that moment.
    bool bBusyWhileLoading = false;
    // The window the parts serve, when the test wants to know whether it is busy.
    const TApp_Skivra* pWindow = nullptr;
    QStringList log;

    // Every slot gets this same object, so the window's calls through any part land in one log.
    TMyMainParts All() { return TMyMainParts{this, this, this, this, this}; }

    // A step of the window's life: logged by name alone.
    void Note(const char* pName) { log << QString::fromLatin1(pName); }
    // A command: logged with the sender's name ("" when run from code).
    void Log(const char* pName, QObject* pSender) {
        // A null sender and a sender with an empty object name both log as "Name()".
        log << QString::fromLatin1(pName) + u'(' + (pSender ? pSender->objectName() : QString()) +
                   u')';
    }

    bool IsGraphLoaded() const override { return bLoaded; }
    void Action_Play_PlayExecute(QObject* p) override { Log("Play", p); }
    void Action_Play_PauseExecute(QObject* p) override { Log("Pause", p); }
    void Action_Play_PlayPauseExecute(QObject* p) override { Log("PlayPause", p); }
    void Action_Play_ReplayExecute(QObject* p) override { Log("Replay", p); }
    void Action_Play_StopExecute(QObject* p) override { Log("Stop", p); }
    void Action_Play_NextExecute(QObject* p) override { Log("Next", p); }
    // SkipBack logs as "Skip" and Action_Sort_FileName logs as "Sort", so tests reading the log
    // must expect these short names.
    void Action_Play_SkipBackExecute(QObject* p) override { Log("Skip", p); }
    void Action_Play_MuteExecute(QObject* p) override { Log("Mute", p); }
    void CreatePlaylist() override { Note("CreatePlaylist"); }
    void StopMedia(bool bReset) override { Note(bReset ? "StopMedia:true" : "StopMedia:false"); }
    void ReleaseVideoWallpaper() override { Note("ReleaseVideoWallpaper"); }
    void FinishStartUp() override { Note("FinishStartUp"); }
    void FreePlaylist() override { Note("FreePlaylist"); }

    int PlaylistCount() const override { return iCount; }
    bool HasSelection() const override { return bSelection; }
    void RefreshPlaylist() override { Note("RefreshPlaylist"); }
    void Action_List_GotoPlayingExecute(QObject* p) override { Log("GotoPlaying", p); }
    void Action_List_FolderNameExecute(QObject* p) override { Log("FolderName", p); }
    void Action_List_DeleteExecute(QObject* p) override { Log("Delete", p); }
    void Action_List_DeletePlayingExecute(QObject* p) override { Log("DeletePlaying", p); }
    void Action_List_ClearExecute(QObject* p) override { Log("Clear", p); }
    void Action_Sort_FileNameExecute(QObject* p) override { Log("Sort", p); }

    void Action_File_OpenFileExecute(QObject* p) override { Log("OpenFile", p); }
    void Action_File_OpenFolderExecute(QObject* p) override { Log("OpenFolder", p); }
    void Action_File_OpenThisFolderExecute(QObject* p) override { Log("OpenThisFolder", p); }
    void FilesDropped(const QStringList& names, QPoint) override {
        // File names are joined with "|" after "Dropped:"; the drop point is not logged.
        log << QStringLiteral("Dropped:") + names.join(u'|');
    }
    void FillDisallowExts() override { Note("FillDisallowExts"); }
    void FreeDisallowExts() override { Note("FreeDisallowExts"); }

    bool LoadSettings() override {
        Note("LoadSettings");
        bBusyWhileLoading = pWindow && pWindow->IsInFunc();
        return bSettingsRead;
    }
    void SaveSettings() override { Note("SaveSettings"); }
    void RestorePlaylist(bool bRead) override {
        Note(bRead ? "RestorePlaylist:true" : "RestorePlaylist:false");
    }

    void AttachFetcher() override { Note("AttachFetcher"); }
    void RefreshInfo() override { Note("RefreshInfo"); }
    // Always reports an empty title, whatever the other fields hold.
    bool InfoTitleEmpty() const override { return true; }
    void ClearInfo() override { Note("ClearInfo"); }
};

} // namespace skivra::test
