#include "core/lists/myFileStrings.h"

#include "core/lists/myRandom.h"
#include "core/system/myFile.h"
#include "core/text/myLocaleCompare.h"
#include "core/text/myNaturalCompare.h"
#include "core/text/myNaturalSortKey.h"
#include "core/text/myPath.h"
#include "core/text/myString.h"

#include <algorithm>
#include <set>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <utility>

namespace skivra {

namespace {

// One query shared by every list in the process, set through SetEscapeKeyQuery; while it is empty,
// Esc never counts as pressed.
std::function<bool()>& EscapeKeyQuery() {
    static std::function<bool()> fnQuery;
    return fnQuery;
}

// Skips an extension that TextInList already finds in the list, so repeated AllowExtAdd calls do
// not grow it.
void AddExtension(TMyWStrings& slList, std::u16string_view sExt) {
    if (!TextInList(sExt, slList)) {
        slList.Add(sExt);
    }
}

// A copy first: the list may be the one added to.
template <class TRange> void AddExtensions(TMyWStrings& slList, const TRange& aExts) {
    for (const auto& sExt : aExts) {
        AddExtension(slList, sExt);
    }
}

// True when any entry compares equal by CompareLocaleText; an empty list gives false, which is why
// the allow test checks for emptiness separately.
bool ExtensionInList(std::u16string_view sExt, const std::vector<std::u16string>& aList) {
    return std::any_of(aList.begin(), aList.end(), [&](const std::u16string& sEntry) {
        return CompareLocaleText(sExt, sEntry) == 0;
    });
}

// Compares the cached copy with the live list entry by entry and exactly, so a change of letter
// case alone (".AVI" to ".avi") also counts as a change.
bool SameEntries(const std::vector<std::u16string>& aCopy, const TMyWStrings& slList) {
    if (aCopy.size() != static_cast<std::size_t>(slList.Count())) {
        return false;
    }
    for (std::size_t i = 0; i < aCopy.size(); ++i) {
        if (aCopy[i] != slList.Get(static_cast<int32_t>(i))) {
            return false;
        }
    }
    return true;
}

std::vector<std::u16string> CopyEntries(const TMyWStrings& slList) {
    std::vector<std::u16string> aCopy;
    aCopy.reserve(static_cast<std::size_t>(slList.Count()));
    for (int32_t i = 0; i < slList.Count(); ++i) {
        aCopy.push_back(slList.Get(i));
    }
    return aCopy;
}

// Gives the sign without subtracting: k1 - k2 on 64-bit values can overflow, and narrowing it to
// int32_t could lose the sign.
int32_t CompareKeys(int64_t k1, int64_t k2) {
    return k1 > k2 ? 1 : (k1 < k2 ? -1 : 0);
}

int64_t SizeKey(TMyWStrings& slList, int32_t i) {
    return static_cast<int64_t>(GetFileSizeOf(slList.Get(i)));
}
int64_t WriteTimeKey(TMyWStrings& slList, int32_t i) {
    return static_cast<int64_t>(GetFileWriteTime64(slList.Get(i)));
}
int64_t CreateTimeKey(TMyWStrings& slList, int32_t i) {
    return static_cast<int64_t>(GetFileCreateTime64(slList.Get(i)));
}

// The scan's queue of folder patterns, kept in the order the file comparison gives (equal
// patterns in the order they came) without repeats, so the next one taken is always the
// smallest pending.
class TMyPatternQueue {
public:
    // upper_bound places the pattern after every pattern the comparison calls equal, which keeps
    // equal patterns in arrival order.
    void Push(std::u16string sPattern) {
        auto it = std::upper_bound(FPatterns.begin(), FPatterns.end(), sPattern,
                                   [](const std::u16string& a, const std::u16string& b) {
                                       return CompareFilePath(a, b) < 0;
                                   });
        // Walks back over the run that CompareFilePath calls equal: two strings in that run may
        // still differ, so only an exact match is dropped as a repeat.
        for (auto back = it; back != FPatterns.begin();) {
            --back;
            if (CompareFilePath(*back, sPattern) != 0) {
                break;
            }
            if (*back == sPattern) {
                return;
            }
        }
        FPatterns.insert(it, std::move(sPattern));
    }
    bool Empty() const { return FPatterns.empty(); }
    // Takes the front, the smallest pending pattern; the caller must check Empty first.
    std::u16string Pop() {
        std::u16string sFirst = std::move(FPatterns.front());
        FPatterns.erase(FPatterns.begin());
        return sFirst;
    }

private:
    std::vector<std::u16string> FPatterns;
};

} // namespace

TMyFileStrings::TMyFileStrings(TMyStrings* AList)
    : TMyWStrings(AList), F_slOut(std::make_unique<TMyWStrings>()),
      F_slAllowExt(std::make_unique<TMyWStrings>()),
      F_slDisallowExt(std::make_unique<TMyWStrings>()), F_slPath(std::make_unique<TMyWStrings>()) {
    // The list itself matches paths without regard to case, while the path list below keeps case.
    SetCaseSensitive(false);
    // Two paths that differ in letter case name two files here.
    F_slPath->SetCaseSensitive(true);
    // Runs once per list, before any Shuffle calls RandomInt.
    Randomize();
}

TMyFileStrings::~TMyFileStrings() = default;

// --- filter

bool TMyFileStrings::ExtensionAllowed(std::u16string_view sExt) {
    // The cache is rebuilt from scratch whenever either extension list no longer matches its copy,
    // so edits made through AllowExt() or DisallowExt() are seen on the next call.
    if (!SameEntries(FFilterAllow, *F_slAllowExt) ||
        !SameEntries(FFilterDisallow, *F_slDisallowExt)) {
        FFilterAllow = CopyEntries(*F_slAllowExt);
        FFilterDisallow = CopyEntries(*F_slDisallowExt);
        FFilterAnswers.clear();
    }
    const std::u16string sKey(sExt);
    if (const auto it = FFilterAnswers.find(sKey); it != FFilterAnswers.end()) {
        return it->second;
    }
    // Example: with allowed {".avi", ".mkv"} and disallowed {".mkv"}, ".avi" gives true and ".mkv"
    // gives false; with an empty allowed list, every extension not disallowed gives true.
    const bool bAllowed = (FFilterAllow.empty() || ExtensionInList(sExt, FFilterAllow)) &&
                          !ExtensionInList(sExt, FFilterDisallow);
    // A scan meets a handful of extensions; a hostile list of paths must not grow this.
    if (FFilterAnswers.size() > 4096) {
        // The map is cleared before it would pass 4096 answers, so it never holds more than 4097.
        FFilterAnswers.clear();
    }
    FFilterAnswers.emplace(sKey, bAllowed);
    return bAllowed;
}

bool TMyFileStrings::IsAllowedFile(std::u16string_view sPath) {
    // IsAddOk reports the result of the latest check, whichever method made it.
    F_bIsAddOk = ExtensionAllowed(GetExtPart(sPath));
    return F_bIsAddOk;
}

int32_t TMyFileStrings::AddObject(std::u16string_view S, TMyObject* AObject) {
    // A refused entry's object is deleted here, so the list takes the object in either outcome and
    // the caller must not use it afterwards.
    if (!IsAllowedFile(S)) {
        delete AObject;
        return -1;
    }
    return TMyWStrings::AddObject(S, AObject);
}

void TMyFileStrings::InsertObject(int32_t Index, std::u16string_view S, TMyObject* AObject) {
    if (!IsAllowedFile(S)) {
        delete AObject;
        return;
    }
    TMyWStrings::InsertObject(Index, S, AObject);
}

void TMyFileStrings::InsertEntries(int32_t iIndex,
                                   std::vector<std::pair<std::u16string, TMyObject*>>& aEntries) {
    if (aEntries.empty()) {
        return;
    }
    // A sorted list takes each entry through the base InsertObject, one at a time, with iIndex
    // advancing after each; the pointers in aEntries are nulled as they are handed over.
    if (Sorted()) {
        for (auto& entry : aEntries) {
            TMyWStrings::InsertObject(iIndex++, entry.first, std::exchange(entry.second, nullptr));
        }
        return;
    }
    const TMyUpdateBracket update(*this);
    TMyStrings& slBacking = UStrings();
    // A negative index becomes 0 and one past the end becomes Count, which appends.
    iIndex = std::clamp(iIndex, 0, slBacking.Count());
    ReserveMore(static_cast<int64_t>(aEntries.size()));
    // The entries after the insertion point step aside (taken from the end, which moves
    // nothing), the new ones are appended, and the others come back after them.
    std::vector<std::pair<std::u16string, TMyObject*>> aTail;
    // Example: with 5 entries and iIndex 2, the tail takes entries 4, 3 and 2 in that order; two
    // new entries land at 2 and 3; the tail, replayed in reverse, returns 2, 3 and 4 at positions
    // 4, 5 and 6.
    aTail.reserve(static_cast<std::size_t>(slBacking.Count() - iIndex));
    while (slBacking.Count() > iIndex) {
        const int32_t iLast = slBacking.Count() - 1;
        aTail.emplace_back(slBacking.Get(iLast), slBacking.GetObject(iLast));
        slBacking.Delete(iLast);
    }
    for (auto& entry : aEntries) {
        slBacking.InsertObject(slBacking.Count(), std::move(entry.first),
                               std::exchange(entry.second, nullptr));
    }
    for (auto it = aTail.rbegin(); it != aTail.rend(); ++it) {
        slBacking.InsertObject(slBacking.Count(), std::move(it->first), it->second);
    }
    // The bracket holds change notices back while the backing list is reshuffled; DoChange then
    // reports the whole insert.
    DoChange();
}

void TMyFileStrings::Assign(const TMyWStrings& AList) {
    TMyWStrings::Assign(AList);
    AssignExt(AList);
}

void TMyFileStrings::AssignExt(const TMyWStrings& AList) {
    // Only another file list carries a filter; a plain list leaves this filter as it is.
    if (const auto* pFiles = dynamic_cast<const TMyFileStrings*>(&AList)) {
        if (pFiles == this) {
            return;
        }
        F_slAllowExt->Assign(*pFiles->F_slAllowExt);
        F_slDisallowExt->Assign(*pFiles->F_slDisallowExt);
    }
}

void TMyFileStrings::SetAllowExt(const TMyWStrings& AExts) {
    // Assigning the list to itself is skipped.
    if (&AExts != F_slAllowExt.get()) {
        F_slAllowExt->Assign(AExts);
    }
}

void TMyFileStrings::SetDisallowExt(const TMyWStrings& AExts) {
    if (&AExts != F_slDisallowExt.get()) {
        F_slDisallowExt->Assign(AExts);
    }
}

void TMyFileStrings::AllowExtAdd(std::u16string_view sExt) {
    AddExtension(*F_slAllowExt, sExt);
}

void TMyFileStrings::AllowExtAdd(std::initializer_list<std::u16string_view> aExts) {
    AddExtensions(*F_slAllowExt, aExts);
}

void TMyFileStrings::AllowExtAdd(const TMyWStrings& AExts) {
    // Copied first because AExts may be F_slAllowExt itself, which grows as entries are added.
    AddExtensions(*F_slAllowExt, CopyEntries(AExts));
}

void TMyFileStrings::DisallowExtAdd(std::u16string_view sExt) {
    AddExtension(*F_slDisallowExt, sExt);
}

void TMyFileStrings::DisallowExtAdd(std::initializer_list<std::u16string_view> aExts) {
    AddExtensions(*F_slDisallowExt, aExts);
}

void TMyFileStrings::DisallowExtAdd(const TMyWStrings& AExts) {
    AddExtensions(*F_slDisallowExt, CopyEntries(AExts));
}

// --- scan

TMyObject* TMyFileStrings::CreateListObject(std::u16string_view sFileName,
                                            const TMyFindData& AFindData) {
    // Without a handler, found files enter with no object.
    return OnGetListObject ? OnGetListObject(sFileName, AFindData) : nullptr;
}

bool TMyFileStrings::ContinueQuietly() const {
    // With no cancel query the scan always goes on.
    return !OnIsCancel || !OnIsCancel();
}

bool TMyFileStrings::ContinueScan() {
    // Runs once per entry and once per pattern, so a long scan keeps stepping even in folders that
    // yield nothing.
    Progress.Step();
    return ContinueQuietly();
}

// sPath must not be empty, since back() is read; ScanPaths skips empty paths before calling here.
void TMyFileStrings::ScanOnePath(std::u16string_view sPath, int32_t iStartCount,
                                 int32_t& iSortedMark, bool& bGoOn) {
    TMyPatternQueue queue;
    // A path ending in "/" becomes the pattern of everything in that folder; any other path is
    // used as given.
    queue.Push(sPath.back() == u'/' ? std::u16string(sPath) + u"*" : std::u16string(sPath));
    // Real folders already read for this path: a link back to an ancestor ends here.
    std::set<std::pair<uint64_t, uint64_t>> visited;
    while (!queue.Empty() && bGoOn) {
        const std::u16string sPattern = queue.Pop();
        TMyFindFile find(sPattern);
        // A device and inode of both 0 means the folder is unknown, and such a pattern is never
        // treated as seen.
        const bool bSeen = find.FolderDevice() != 0 || find.FolderInode() != 0
                               ? !visited.emplace(find.FolderDevice(), find.FolderInode()).second
                               : false;
        TMyFindData data;
        // A folder already read, or one with no first entry, still counts as a cancel step and the
        // queue moves on.
        if (bSeen || !find.Next(data)) {
            bGoOn = ContinueScan();
            continue;
        }
        const std::u16string sFolder = GetFolderPathPart(sPattern);
        int32_t iLastAdded = -1;
        do {
            // An entry with any bit of DelAttr is left out; for a folder this also means it is
            // never descended.
            if ((data.iAttributes & F_iDelAttr) == 0) {
                if ((data.iAttributes & kFolderAttribute) != 0) {
                    // A sub-folder is queued rather than read now; the queue's order decides when
                    // it is read.
                    queue.Push(sFolder + data.sFileName + u"/*");
                } else {
                    const std::u16string sFull = sFolder + data.sFileName;
                    TMyObject* AObject = CreateListObject(sFull, data);
                    const int32_t iIndex = AddObject(sFull, AObject);
                    if (iIndex >= 0) {
                        iLastAdded = iIndex;
                        if (OnDispCount) {
                            // The count is relative to this scan. Example: with 10 entries before
                            // the scan, the first file added at index 10 reports 1.
                            OnDispCount(iIndex - iStartCount + 1, sFull);
                        }
                    }
                }
            }
            bGoOn = ContinueScan();
        } while (bGoOn && find.Next(data));
        F_iSkippedNames += find.SkippedNames();
        if (iLastAdded >= 0) {
            // Sorts the files this pattern added, from the mark to the last index added, and moves
            // the mark past them so that earlier folders keep their place.
            FileSort(iSortedMark, iLastAdded);
            iSortedMark = iLastAdded + 1;
        }
        bGoOn = ContinueScan();
    }
}

bool TMyFileStrings::ScanPaths() {
    if (!F_bAppend) {
        // Without append, earlier entries go; with it, the scan adds after them and never re-sorts
        // them.
        Clear();
    }
    const int32_t iStartCount = Count();
    int32_t iSortedMark = iStartCount;
    // Sorts the stored path list in place, so PathList afterwards shows the scan's order.
    F_slPath->FileSort();
    bool bGoOn = true;
    bool bAnyPath = false;
    for (int32_t i = 0; i < F_slPath->Count() && bGoOn; ++i) {
        const std::u16string sPath = F_slPath->Get(i);
        if (sPath.empty()) {
            continue;
        }
        bAnyPath = true;
        ScanOnePath(sPath, iStartCount, iSortedMark, bGoOn);
    }
    // A path list with only empty paths gives false, as does a cancelled scan.
    return bAnyPath && bGoOn;
}

bool TMyFileStrings::ScanPathsCancelable() {
    // Both handlers are put back after the scan, whether it returns or throws, so the temporary
    // Esc query ends with this call.
    const TMyFileListDispCount fnDispCount = OnDispCount;
    const TMyFileListCancel fnIsCancel = OnIsCancel;
    if (!OnIsCancel && F_bEscCancel) {
        OnIsCancel = [this] {
            return IsEscapePressed();
        };
    }
    bool bResult = false;
    try {
        bResult = ScanPaths();
    } catch (...) {
        OnDispCount = fnDispCount;
        OnIsCancel = fnIsCancel;
        throw;
    }
    OnDispCount = fnDispCount;
    OnIsCancel = fnIsCancel;
    return bResult;
}

bool TMyFileStrings::IsEscapePressed() const {
    const std::function<bool()>& fnQuery = EscapeKeyQuery();
    return fnQuery ? fnQuery() : false;
}

void TMyFileStrings::SetEscapeKeyQuery(std::function<bool()> fnQuery) {
    EscapeKeyQuery() = std::move(fnQuery);
}

bool TMyFileStrings::GetList(const TMyWStrings& APath) {
    // Assigning the path list to itself is skipped.
    if (&APath != F_slPath.get()) {
        F_slPath->Assign(APath);
    }
    return ScanPaths();
}

bool TMyFileStrings::GetList(std::u16string_view sPath) {
    F_slPath->Clear();
    // An empty sPath gives a path list whose only entry is skipped, so the result is false.
    F_slPath->Add(sPath);
    return ScanPaths();
}

bool TMyFileStrings::AppendList(const TMyWStrings& slPath) {
    // Append is forced on for this one scan, and the caller's setting is restored afterwards.
    const bool bAppend = std::exchange(F_bAppend, true);
    const bool bResult = GetList(slPath);
    F_bAppend = bAppend;
    return bResult;
}

bool TMyFileStrings::AppendList(std::u16string_view sPath) {
    const bool bAppend = std::exchange(F_bAppend, true);
    const bool bResult = GetList(sPath);
    F_bAppend = bAppend;
    return bResult;
}

void TMyFileStrings::SetPathList(const TMyWStrings& slList) {
    if (&slList != F_slPath.get()) {
        F_slPath->Assign(slList);
    }
}

// --- sorts

void TMyFileStrings::SortByText(
    bool bAscending, int32_t iStart, int32_t iEnd,
    const std::function<std::u16string(TMyWStrings&, int32_t)>& fnText) {
    iEnd = LastIndex(iEnd);
    if (bAscending) {
        // Ascending goes through the natural path sort; with no fnText, the entry itself is
        // compared.
        MergeSortNatural(iStart, iEnd, TMyNaturalOrder::Path, fnText);
        return;
    }
    // Descending compares the two the other way round; the sort stays stable.
    MergeSort(iStart, iEnd, [&](TMyWStrings& slList, int32_t i1, int32_t i2) {
        const std::u16string s1 = fnText ? fnText(slList, i1) : slList.Get(i1);
        const std::u16string s2 = fnText ? fnText(slList, i2) : slList.Get(i2);
        return static_cast<int32_t>(CompareNaturalPath(s2, s1));
    });
}

void TMyFileStrings::SortByKey(bool bAscending, int32_t iStart, int32_t iEnd,
                               const std::function<int64_t(int32_t iIndex)>& fnKey) {
    // iEnd = -1 becomes the last index, and a range beyond the list is cut to it. Example: with 5
    // entries, the range 0 to -1 becomes 0 to 4 and five keys are read; with 0 or 1 entry nothing
    // is done.
    iEnd = std::min(LastIndex(iEnd), Count() - 1);
    iStart = std::max(iStart, 0);
    if (iStart >= iEnd) {
        return;
    }
    // Keys are read before the sort and looked up by position minus iStart, so each file is
    // queried once.
    std::vector<int64_t> aKeys(static_cast<std::size_t>(iEnd - iStart + 1));
    for (int32_t i = iStart; i <= iEnd; ++i) {
        aKeys[static_cast<std::size_t>(i - iStart)] = fnKey(i);
    }
    MergeSort(iStart, iEnd, [&](TMyWStrings&, int32_t i1, int32_t i2) {
        const int64_t k1 = aKeys[static_cast<std::size_t>(i1 - iStart)];
        const int64_t k2 = aKeys[static_cast<std::size_t>(i2 - iStart)];
        // Descending swaps the two keys instead of negating, so equal keys still compare as 0 and
        // keep their order.
        return bAscending ? CompareKeys(k1, k2) : CompareKeys(k2, k1);
    });
}

void TMyFileStrings::SortFileName(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByText(bAscending, iStart, iEnd, {});
}

void TMyFileStrings::SortMediaName(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByText(bAscending, iStart, iEnd,
               [](TMyWStrings& slList, int32_t i) { return GetFileNamePart(slList.Get(i)); });
}

void TMyFileStrings::SortMediaPath(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByText(bAscending, iStart, iEnd,
               [](TMyWStrings& slList, int32_t i) { return GetFolderPathPart(slList.Get(i)); });
}

void TMyFileStrings::SortMediaExt(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByText(bAscending, iStart, iEnd,
               [](TMyWStrings& slList, int32_t i) { return GetExtPart(slList.Get(i)); });
}

void TMyFileStrings::SortFileSize(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) { return SizeKey(*this, i); });
}

