/*
 * Tests TMyFileStrings, a list of file paths that fills itself by scanning folders, wildcards and
 * single files. Each scan test builds a tree in a TempFolder, runs GetList or AppendList and
 * compares Relative(sl, dir) with the expected order. Relative gives entries relative to that
 * folder and leaves other entries as they are. The scan tests cover order, duplicates, link loops,
 * unreadable folders, names that are not UTF-8, vanishing files and cancelling. The later tests
 * check the extension filter, who owns the objects of refused entries, the sort keys, Shuffle and
 * the command-line text. TCountedObject::Alive counts live objects, so an ownership mistake shows
 * up as a wrong number.
 */
#include "core/lists/myFileStrings.h"

#include "core/system/myFile.h"
#include "kit/TempFolder.h"
#include "kit/countedObject.h"
#include "kit/fileEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace skivra {
namespace {

using test::Entries;
using test::Relative;
using test::TempFolder;

// Expected order: files come before subfolders at each level, so a/b.mp3 and a/z.mp3 precede
// a/c/x.mp3. Numbers compare by value (1, 2, 10, also inside 第2話 and 第10話), a leading dot sorts
// first and the full-width folder sorts last.
TEST(FileStringsScan, OrdersFilesNaturallyAndFoldersDepthFirst) {
    TempFolder dir;
    for (const char16_t* s :
         {u"10.avi", u"2.avi", u"1.avi", u"b/2.mp3", u"b/1.mp3", u"a/z.mp3", u"a/c/x.mp3",
          u"a/b.mp3", u".hidden.mp3", u"第2話.mp4", u"第10話.mp4", u"ｆｕｌｌ/１.mp3"}) {
        dir.Write(s);
    }
    TMyFileStrings sl;
    // The trailing separator names the folder itself as the thing to read.
    EXPECT_TRUE(sl.GetList(dir.Path16() + u"/"));
    EXPECT_EQ(Relative(sl, dir), (std::vector<std::u16string>{
                                     u".hidden.mp3", u"1.avi", u"2.avi", u"10.avi", u"第2話.mp4",
                                     u"第10話.mp4", u"a/b.mp3", u"a/z.mp3", u"a/c/x.mp3",
                                     u"b/1.mp3", u"b/2.mp3", u"ｆｕｌｌ/１.mp3"}));
}

TEST(FileStringsScan, FolderWithoutSeparatorWildcardsAndSingleFiles) {
    TempFolder dir;
    for (const char16_t* s : {u"m/a.mp3", u"m/b.avi", u"m/s/c.mp3", u"one.txt"}) {
        dir.Write(s);
    }
    struct {
        std::vector<std::u16string> aPaths;
        std::vector<std::u16string> aExpected;
    } const cases[] = {
        {{u"m"}, {u"m/a.mp3", u"m/b.avi", u"m/s/c.mp3"}},
        {{u"m/*.mp3"}, {u"m/a.mp3"}},
        {{u"m/*"}, {u"m/a.mp3", u"m/b.avi", u"m/s/c.mp3"}},
        {{u"one.txt"}, {u"one.txt"}},
        {{u"missing", u"", u"one.txt"}, {u"one.txt"}},
        // Named twice the same way: once. With and without the separator: twice.
        {{u"m/", u"m/"}, {u"m/a.mp3", u"m/b.avi", u"m/s/c.mp3"}},
        {{u"m/", u"m"},
         {u"m/a.mp3", u"m/b.avi", u"m/s/c.mp3", u"m/a.mp3", u"m/b.avi", u"m/s/c.mp3"}},
    };
    for (const auto& c : cases) {
        TMyFileStrings sl;
        TMyWStrings slPaths;
        for (const std::u16string& s : c.aPaths) {
            // An empty path is passed unchanged so that it does not turn into the temp folder
            // itself.
            slPaths.Add(s.empty() ? s : dir / s);
        }
        sl.GetList(slPaths);
        // On failure, the message shows how many paths were given.
        EXPECT_EQ(Relative(sl, dir), c.aExpected) << test::Entries(slPaths).size();
    }
}

// The scan order between M and m is not asserted, so the result is compared as a set.
TEST(FileStringsScan, FoldersDifferingInCaseAreBothRead) {
    TempFolder dir;
    dir.Write(u"M/x.mp3");
    dir.Write(u"m/y.mp3");
    TMyFileStrings sl;
    TMyWStrings slPaths;
    slPaths.Add(dir / u"M/");
    slPaths.Add(dir / u"m/");
    sl.GetList(slPaths);
    const std::vector<std::u16string> aFound = Relative(sl, dir);
    EXPECT_EQ(std::set<std::u16string>({u"M/x.mp3", u"m/y.mp3"}),
              std::set<std::u16string>(aFound.begin(), aFound.end()));
}

// up points back to top and again points to top, so following links without limit would revisit
// top forever. Only the two real files may appear, with no copies through the links.
TEST(FileStringsScan, LinkLoopsEndAndUnreadableFoldersAreSkipped) {
    TempFolder dir;
    dir.Write(u"top/a/x.mp3");
    dir.Write(u"top/b/y.mp3");
    dir.Write(u"top/locked/z.mp3");
    std::filesystem::create_directory_symlink("..", dir.Path() + "/top/a/up");
    std::filesystem::create_directory_symlink(dir.Path() + "/top", dir.Path() + "/top/b/again");
    // Mode 0 makes the folder unreadable for any user except root.
    ASSERT_EQ(chmod((dir.Path() + "/top/locked").c_str(), 0), 0);
    TMyFileStrings sl;
    EXPECT_TRUE(sl.GetList(dir / u"top/"));
    std::vector<std::u16string> aExpected = {u"top/a/x.mp3", u"top/b/y.mp3"};
    // geteuid is 0 only for root.
    if (geteuid() == 0) {
        aExpected.push_back(u"top/locked/z.mp3"); // permissions do not stop root
    }
    EXPECT_EQ(Relative(sl, dir), aExpected);
}

TEST(FileStringsScan, NamesThatAreNotUtf8AreSkippedAndCounted) {
    TempFolder dir;
    dir.Write(u"good.mp3");
    // The raw bytes 0xFF 0xFE cannot appear in UTF-8, so this file name cannot be converted and is
    // skipped.
    std::ofstream(dir.Path() + "/bad\xff\xfe.mp3") << "x";
    TMyFileStrings sl;
    sl.GetList(dir.Path16() + u"/");
    EXPECT_EQ(Relative(sl, dir), (std::vector<std::u16string>{u"good.mp3"}));
    // Skipped names are counted, not silently dropped.
    EXPECT_EQ(sl.SkippedNames(), 1);
}

TEST(FileStringsScan, FilesAndFoldersThatVanishMidScanAreLeftOut) {
    TempFolder dir;
    for (int i = 0; i < 20; ++i) {
        dir.Write(u"f" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u".mp3");
    }
    dir.Write(u"sub/x.mp3");
    TMyFileStrings sl;
    // Called for the first file found: it deletes every other top-level entry, including sub. The
    // scan then meets files and a folder that no longer exist.
    sl.OnGetListObject = [&](std::u16string_view sFile, const TMyFindData&) -> TMyObject* {
        // The first file found takes everything else with it, the folder read included.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            // Compares the scanned name, converted to UTF-8, against each folder entry so that
            // only the current file survives.
            if (Utf16ToUtf8(sFile) != entry.path().string()) {
                std::filesystem::remove_all(entry.path());
            }
        }
        return nullptr;
    };
    EXPECT_TRUE(sl.GetList(dir.Path16() + u"/"));
    // Only the file being reported when the deletions happened remains.
    EXPECT_EQ(sl.Count(), 1);
}

