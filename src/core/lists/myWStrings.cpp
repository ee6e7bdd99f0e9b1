/*
 * Implements the range-tolerant wrapper over a TMyStrings backing list. Reads outside the list
 * give an empty string or null, and writes there are dropped. Add, Insert and Append reach
 * InsertObject, which applies sorted-mode placement and the duplicate policy and turns
 * backing-list exceptions into OnError messages. On top of this come line and delimited text
 * forms, name=value lookup, linear searches that follow the case flag, and deletion of entry
 * objects when ObjectsFree is set. DoChange raises the wrapper's own OnChange, apart from the
 * backing list's notifications and update count.
 */
#include "core/lists/myWStrings.h"

#include "core/system/myTextFile.h"
#include "core/text/myString.h"
#include "core/text/myUiText.h"
#include "core/text/myUnicode.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace skivra {

namespace {

// Out-of-range reads return this by reference, so it must outlive every caller; a namespace-scope
// object does.
const std::u16string kEmpty;

} // namespace

TMyWStrings::TMyWStrings() : TMyWStrings(nullptr) {}

// A borrowed list passes on its case flag; a list that reports none (nullopt) gives false.
TMyWStrings::TMyWStrings(TMyStrings* AList) {
    if (AList != nullptr) {
        FList = AList;
        FbListFree = false;
        FbCaseSensitive = AList->CaseSensitive().value_or(false);
    } else {
        FList = new TMyStringList;
        FbListFree = true;
    }
}

// Only an owned list is cleared, destroying objects when ObjectsFree is set, and then deleted; a
// borrowed one is left untouched. The qualified call names this class's Clear, which is also what
// a virtual call would reach in a destructor.
TMyWStrings::~TMyWStrings() {
    if (FbListFree) {
        TMyWStrings::Clear();
        delete FList;
    }
}

// --- access

const std::u16string& TMyWStrings::Get(int32_t iIndex) const {
    if (iIndex < 0 || iIndex >= Count()) {
        return kEmpty;
    }
    return FList->Get(iIndex);
}

// Out-of-range indexes are dropped silently, matching Get's empty-string reads.
void TMyWStrings::Put(int32_t iIndex, std::u16string_view sStr) {
    if (iIndex >= 0 && iIndex < Count()) {
        FList->Put(iIndex, std::u16string(sStr));
    }
}

TMyObject* TMyWStrings::GetObject(int32_t Index) const {
    if (Index < 0 || Index >= Count()) {
        return nullptr;
    }
    return FList->GetObject(Index);
}

void TMyWStrings::PutObject(int32_t Index, TMyObject* AObject) {
    if (Index >= 0 && Index < Count()) {
        FList->PutObject(Index, AObject);
    }
}

// Any exception from the backing list's Count reads as an empty list, so every range check built
// on Count stays quiet.
int32_t TMyWStrings::Count() const {
    try {
        return FList->Count();
    } catch (...) {
        return 0;
    }
}

int32_t TMyWStrings::GetCapacity() const {
    return FList->Capacity();
}

void TMyWStrings::SetCapacity(int32_t iCapacity) {
    FList->SetCapacity(iCapacity);
}

// Example: 10 entries and iExtra 5 reserve 115. A negative iExtra counts as 0, and a total above
// int32_t max skips the reservation.
void TMyWStrings::ReserveMore(int64_t iExtra) {
    const int64_t iWanted = static_cast<int64_t>(Count()) + std::max<int64_t>(iExtra, 0) + 100;
    if (iWanted > std::numeric_limits<int32_t>::max()) {
        return;
    }
    try {
        SetCapacity(static_cast<int32_t>(iWanted));
    } catch (const std::exception&) {
        // The reservation only saves reallocations; the adds report real shortage.
    }
}

void TMyWStrings::DoChange() {
    if (OnChange) {
        OnChange(*this);
    }
}

// Sorted lookups and Find use the same flag, but Find compares through CompareTextAscii rather
// than this.
bool TMyWStrings::SameEntry(std::u16string_view s1, std::u16string_view s2) const {
    return FbCaseSensitive ? s1 == s2 : SameTextAscii(s1, s2);
}

// --- text forms

std::u16string TMyWStrings::GetText() const {
    // Lengths are summed first so that the result is allocated once. With CR LF, the entries "ab"
    // and "c" give seven characters: each entry followed by its own line end.
    const int32_t iCount = Count();
    const std::u16string_view sLineEnd = LineEndText(FnlNewLine);
    size_t iLength = 0;
    for (int32_t i = 0; i < iCount; ++i) {
        iLength += Get(i).size() + sLineEnd.size();
    }
    std::u16string sResult;
    sResult.reserve(iLength);
    for (int32_t i = 0; i < iCount; ++i) {
        sResult += Get(i);
        sResult += sLineEnd;
    }
    return sResult;
}