void TMyFileStrings::SortFileWriteTime(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) { return WriteTimeKey(*this, i); });
}

void TMyFileStrings::SortFileCreateTime(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) { return CreateTimeKey(*this, i); });
}

// Reads both sizes from the file system at every call; the Desc forms swap the indexes.
int32_t TMyFileStrings::CompareFileSizeAsc(TMyWStrings& slList, int32_t i1, int32_t i2) {
    return CompareKeys(SizeKey(slList, i1), SizeKey(slList, i2));
}
int32_t TMyFileStrings::CompareFileSizeDesc(TMyWStrings& slList, int32_t i1, int32_t i2) {
    return CompareFileSizeAsc(slList, i2, i1);
}
int32_t TMyFileStrings::CompareFileWriteTimeAsc(TMyWStrings& slList, int32_t i1, int32_t i2) {
    return CompareKeys(WriteTimeKey(slList, i1), WriteTimeKey(slList, i2));
}
int32_t TMyFileStrings::CompareFileWriteTimeDesc(TMyWStrings& slList, int32_t i1, int32_t i2) {
    return CompareFileWriteTimeAsc(slList, i2, i1);
}
int32_t TMyFileStrings::CompareFileCreateTimeAsc(TMyWStrings& slList, int32_t i1, int32_t i2) {
    return CompareKeys(CreateTimeKey(slList, i1), CreateTimeKey(slList, i2));
}
int32_t TMyFileStrings::CompareFileCreateTimeDesc(TMyWStrings& slList, int32_t i1, int32_t i2) {
    return CompareFileCreateTimeAsc(slList, i2, i1);
}