TEST(FileStringsScan, DelAttrFilterObjectsProgressAndAppend) {
    TempFolder dir;
    for (const char16_t* s : {u"a.mp3", u"b.txt", u".h.mp3", u".hid/c.mp3", u"d/e.mp3"}) {
        dir.Write(s);
    }
    TMyFileStrings sl;
    // Hidden entries are excluded: .h.mp3 and the whole .hid folder.
    sl.SetDelAttr(kHiddenAttribute);
    // The filter ignores case, so .MP3 admits a.mp3 and d/e.mp3.
    sl.AllowExtAdd(u".MP3");
    sl.OnGetListObject = [](std::u16string_view, const TMyFindData& data) -> TMyObject* {
        EXPECT_EQ(data.iFileSize, 1u);
        EXPECT_NE(data.iLastWriteTime, 0u);
        // Each file found gets an object, including b.txt, which the filter then refuses.
        return new test::TCountedObject;
    };
    std::vector<int32_t> aCounts;
    sl.OnDispCount = [&](int32_t iCount, std::u16string_view) {
        aCounts.push_back(iCount);
    };
    sl.SetObjectsFree(true);
    // The entry added before AppendList stays in front and has no object.
    sl.Add(u"/already/there.mp3");
    EXPECT_TRUE(sl.AppendList(dir.Path16() + u"/"));
    EXPECT_EQ(Relative(sl, dir),
              (std::vector<std::u16string>{u"/already/there.mp3", u"a.mp3", u"d/e.mp3"}));
    // OnDispCount saw 1 and then 2, once per accepted file.
    EXPECT_EQ(aCounts, (std::vector<int32_t>{1, 2}));
    // The refused b.txt had its object destroyed at once.
    EXPECT_EQ(test::TCountedObject::Alive(), 2);
    // With append off, GetList replaces the list, and ObjectsFree destroys the two old objects
    // before d/e.mp3 gets its new one.
    sl.SetIsAppend(false);
    sl.GetList(dir / u"d");
    EXPECT_EQ(Relative(sl, dir), (std::vector<std::u16string>{u"d/e.mp3"}));
    EXPECT_EQ(test::TCountedObject::Alive(), 1);
    sl.Clear();
    EXPECT_EQ(test::TCountedObject::Alive(), 0);
}

