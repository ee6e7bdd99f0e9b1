/*
 * Deletes, clears and sorts the playlist the player borrows, keeping the player's current index on
 * the same file: deletion shifts it past removed entries, sort finds the file again by name, and
 * clear stops with the index reset.
 */
#include "core/player/myPlaylistCommands.h"

#include "core/lists/myWStrings.h"
#include "core/player/myBusySection.h"
#include "core/player/myPlayerController.h"
#include "core/text/myString.h"
#include "core/text/myUiText.h"

namespace skivra {

void TMyPlaylistCommands::Action_List_DeleteExecute() {
    TMyPlayerView& view = FPlayer.View();
    TMyWStrings& playlist = FPlayer.Playlist();
    {
        const TMyBusySection busy(view);
        bool bAny = false;
        // The scan stops at the first selected entry; with none selected, no question is asked.
        for (std::int32_t i = 0; i < playlist.Count() && !bAny; ++i) {
            bAny = FListBox.IsSelected(i);
        }
        if (!bAny || !FListBox.ConfirmYesNo(UiText(kDeleteQuestion), true)) {
            return;
        }
        // The selection is read before anything moves: deleting the playing entry starts
        // the next one, and the list box's marks belong to the positions as they were.
        std::vector<bool> aSelected(static_cast<std::size_t>(playlist.Count()));
        for (std::int32_t i = 0; i < playlist.Count(); ++i) {
            aSelected[static_cast<std::size_t>(i)] = FListBox.IsSelected(i);
        }
        // Walking from the end down, a deletion moves none of the positions still to visit; the
        // bound check covers a list that delete-playing left shorter than i.
        for (std::int32_t i = playlist.Count() - 1; i >= 0; --i) {
            if (i < playlist.Count() && aSelected[static_cast<std::size_t>(i)]) {
                if (i == FPlayer.ItemIndex()) {
                    FPlayer.Action_List_DeletePlayingExecute(TMyPlaySender::None);
                } else {
                    playlist.Delete(i);
                    // An entry removed before the playing one shifts it down: with entry 5
                    // playing, deleting 2 leaves the index at 4.
                    if (i < FPlayer.ItemIndex()) {
                        FPlayer.SetItemIndex(FPlayer.ItemIndex() - 1);
                    }
                }
            }
            view.ProcessMessages();
        }
        view.RefreshPlaylist();
    }
    // Checked after the busy section has ended; an empty list leaves the info panel nothing to
    // show.
    if (playlist.Count() == 0) {
        view.ClearInfo();
    }
}

void TMyPlaylistCommands::Action_List_ClearExecute(bool bAsk) {
    if (bAsk && !FListBox.ConfirmYesNo(UiText(kClearQuestion), false)) {
        return;
    }
    // Stops first, with the index reset, so the player keeps no position in the emptied list.
    FPlayer.StopMedia(true);
    FPlayer.Playlist().Clear();
    FPlayer.View().RefreshPlaylist();
}

void TMyPlaylistCommands::Action_Sort_FileNameExecute(std::int32_t iKey, bool bFromUser) {
    TMyPlayerView& view = FPlayer.View();
    TMyWStrings& playlist = FPlayer.Playlist();
    const TMyBusySection busy(view);
    FSort.SortPlaylist(playlist, iKey);
    if (bFromUser) {
        const std::u16string& sFileName = FPlayer.FileName();
        std::int32_t iFound = -1;
        // The first entry matching the playing file's name wins, so with duplicates the index may
        // land on another copy; if none matches, the index stays as it was.
        for (std::int32_t i = 0; i < playlist.Count() && iFound < 0; ++i) {
            if (SameTextAscii(playlist.Get(i), sFileName)) {
                iFound = i;
            }
        }
        if (iFound >= 0) {
            FPlayer.SetItemIndex(iFound);
        } else {
            FListBox.ShowMessage(UiText(kSortError));
        }
    }
    view.RepaintList();
}

} // namespace skivra