void TMyWStrings::SetText(std::u16string_view sText) {
    Clear();
    AddText(sText);
}

std::u16string TMyWStrings::GetTextEx() const {
    const int32_t iCount = Count();
    size_t iLength = 0;
    for (int32_t i = 0; i < iCount; ++i) {
        iLength += Get(i).size() + (i > 0 ? FsDelimiter.size() : 0);
    }
    std::u16string sResult;
    sResult.reserve(iLength);
    for (int32_t i = 0; i < iCount; ++i) {
        if (i > 0) {
            sResult += FsDelimiter;
        }
        sResult += Get(i);
        Progress.Step();
    }
    return sResult;
}

// The bracket holds back the backing list's notifications until return; the wrapper's OnChange
// still fires for each Add. The clear happens before the empty check, so an empty text leaves an
// empty list when EAbort propagates, and the bracket still closes during unwinding.
void TMyWStrings::SetTextEx(std::u16string_view sText) {
    const TMyUpdateBracket update(*this);
    Clear();
    if (sText.empty()) {
        throw EAbort();
    }
    if (FsDelimiter.empty()) {
        // Nothing can cut the text: it is one entry.
        Add(sText);
        return;
    }
    // Trace of "a,,b": the first find gives 1 and adds "a", leaving ",b"; the next gives 0 and
    // adds "", leaving "b"; no delimiter remains, so "b" is added. With "a," the rest becomes
    // empty after "a", so no empty entry follows.
    std::u16string_view sRest = sText;
    for (;;) {
        const size_t iFound = sRest.find(FsDelimiter);
        if (iFound == std::u16string_view::npos) {
            Add(sRest);
            Progress.Step();
            break;
        }
        Add(sRest.substr(0, iFound));
        Progress.Step();
        sRest.remove_prefix(iFound + FsDelimiter.size());
        if (sRest.empty()) {
            break;
        }
    }
}

std::u16string TMyWStrings::DelimitedText() const {
    const int32_t iCount = Count();
    // Without this, a list holding one empty entry would give the same empty text as a list with
    // no entries.
    if (iCount == 1 && Get(0).empty()) {
        return FsQuoteChar + FsQuoteChar;
    }
    std::u16string sResult;
    for (int32_t i = 0; i < iCount; ++i) {
        const std::u16string& sEntry = Get(i);
        bool bQuote = false;
        for (const char16_t c : sEntry) {
            // Anything at or below the space character, which covers blanks and control
            // characters, forces quoting.
            if (c <= u' ') {
                bQuote = true;
                break;
            }
        }
        const bool bHasDelimiter =
            !FsDelimiter.empty() && sEntry.find(FsDelimiter) != std::u16string::npos;
        const bool bHasQuote =
            !FsQuoteChar.empty() && sEntry.find(FsQuoteChar) != std::u16string::npos;
        if (i > 0) {
            sResult += FsDelimiter;
        }
        if (bQuote || bHasDelimiter || bHasQuote) {
            sResult += FsQuoteChar;
            // A quote inside the entry is doubled, so a"b is written as "a""b" between the outer
            // quotes.
            sResult +=
                bHasQuote ? ReplaceAll(sEntry, FsQuoteChar, FsQuoteChar + FsQuoteChar) : sEntry;
            sResult += FsQuoteChar;
        } else {
            sResult += sEntry;
        }
    }
    return sResult;
}

std::u16string TMyWStrings::CommaText() {
    // Temporarily swaps in a comma and a double quote so that DelimitedText uses them, then
    // restores the list's own settings. This is why the method is not const.
    const std::u16string sQuote = std::exchange(FsQuoteChar, std::u16string(1, u'"'));
    const std::u16string sDelimiter = std::exchange(FsDelimiter, std::u16string(1, u','));
    std::u16string sResult = DelimitedText();
    FsQuoteChar = sQuote;
    FsDelimiter = sDelimiter;
    return sResult;
}