TEST(FileStringsScan, CancelKeepsWhatWasFoundSorted) {
    TempFolder dir;
    for (const char16_t* s : {u"3.mp3", u"1.mp3", u"2.mp3", u"4.mp3", u"sub/5.mp3"}) {
        dir.Write(s);
    }
    TMyFileStrings sl;
    int iChecks = 0;
    // Answers yes on the third check, so the scan stops partway.
    sl.OnIsCancel = [&] {
        return ++iChecks >= 3;
    };
    // A cancelled scan returns false but keeps its entries.
    EXPECT_FALSE(sl.GetList(dir.Path16() + u"/"));
    const std::vector<std::u16string> aFound = Relative(sl, dir);
    ASSERT_EQ(aFound.size(), 3u);
    // The three entries found before the cancel are still sorted.
    EXPECT_TRUE(std::is_sorted(aFound.begin(), aFound.end()));

    // Without a cancel question the scan goes to the end, stepping its progress (where the
    // window runs its event loop) as it goes.
    TMyFileStrings slWhole;
    int iSteps = 0;
    slWhole.Progress.OnStep = [&] {
        ++iSteps;
    };
    EXPECT_TRUE(slWhole.GetList(dir.Path16() + u"/"));
    EXPECT_EQ(slWhole.Count(), 5);
    // At least one progress step per file: five files, so at least five steps.
    EXPECT_GE(iSteps, 5);
}

TEST(FileStringsScan, EscCancelUsesTheKeyQueryOnlyForTheCancelableScan) {
    TempFolder dir;
    dir.Write(u"a.mp3");
    dir.Write(u"b.mp3");
    // The key query is shared by every TMyFileStrings, so the test resets it at the end to keep
    // later tests unaffected.
    TMyFileStrings::SetEscapeKeyQuery([] { return true; });
    TMyFileStrings sl;
    sl.SetEscCancel(true);
    TMyWStrings slPaths;
    slPaths.Add(dir.Path16() + u"/");
    sl.SetPathList(slPaths);
    // The query always answers "pressed", so the cancelable scan stops and returns false.
    EXPECT_FALSE(sl.ScanPathsCancelable());
    EXPECT_FALSE(sl.OnIsCancel); // restored
    // The plain scan does not consult the escape key and finishes.
    EXPECT_TRUE(sl.ScanPaths());
    TMyFileStrings::SetEscapeKeyQuery({});
}

