/*
 * Tests TMyPlaylistSort, which orders a TMyWStrings by a key and remembers it in Sort(): the key
 * after an ascending sort, its negative after a second sort by the same key, skShuffle after a
 * shuffle, and skNone for an unknown key. SortCaption appends ▲ or ▼ to the caption of the
 * remembered key only, after removing any mark already there. Shuffle draws its positions from a
 * random function that a test can replace. The last test covers PlaylistEntryText, which builds
 * the label of a playlist row.
 */
#include "core/player/myPlaylistSort.h"
#include "core/player/myPlaylistEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/lists/myWStrings.h"
#include "core/text/myUnicode.h"
#include "kit/TempFolder.h"
#include "kit/listEntries.h"

namespace skivra::test {
namespace {

using L = std::vector<std::u16string>;

// Unmarked menu captions, used as the base that marks are added to and removed from.
constexpr char16_t kFileName[] = u"ファイル名でソート(&F)";
constexpr char16_t kName[] = u"名前でソート(&N)";

// skFileName compares whole paths naturally: /a, /a2, /a10, then /b/x2 before /b/x10. skFolder
// ties the two /b entries, so they keep their list order both ways. skName orders a, x2, x10, y,
// z. skExt keeps the three mp3 entries in list order, then ogg, then wav.
TEST(PlaylistSortTest, TextKeysNaturalAndReversedByTheSameKey) {
    struct Case {
        std::int32_t iKey;
        L aAscending;
        L aDescending; // equal keys keep their order both ways
    };
    const L aList = {u"/b/x10.mp3", u"/a/y.wav", u"/b/x2.mp3", u"/a10/a.ogg", u"/a2/z.mp3"};
    const Case cases[] = {
        {skFileName,
         {u"/a/y.wav", u"/a2/z.mp3", u"/a10/a.ogg", u"/b/x2.mp3", u"/b/x10.mp3"},
         {u"/b/x10.mp3", u"/b/x2.mp3", u"/a10/a.ogg", u"/a2/z.mp3", u"/a/y.wav"}},
        {skFolder,
         {u"/a/y.wav", u"/a2/z.mp3", u"/a10/a.ogg", u"/b/x10.mp3", u"/b/x2.mp3"},
         {u"/b/x10.mp3", u"/b/x2.mp3", u"/a10/a.ogg", u"/a2/z.mp3", u"/a/y.wav"}},
        {skName,
         {u"/a10/a.ogg", u"/b/x2.mp3", u"/b/x10.mp3", u"/a/y.wav", u"/a2/z.mp3"},
         {u"/a2/z.mp3", u"/a/y.wav", u"/b/x10.mp3", u"/b/x2.mp3", u"/a10/a.ogg"}},
        {skExt,
         {u"/b/x10.mp3", u"/b/x2.mp3", u"/a2/z.mp3", u"/a10/a.ogg", u"/a/y.wav"},
         {u"/a/y.wav", u"/a10/a.ogg", u"/b/x10.mp3", u"/b/x2.mp3", u"/a2/z.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iKey);
        TMyPlaylistSort sort;
        TMyWStrings sl;
        Fill(sl, aList);
        sort.SortPlaylist(sl, c.iKey);
        EXPECT_EQ(sort.Sort(), c.iKey);
        EXPECT_EQ(Entries(sl), c.aAscending);
        // A second sort with the same key descends, and Sort() reports the negated key.
        sort.SortPlaylist(sl, c.iKey);
        EXPECT_EQ(sort.Sort(), -c.iKey);
        EXPECT_EQ(Entries(sl), c.aDescending);
    }
}

TEST(PlaylistSortTest, CaptionsMarkOnlyTheCurrentKey) {
    TMyPlaylistSort sort;
    TMyWStrings sl;
    Fill(sl, {u"/b", u"/a"});
    sort.SortPlaylist(sl, skFileName);
    EXPECT_EQ(sort.SortCaption(kFileName, skFileName), u"ファイル名でソート(&F) ▲");
    EXPECT_EQ(sort.SortCaption(kName, skName), kName);
    sort.SortPlaylist(sl, skFileName);
    const std::u16string sMarked = sort.SortCaption(kFileName, skFileName);
    EXPECT_EQ(sMarked, u"ファイル名でソート(&F) ▼");
    // The old mark goes before the new one, so marks never pile up.
    sort.SortPlaylist(sl, skName);
    EXPECT_EQ(sort.SortCaption(sMarked, skFileName), kFileName);
    // The name sort is ascending, so a caption carrying a stale ▼ is turned into ▲, and a
    // file-name caption loses its mark.
    EXPECT_EQ(sort.SortCaption(kName, skName), u"名前でソート(&N) ▲");
    // A translated caption keeps its own blanks.
    EXPECT_EQ(sort.SortCaption(u"Sort by &name ▼", skName), u"Sort by &name ▲");
    EXPECT_EQ(sort.SortCaption(u"Sort by &file name ▲", skFileName), u"Sort by &file name");
    // Shuffle and the reset state mark nothing; a hostile state from a settings file is safe.
    sort.SortPlaylist(sl, skShuffle);
    EXPECT_EQ(sort.Sort(), skShuffle);
    EXPECT_EQ(sort.SortCaption(kFileName, skFileName), kFileName);
    // A stored state whose negative cannot be represented still marks no caption.
    sort.SetSort(INT32_MIN);
    EXPECT_EQ(sort.SortCaption(kName, skName), kName);
    // A key outside the known ones resets the state to skNone.
    sort.SortPlaylist(sl, 9);
    EXPECT_EQ(sort.Sort(), skNone);
}

TEST(PlaylistSortTest, ShuffleIsAPermutationEveryTime) {
    TMyPlaylistSort sort;
    std::int32_t iCalls = 0;
    // The stub replaces the random draw, making the permutation predictable and counting the
    // calls.
    sort.SetRandom([&](std::int32_t n) {
        ++iCalls;
        return n - 2 < 0 ? 0 : n - 2; // swaps neighbours from the end
    });
    TMyWStrings sl;
    Fill(sl, {u"a", u"b", u"c", u"d"});
    sort.SortPlaylist(sl, skShuffle);
    // Four entries take three draws, and with this stub d moves one place forward on each draw: a
    // b d c, a d b c, d a b c.
    EXPECT_EQ(Entries(sl), (L{u"d", u"a", u"b", u"c"}));
    EXPECT_EQ(iCalls, 3);
    // A second shuffle applies the same draws again, moving c to the front, rather than reversing
    // the list.
    sort.SortPlaylist(sl, skShuffle); // again, not reversed
    EXPECT_EQ(sort.Sort(), skShuffle);
    EXPECT_EQ(Entries(sl), (L{u"c", u"d", u"a", u"b"}));
}

TEST(PlaylistSortTest, FileSizeKeyReadsTheFiles) {
    TempFolder folder;
    const std::string sDir = folder.Path();
    const std::pair<const char*, std::size_t> files[] = {
        {"/big", 300}, {"/small", 10}, {"/mid", 120}};
    TMyWStrings sl;
    for (auto [sName, iSize] : files) {
        // The temporary stream is closed at the end of the statement, so each file has its full
        // size on disk before the sort reads it.
        std::ofstream(sDir + sName) << std::string(iSize, 'x');
        sl.Add(*Utf8ToUtf16(sDir + sName));
    }
    sl.Add(u"/no/such/file"); // size 0: first
    TMyPlaylistSort sort;
    // Sizes of 10, 120 and 300 bytes give small, mid, big, after the missing file.
    sort.SortPlaylist(sl, skFileSize);
    const auto sBase = *Utf8ToUtf16(sDir);
    EXPECT_EQ(Entries(sl),
              (L{u"/no/such/file", sBase + u"/small", sBase + u"/mid", sBase + u"/big"}));
}

TEST(PlaylistEntryTest, NumberColonBlankAndNameOrPath) {
    TMyWStrings sl;
    Fill(sl, {u"/a/x.mp3", u"/b/y.mp4", u"/c/&z:1.wav", u"name only"});
    // Rows are numbered from 1, and the name keeps & and : as written; passing true shows the full
    // path.
    EXPECT_EQ(PlaylistEntryText(sl, 2, false), u"3: &z:1.wav");
    EXPECT_EQ(PlaylistEntryText(sl, 2, true), u"3: /c/&z:1.wav");
    EXPECT_EQ(PlaylistEntryText(sl, 3, false), u"4: name only");
    EXPECT_EQ(PlaylistEntryText(sl, 7, true), u"8: "); // a stale row reads empty
}

} // namespace
} // namespace skivra::test