void TMyWStrings::AddText(std::u16string_view sText) {
    const TMyUpdateBracket update(*this);
    // Text after the first NUL is dropped entirely.
    const size_t iNul = sText.find(u'\0');
    if (iNul != std::u16string_view::npos) {
        sText = sText.substr(0, iNul);
    }
    bool bSawCR = false;
    bool bSawLF = false;
    size_t i = 0;
    // Each pass takes one line and consumes at most one CR and then one LF, so CR LF counts as a
    // single line end. "a\r\n" gives just "a", "\n\n" gives two empty entries, and "\n\r" gives
    // two, since the LF comes first.
    while (i < sText.size()) {
        size_t iEnd = i;
        while (iEnd < sText.size() && sText[iEnd] != u'\r' && sText[iEnd] != u'\n') {
            ++iEnd;
        }
        const std::u16string_view sLine = sText.substr(i, iEnd - i);
        i = iEnd;
        if (i < sText.size() && sText[i] == u'\r') {
            bSawCR = true;
            ++i;
        }
        if (i < sText.size() && sText[i] == u'\n') {
            bSawLF = true;
            ++i;
        }
        const int32_t iIndex = Add(sLine);
        if (!sLine.empty() && OnAdd) {
            OnAdd(*this, iIndex, static_cast<int64_t>(sLine.size()) + 1);
        }
    }
    // Only CR gives nlCR and only LF gives nlLF; a mix of both, or text with no line end at all,
    // resets NewLine to nlCRLF.
    if (bSawCR && !bSawLF) {
        FnlNewLine = nlCR;
    } else if (bSawLF && !bSawCR) {
        FnlNewLine = nlLF;
    } else {
        FnlNewLine = nlCRLF;
    }
}

// --- adding and removing

int32_t TMyWStrings::Add(std::u16string_view sStr) {
    return AddObject(sStr, nullptr);
}

int32_t TMyWStrings::AddObject(std::u16string_view S, TMyObject* AObject) {
    InsertObject(Count(), S, AObject);
    return Count() - 1;
}

void TMyWStrings::Append(std::u16string_view sStr) {
    InsertObject(Count(), sStr, nullptr);
}

void TMyWStrings::Insert(int32_t iIndex, std::u16string_view sStr) {
    InsertObject(iIndex, sStr, nullptr);
}

void TMyWStrings::ReportError(std::u16string_view sMessage) {
    if (OnError) {
        OnError(*this, sMessage);
    } else {
        // Without a handler, the message goes to stderr as UTF-8.
        std::fprintf(stderr, "%s\n", Utf16ToUtf8(sMessage).c_str());
    }
}

// Unsorted lists, and sorted ones with dupAccept, take the caller's index clamped into the list:
// 99 on a three-entry list appends, and -5 inserts at the front. Otherwise Index is ignored and
// Find supplies the position. A duplicate is dropped silently under dupIgnore and reported under
// dupError.
void TMyWStrings::InsertObject(int32_t Index, std::u16string_view S, TMyObject* AObject) {
    int32_t iPosition = 0;
    if (!FbSorted || FDuplicates == dupAccept) {
        iPosition = std::clamp(Index, 0, Count());
    } else if (Find(S, iPosition)) {
        if (FDuplicates == dupError) {
            ReportError(UiText(u"文字列リストは重複を許しません"));
        }
        return;
    }
    // bad_alloc and the backing list's length_error share one message, and any other exception
    // gets a second one. DoChange runs only when the insertion succeeded.
    try {
        FList->InsertObject(iPosition, std::u16string(S), AObject);
    } catch (const std::bad_alloc&) {
        ReportError(UiText(u"データが大きすぎて操作が完了できませんでした"));
        return;
    } catch (const std::length_error&) {
        ReportError(UiText(u"データが大きすぎて操作が完了できませんでした"));
        return;
    } catch (const std::exception&) {
        ReportError(UiText(u"操作が完了できませんでした"));
        return;
    }
    DoChange();
}

int32_t TMyWStrings::AddName(std::u16string_view sName, std::u16string_view sValue) {
    std::u16string sEntry(sName);
    sEntry += u'=';
    sEntry += sValue;
    return Add(sEntry);
}

// Writes straight to the backing list: no sorting, no duplicate check and no wrapper OnChange, and
// the source's objects are carried over.
void TMyWStrings::AddStrings(const TMyStrings& AList) {
    ReserveMore(AList.Count());
    FList->AddStrings(AList);
}

void TMyWStrings::AddStrings(const TMyWStrings& AList) {
    const TMyUpdateBracket update(*this);
    const int32_t iCount = AList.Count();
    ReserveMore(iCount);
    for (int32_t i = 0; i < iCount; ++i) {
        // A copy: adding a list to itself may move the strings in memory.
        const std::u16string sStr = AList.Get(i);
        Add(sStr);
    }
}

void TMyWStrings::AddStrings(int32_t iCount) {
    const TMyUpdateBracket update(*this);
    ReserveMore(iCount);
    for (int32_t i = 0; i < iCount; ++i) {
        Add(u"");
    }
}