TEST(FileStringsFilter, ExtensionsCompareIgnoringCase) {
    TMyFileStrings sl;
    // .AVI equals .avi without regard to case and is dropped, with the first spelling kept. "mp3"
    // has no dot and is stored as written.
    sl.AllowExtAdd({u".avi", u".AVI", u"mp3"});
    EXPECT_EQ(Entries(sl.AllowExt()), (std::vector<std::u16string>{u".avi", u"mp3"}));
    struct {
        const char16_t* sPath;
        bool bAllowed;
    } const cases[] = {
        {u"/v/x.Avi", true},  {u"/v/x.mp3", false},     {u"/v/noext", false},
        {u"/v.avi/x", false}, {u"/v/ｘ.ＡＶＩ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sl.IsAllowedFile(c.sPath), c.bAllowed) << std::string(c.sPath, c.sPath + 8);
        // IsAddOk reports the outcome of the last IsAllowedFile call.
        EXPECT_EQ(sl.IsAddOk(), c.bAllowed);
    }
    sl.DisallowExtAdd(u".AVI");
    EXPECT_FALSE(sl.IsAllowedFile(u"/v/x.avi"));
    TMyFileStrings slAll;
    // An empty filter admits every file, including one without an extension.
    EXPECT_TRUE(slAll.IsAllowedFile(u"/v/noext"));
    slAll.AllowExt().Add(u".txt"); // written straight into the list: the filter sees it
    EXPECT_FALSE(slAll.IsAllowedFile(u"/v/noext"));
    EXPECT_TRUE(slAll.IsAllowedFile(u"/v/a.TXT"));
}

TEST(FileStringsFilter, RefusedEntriesLoseTheirObjects) {
    TMyFileStrings sl;
    sl.AllowExtAdd(u".mp3");
    // A refused AddObject returns -1 and destroys the object it was given. InsertObject does the
    // same, which the zero count of live objects proves.
    EXPECT_EQ(sl.AddObject(u"a.wav", new test::TCountedObject), -1);
    sl.InsertObject(0, u"b.wav", new test::TCountedObject);
    EXPECT_EQ(test::TCountedObject::Alive(), 0);
    // A null object with an allowed name is added at index 0.
    EXPECT_EQ(sl.AddObject(u"a.mp3", nullptr), 0);
    TMyFileStrings slCopy;
    slCopy.Add(u"x.wav");
    TMyWStrings slPlain;
    slPlain.Add(u"y.wav");
    slPlain.Add(u"z.mp3");
    // Assigning from another TMyFileStrings copies its filter as well, here .mp3.
    slCopy.Assign(sl);
    EXPECT_EQ(Entries(slCopy.AllowExt()), (std::vector<std::u16string>{u".mp3"}));
    slCopy.Assign(slPlain);
    // Assigning from a plain list passes every entry through this list's own filter: y.wav is
    // refused and the old x.wav is replaced.
    EXPECT_EQ(Entries(slCopy), (std::vector<std::u16string>{u"z.mp3"}));
}

TEST(FileStringsSort, KeysAndDirections) {
    TempFolder dir;
    const std::u16string sSmall = dir.Write(u"b/small.mp3", "1");
    const std::u16string sLarge = dir.Write(u"a/large.avi", "1234567");
    const std::u16string sMiddle = dir.Write(u"c/mid10.wav", "123");
    // This path is never written, so the sorts meet a file with no size or times.
    const std::u16string sMissing = dir / u"mid2.flac";
    TMyFileStrings sl;
    for (const auto& s : {sSmall, sLarge, sMiddle, sMissing}) {
        sl.Add(s);
    }
    // Sizes are 7, 3 and 1 bytes. The file that does not exist goes last in descending order and
    // first in ascending order. An end of -1 means the end of the list.
    sl.SortFileSize(false, 0, -1);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{sLarge, sMiddle, sSmall, sMissing}));
    sl.SortFileSize(true);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{sMissing, sSmall, sMiddle, sLarge}));
    // By name with numbers compared by value: large, mid2, mid10, small.
    sl.SortMediaName(true);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{sLarge, sMissing, sMiddle, sSmall}));
    // By extension, descending: wav, mp3, flac, avi.
    sl.SortMediaExt(false);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{sMiddle, sSmall, sMissing, sLarge}));
    // The file lying directly in dir comes before the files in subfolders a, b and c.
    sl.SortMediaPath(true);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{sMissing, sLarge, sSmall, sMiddle}));
    // Only indexes 1 and 2 (large, small) are sorted, by name in descending order.
    sl.SortFileName(false, 1, 2);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{sMissing, sSmall, sLarge, sMiddle}));
    // The pairwise comparisons give the sorts' order through CustomSort.
    sl.CustomSort(TMyFileStrings::CompareFileSizeDesc);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{sLarge, sMiddle, sSmall, sMissing}));
    // Index 3 is the file that does not exist and index 0 an existing file. The missing file
    // compares as earlier in ascending order and as later in descending order.
    EXPECT_EQ(TMyFileStrings::CompareFileWriteTimeAsc(sl, 3, 0), -1);
    EXPECT_EQ(TMyFileStrings::CompareFileCreateTimeDesc(sl, 3, 0), 1);
}

