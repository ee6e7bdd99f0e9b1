/*
 * Tests the delete, clear and sort playlist commands by driving a real TMyPlayerController over a
 * fake engine, desktop, view and log, with a fake list box that records each question and message
 * and answers yes or no as a test sets it. Each test fills the playlist with Add and may play an
 * entry with Play. The fixture members are initialized in declaration order, so the log and the
 * playlist exist before the fakes and the controller that take them, and the controller exists
 * before the commands that wrap it.
 */
#include "core/player/myPlaylistCommands.h"

#include <gtest/gtest.h>

#include <set>

#include "core/lists/myWStrings.h"
#include "core/player/myPlayerController.h"
#include "kit/fakePlayer.h"
#include "kit/listEntries.h"

namespace skivra::test {
namespace {

using L = std::vector<std::u16string>;

// Selection comes from the selected set. ConfirmYesNo records each question with its default and
// returns bYes, so a test can accept or refuse. ShowMessage records each text instead of showing
// it.
class FakeListBox : public TMyPlaylistListBox {
public:
    bool IsSelected(std::int32_t i) const override { return selected.count(i) > 0; }
    bool ConfirmYesNo(const std::u16string& s, bool bYesDefault) override {
        questions.push_back(s);
        defaults.push_back(bYesDefault);
        return bYes;
    }
    void ShowMessage(const std::u16string& s) override { messages.push_back(s); }

    std::set<std::int32_t> selected;
    bool bYes = true;
    std::vector<std::u16string> questions, messages;
    std::vector<bool> defaults;
};

class PlaylistCommandsTest : public ::testing::Test {
protected:
    // The controller checks files through the fake engine, and Add registers each path in
    // engine.files, so only added paths exist to that check.
    PlaylistCommandsTest() : engine(log), desktop(log), view(log) {
        controller.SetFileCheck(engine.FileCheck());
    }
    void Add(const std::vector<std::u16string>& aNames) {
        for (const auto& s : aNames) {
            playlist.Add(s);
            engine.files[s] = AudioFile();
        }
    }
    // The index is set before playback so that the bold mark belongs to entry i when its path
    // starts playing.
    void Play(std::int32_t i) {
        controller.SetItemIndex(i);
        controller.PlayMedia(playlist.Get(i));
    }

    FakeLog log;
    FakeEngine engine;
    FakeDesktop desktop;
    FakeView view;
    FakeListBox listBox;
    TMyWStrings playlist;
    TMyPlayerController controller{playlist, engine, desktop, view, TMyProgramContext{}};
    TMyPlaylistCommands commands{controller, listBox};
};

TEST_F(PlaylistCommandsTest, DeletingASelectionWithThePlayingEntryStartsTheOneAfterIt) {
    Add({u"/a", u"/b", u"/c", u"/d", u"/e"});
    Play(2);
    // Deleting 0, 2 and 4 from a..e removes a, c and e and leaves b, d; d moves from index 3 to
    // index 1.
    listBox.selected = {0, 2, 4};
    commands.Action_List_DeleteExecute();
    EXPECT_EQ(listBox.questions, L{TMyPlaylistCommands::kDeleteQuestion});
    EXPECT_EQ(listBox.defaults, std::vector<bool>{true});
    EXPECT_EQ(Entries(playlist), (L{u"/b", u"/d"}));
    // c played when it went; the entry after it, d, plays now and keeps its mark.
    EXPECT_EQ(controller.FileName(), u"/d");
    EXPECT_EQ(controller.ItemIndex(), 1);
    // Every busy mark taken during the delete must be released, bringing the counter back to zero.
    EXPECT_EQ(view.iBusy, 0);
}

TEST_F(PlaylistCommandsTest, DeleteAsksOnlyWithASelectionAndNoKeepsEverything) {
    Add({u"/a", u"/b"});
    // With nothing selected there is nothing to delete, so no question is asked.
    commands.Action_List_DeleteExecute();
    EXPECT_TRUE(listBox.questions.empty());
    listBox.selected = {1};
    listBox.bYes = false;
    commands.Action_List_DeleteExecute();
    EXPECT_EQ(playlist.Count(), 2);
    listBox.bYes = true;
    listBox.selected = {0, 1};
    commands.Action_List_DeleteExecute();
    EXPECT_EQ(playlist.Count(), 0);
    EXPECT_TRUE(log.Has("ClearInfo"));
}

TEST_F(PlaylistCommandsTest, ClearAsksTheUserWithNoAsDefaultButNotCode) {
    Add({u"/a", u"/b"});
    Play(0);
    listBox.bYes = false;
    // Passing true asks the user, with No as the default; the refusal keeps both entries.
    commands.Action_List_ClearExecute(true);
    EXPECT_EQ(listBox.defaults, std::vector<bool>{false});
    EXPECT_EQ(playlist.Count(), 2);
    // Passing false clears without a question, so the question count stays at 1, the graph is
    // unloaded and no item is marked.
    commands.Action_List_ClearExecute(false);
    EXPECT_EQ(listBox.questions.size(), 1u);
    EXPECT_EQ(playlist.Count(), 0);
    EXPECT_FALSE(controller.IsGraphLoaded());
    EXPECT_EQ(controller.ItemIndex(), -1);
}

TEST_F(PlaylistCommandsTest, SortFindsThePlayingFileAgainOrSaysSo) {
    Add({u"/m/c10.mp3", u"/m/C2.mp3", u"/m/a.mp3"});
    Play(0);
    // File names sort naturally with case folded: a, C2, c10, because 2 comes before 10; the
    // playing c10 ends at index 2.
    commands.Action_Sort_FileNameExecute(skFileName, true);
    EXPECT_EQ(Entries(playlist), (L{u"/m/a.mp3", u"/m/C2.mp3", u"/m/c10.mp3"}));
    EXPECT_EQ(controller.ItemIndex(), 2); // the bold entry follows the playing file
    EXPECT_TRUE(listBox.messages.empty());

    // The same file under another ASCII case is the same file.
    playlist.Put(2, u"/M/C10.MP3");
    // Sorting again by the same key reverses the order to c10, C2, a, and the renamed entry still
    // matches the playing file.
    commands.Action_Sort_FileNameExecute(skFileName, true); // now descending
    EXPECT_EQ(controller.ItemIndex(), 0);

    // Nothing was played yet: the list is sorted all the same, with the error shown.
    controller.StopMedia(true);
    playlist.Clear();
    Add({u"/b", u"/a"});
    // A controller that never played has no file to find again, so the sort runs, kSortError is
    // shown and the index stays at -1.
    TMyPlayerController fresh(playlist, engine, desktop, view, TMyProgramContext{});
    TMyPlaylistCommands freshCommands(fresh, listBox);
    freshCommands.Action_Sort_FileNameExecute(skName, true);
    EXPECT_EQ(Entries(playlist), (L{u"/a", u"/b"}));
    EXPECT_EQ(listBox.messages, L{TMyPlaylistCommands::kSortError});
    EXPECT_EQ(fresh.ItemIndex(), -1);
}

} // namespace
} // namespace skivra::test