// Inserting back to front at a fixed index keeps the source order. For [x,y] with [a,b] at 1: b
// gives [x,b,y], then a gives [x,a,b,y]. Objects are not copied.
void TMyWStrings::InsertStrings(int32_t iIndex, const TMyStrings& slList) {
    iIndex = std::clamp(iIndex, 0, Count());
    for (int32_t i = slList.Count() - 1; i >= 0; --i) {
        FList->InsertObject(iIndex, slList.Get(i), nullptr);
    }
}

// The same back-to-front order, but through Insert, so overrides, sorted placement and duplicate
// rules apply.
void TMyWStrings::InsertStrings(int32_t iIndex, const TMyWStrings& slList) {
    const TMyUpdateBracket update(*this);
    iIndex = std::clamp(iIndex, 0, Count());
    for (int32_t i = slList.Count() - 1; i >= 0; --i) {
        const std::u16string sStr = slList.Get(i);
        Insert(iIndex, sStr);
    }
}

// The object is removed from the entry before it is destroyed, so the entry never points at a
// deleted object.
void TMyWStrings::Delete(int32_t iIndex) {
    if (iIndex < 0 || iIndex >= Count()) {
        return;
    }
    if (FbObjectsFree) {
        if (TMyObject* AObject = FList->GetObject(iIndex)) {
            FList->PutObject(iIndex, nullptr);
            delete AObject;
        }
    }
    FList->Delete(iIndex);
    DoChange();
}

// Raises no wrapper OnChange; any notification comes from the backing list's Clear.
void TMyWStrings::Clear() {
    if (FbObjectsFree) {
        for (int32_t i = Count() - 1; i >= 0; --i) {
            if (TMyObject* AObject = FList->GetObject(i)) {
                FList->PutObject(i, nullptr);
                delete AObject;
            }
        }
    }
    FList->Clear();
}

// Compared with FList rather than this: assigning the backing list to itself would first clear it
// and then copy nothing.
void TMyWStrings::Assign(const TMyStrings& AList) {
    if (&AList == FList) {
        return;
    }
    if (Count() > 0) {
        Clear();
    }
    FList->Assign(AList);
}

// Goes through AddStrings and thus Add, so only strings are copied, not objects, and sorted mode
// and the duplicate policy apply.
void TMyWStrings::Assign(const TMyWStrings& AList) {
    if (&AList == this) {
        return;
    }
    if (Count() > 0) {
        Clear();
    }
    AddStrings(AList);
}

// --- the backing list

void TMyWStrings::Attach(TMyStrings* AList) {
    if (AList != nullptr) {
        if (AList == FList) {
            return;
        }
        if (FbListFree) {
            Clear();
            delete FList;
        }
        FList = AList;
        FbListFree = false;
    } else if (FbListFree) {
        Clear();
    } else {
        FList = new TMyStringList;
        FbListFree = true;
    }
}

void TMyWStrings::Detach() {
    // A borrowed list stays attached and is emptied: the caller that lent it asked for an
    // empty list, and handing it back half-filled would be worse.
    Clear();
}

void TMyWStrings::BeginUpdate() {
    FList->BeginUpdate();
}

void TMyWStrings::EndUpdate() {
    FList->EndUpdate();
}

// --- search

namespace {

// The index of the first entry from iIndex on (a negative start counts as 0) that matches,
// or -1.
template <class TMatch>
int32_t FirstMatch(const TMyWStrings& slList, int32_t iIndex, TMatch match) {
    const int32_t iCount = slList.Count();
    for (int32_t i = std::max(iIndex, 0); i < iCount; ++i) {
        if (match(i)) {
            return i;
        }
    }
    return -1;
}

} // namespace

int32_t TMyWStrings::IndexOf(std::u16string_view sStr, int32_t iIndex) const {
    // Uses the list's case flag, while IndexOfName always ignores ASCII case.
    return FirstMatch(*this, iIndex, [&](int32_t i) { return SameEntry(Get(i), sStr); });
}

int32_t TMyWStrings::InStringOf(std::u16string_view sStr) const {
    return InStringOf(sStr, 0);
}

int32_t TMyWStrings::InStringOf(std::u16string_view sStr, int32_t iIndex) const {
    if (FbCaseSensitive) {
        return FirstMatch(*this, iIndex,
                          [&](int32_t i) { return Get(i).find(sStr) != std::u16string::npos; });
    }
    // Without the case flag, both sides are upper-cased in ASCII; each entry is converted again at
    // every test.
    const std::u16string sFolded = UpperCaseAscii(sStr);
    return FirstMatch(*this, iIndex, [&](int32_t i) {
        return UpperCaseAscii(Get(i)).find(sFolded) != std::u16string::npos;
    });
}