TEST(FileStringsShuffle, PermutesAndKeepsObjects) {
    TMyFileStrings sl;
    // Shuffling an empty or a one-entry list leaves it as it is.
    sl.Shuffle(0, -1);
    sl.Add(u"only");
    sl.Shuffle(0, -1);
    EXPECT_EQ(Entries(sl), (std::vector<std::u16string>{u"only"}));
    sl.Clear();
    std::vector<TMyObject*> aObjects;
    for (int i = 0; i < 50; ++i) {
        aObjects.push_back(new test::TCountedObject);
        // Each name's second character records the entry's original index, so after the shuffle
        // sl.Get(i)[1] - u'A' recovers it.
        sl.AddObject(u"e" + std::u16string(1, static_cast<char16_t>(u'A' + i)), aObjects.back());
    }
    // Indexes 0 to 9 must stay in place, and 10 to the end are permuted.
    sl.Shuffle(10, -1);
    std::set<std::u16string> aSeen;
    bool bMoved = false;
    for (int i = 0; i < 50; ++i) {
        const int iOriginal = sl.Get(i)[1] - u'A';
        // Each object must still sit with its string.
        EXPECT_EQ(sl.Objects(i), aObjects[static_cast<std::size_t>(iOriginal)]);
        EXPECT_TRUE(i >= 10 || iOriginal == i);
        bMoved = bMoved || iOriginal != i;
        aSeen.insert(sl.Get(i));
    }
    EXPECT_EQ(aSeen.size(), 50u);
    EXPECT_TRUE(bMoved); // 40! orders; the one that moves nothing is not a shuffle
    // The test's objects are owned here, so turning ObjectsFree on before Clear destroys them.
    sl.SetObjectsFree(true);
    sl.Clear();
}

TEST(FileStringsText, CmdLineAndUpperCase) {
    TMyFileStrings sl;
    // An empty list gives an empty command line.
    EXPECT_EQ(sl.CmdLine(), u"");
    sl.Add(u"a");
    sl.Add(u"");
    sl.Add(u"b c");
    // The empty entry is left out, and each other entry is quoted and separated by one space.
    EXPECT_EQ(sl.CmdLine(), u"\"a\" \"b c\"");
    EXPECT_EQ(sl.ShortCmdLine(), sl.CmdLine());
    // ß has no single-character capital and stays. The last letter lies outside the BMP as a
    // surrogate pair and must still map to its capital.
    sl.Add(u"straße é ｆ 𐐨");
    sl.UpperCase();
    EXPECT_EQ(sl.Get(3), u"STRAßE É Ｆ 𐐀");
    EXPECT_EQ(sl.Get(0), u"A");
}

} // namespace
} // namespace skivra