void TMyFileStrings::Shuffle(int32_t iStart, int32_t iEnd) {
    iEnd = LastIndex(iEnd);
    // A range that starts below 0, ends past the list, or is empty is left as it is.
    if (iStart < 0 || iEnd >= Count() || iEnd < iStart) {
        return;
    }
    const int32_t n = iEnd - iStart + 1;
    std::vector<int32_t> aIndexes(static_cast<std::size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        aIndexes[static_cast<std::size_t>(k)] = iStart + k;
    }
    // Every position swaps with one drawn from the whole range, as the player always has.
    for (int32_t k = 0; k < n; ++k) {
        // r is drawn from 0 to n - 1 over the whole range.
        const int32_t r = RandomInt(n);
        if (r != k) {
            std::swap(aIndexes[static_cast<std::size_t>(k)], aIndexes[static_cast<std::size_t>(r)]);
        }
    }
    std::vector<std::pair<std::u16string, TMyObject*>> aEntries;
    aEntries.reserve(static_cast<std::size_t>(n));
    // Entries and objects are collected in the permuted order before any is written, since writing
    // in place would overwrite entries not yet read.
    for (const int32_t i : aIndexes) {
        aEntries.emplace_back(Get(i), GetObject(i));
    }
    for (int32_t k = 0; k < n; ++k) {
        auto& entry = aEntries[static_cast<std::size_t>(k)];
        Put(iStart + k, entry.first);
        PutObject(iStart + k, entry.second);
    }
}