int32_t TMyWStrings::InHeadStringOf(std::u16string_view sStr) const {
    return InHeadStringOf(sStr, 0);
}

int32_t TMyWStrings::InHeadStringOf(std::u16string_view sStr, int32_t iIndex) const {
    return FirstMatch(*this, iIndex, [&](int32_t i) {
        const std::u16string_view sEntry = Get(i);
        // The length check comes first, so substr never reaches past a shorter entry.
        return sEntry.size() >= sStr.size() && SameEntry(sEntry.substr(0, sStr.size()), sStr);
    });
}

int32_t TMyWStrings::IndexOfName(std::u16string_view sName, int32_t iIndex) const {
    return FirstMatch(*this, iIndex, [&](int32_t i) { return SameTextAscii(Names(i), sName); });
}

// A linear scan that relies on the list being in ascending order and stops at the first greater
// entry. For [a,c], "b" gives false and 1, "c" gives true and 1, and "d" gives false and 2.
bool TMyWStrings::Find(std::u16string_view sStr, int32_t& iIndex) const {
    const int32_t iCount = Count();
    for (int32_t i = 0; i < iCount; ++i) {
        const int32_t iCompare = CompareTextAscii(Get(i), sStr, FbCaseSensitive);
        if (iCompare == 0) {
            iIndex = i;
            return true;
        }
        if (iCompare > 0) {
            iIndex = i;
            return false;
        }
    }
    iIndex = iCount;
    return false;
}

// The comparison uses this list's case flag; AList's own flag plays no part.
bool TMyWStrings::Equals(const TMyWStrings& AList) const {
    const int32_t iCount = Count();
    if (iCount != AList.Count()) {
        return false;
    }
    for (int32_t i = 0; i < iCount; ++i) {
        if (!SameEntry(Get(i), AList.Get(i))) {
            return false;
        }
    }
    return true;
}

bool TextInList(std::u16string_view sText, const TMyWStrings& slList) {
    for (int32_t i = 0; i < slList.Count(); ++i) {
        if (SameTextAscii(sText, slList.Get(i))) {
            return true;
        }
    }
    return false;
}

// --- name=value entries

std::u16string TMyWStrings::Names(int32_t iIndex) const {
    // An entry without "=", or one starting with it, has an empty name: "=x" gives "", while " k
    // =v" gives "k".
    const std::u16string& sEntry = Get(iIndex);
    const size_t iEqual = sEntry.find(u'=');
    if (iEqual == std::u16string::npos || iEqual == 0) {
        return {};
    }
    return std::u16string(TrimText(std::u16string_view(sEntry).substr(0, iEqual)));
}

std::u16string TMyWStrings::Values(std::u16string_view sName) const {
    const int32_t iIndex = IndexOfName(sName);
    if (iIndex < 0) {
        return {};
    }
    const std::u16string& sEntry = Get(iIndex);
    // Since Names gives an entry without "=" an empty name, such an entry can be found only when
    // sName is empty; the value is returned untrimmed.
    const size_t iEqual = sEntry.find(u'=');
    if (iEqual == std::u16string::npos) {
        return sEntry;
    }
    return sEntry.substr(iEqual + 1);
}

void TMyWStrings::SetValues(std::u16string_view sName, std::u16string_view sValue) {
    std::u16string sEntry(TrimText(sName));
    sEntry += u'=';
    sEntry += sValue;
    // Looked up by the trimmed name too: " k " must find the entry "k=..." it replaces.
    const int32_t iIndex = IndexOfName(TrimText(sName));
    if (iIndex >= 0) {
        Put(iIndex, sEntry);
    } else {
        Add(sEntry);
    }
}

// --- reordering

void TMyWStrings::Exchange(int32_t iIndex1, int32_t iIndex2) {
    // Unlike the accessors, an invalid index throws from the backing list, and then DoChange is
    // skipped.
    FList->Exchange(iIndex1, iIndex2);
    DoChange();
}

void TMyWStrings::Move(int32_t iCurrentIndex, int32_t iNewIndex) {
    FList->Move(iCurrentIndex, iNewIndex);
    DoChange();
}

// Each swap goes through Exchange, so OnChange fires once per pair: for five entries, twice (0
// with 4, 1 with 3).
void TMyWStrings::Reverse() {
    const int32_t iCount = Count();
    if (iCount == 0) {
        return;
    }
    // i < count - 1 - i keeps the middle entry of an odd list from swapping with itself.
    for (int32_t i = 0; i < iCount - 1 - i; ++i) {
        Exchange(i, iCount - 1 - i);
    }
}

} // namespace skivra