// --- command-line forms

namespace {

// Empty entries are skipped without leaving an extra blank. Example: "a b", "" and "c" give "a b"
// and "c", each in double quotes, separated by one space.
template <class TText> std::u16string QuotedEntries(int32_t iCount, TText&& fnText) {
    std::u16string sResult;
    for (int32_t i = 0; i < iCount; ++i) {
        const std::u16string sEntry = fnText(i);
        if (sEntry.empty()) {
            continue;
        }
        if (!sResult.empty()) {
            sResult += u' ';
        }
        sResult += u'"';
        sResult += sEntry;
        sResult += u'"';
    }
    return sResult;
}

} // namespace

std::u16string TMyFileStrings::CmdLine() const {
    return QuotedEntries(Count(), [this](int32_t i) { return Get(i); });
}

std::u16string TMyFileStrings::ShortFileName(int32_t iIndex) const {
    // The entry at iIndex in the form GetShortFormPath returns for it.
    return GetShortFormPath(Get(iIndex));
}

std::u16string TMyFileStrings::ShortCmdLine() const {
    return QuotedEntries(Count(), [this](int32_t i) { return ShortFileName(i); });
}

void TMyFileStrings::UpperCase() {
    for (int32_t i = 0; i < Count(); ++i) {
        const std::u16string& sEntry = Get(i);
        std::u16string sUpper;
        sUpper.reserve(sEntry.size());
        for (std::size_t k = 0; k < sEntry.size();) {
            UChar32 c = 0;
            // Reads one code point, taking a surrogate pair together, and advances k past it.
            U16_NEXT(sEntry.data(), k, sEntry.size(), c);
            // Maps one code point to one code point, so the entry keeps its number of code points.
            c = u_toupper(c);
            // A result above 0xFFFF is written back as a surrogate pair.
            if (c > 0xFFFF) {
                sUpper += static_cast<char16_t>(U16_LEAD(c));
                sUpper += static_cast<char16_t>(U16_TRAIL(c));
            } else {
                sUpper += static_cast<char16_t>(c);
            }
        }
        Put(i, sUpper);
    }
}

} // namespace skivra
