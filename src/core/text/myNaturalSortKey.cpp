/*
 * Precomputes what the natural orderings need for a list of texts, so a sort compares entries by
 * index without reading the texts again. Add upper-cases ASCII letters, splits off the folder in
 * path orders and interns each distinct part through AddPart. AddPart reads all of a part's rounds
 * up front into flat buffers: part texts, levels, digit strings and one locale key per distinct
 * prefix, addressed by 32-bit offsets. Compare and CompareParts replay the rounds of CompareRounds
 * over those buffers; entries must be added before they are compared.
 */
#include "core/text/myNaturalSortKey.h"

#include "core/text/myLocaleCompare.h"
#include "core/text/myNumeral.h"
#include "core/text/myPath.h"
#include "core/text/myString.h"

#include <limits>
#include <stdexcept>

namespace skivra {

namespace {

// Positions are kept in 32 bits to keep the keys small; a list whose texts exceed that does
// not fit in memory anyway, and it is refused rather than wrapped.
std::uint32_t Narrow(std::size_t iValue) {
    if (iValue > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("natural sort keys too large");
    }
    return static_cast<std::uint32_t>(iValue);
}

int Sign(int iValue) {
    return iValue < 0 ? -1 : (iValue > 0 ? 1 : 0);
}

} // namespace

// Path and FilePath split folder from name; FilePath and NumberedText read only ASCII digit runs,
// and any other order reads every numeral form.
TMyNaturalSortKeys::TMyNaturalSortKeys(TMyNaturalOrder order)
    : FbPath(order == TMyNaturalOrder::Path || order == TMyNaturalOrder::FilePath),
      FbNumbered(order == TMyNaturalOrder::FilePath || order == TMyNaturalOrder::NumberedText) {}

void TMyNaturalSortKeys::Reserve(std::size_t iCount) {
    FEntries.reserve(iCount);
}

void TMyNaturalSortKeys::Add(std::u16string_view sText) {
    // Every ordering ignores ASCII case in every step once two texts are not identical, so
    // the upper-cased text holds all they need: the ordinal comparisons become plain ones
    // and the numbers read the same.
    const std::u16string sUpper = UpperCaseAscii(sText);
    // iFolder stays 0 outside path orders, where Compare never reads it.
    TMyEntry entry{};
    if (FbPath) {
        const TMyFolderAndName parts = SplitFolderAndName(sUpper);
        entry.iFolder = AddPart(parts.sFolder);
        entry.iName = AddPart(parts.sName);
    } else {
        entry.iName = AddPart(sUpper);
    }
    FEntries.push_back(entry);
}

std::uint32_t TMyNaturalSortKeys::AddPart(std::u16string_view sText) {
    // Texts equal after upper-casing share one part, so entries differing only in ASCII case get
    // the same index and CompareParts answers 0 at once.
    if (const auto it = FPartIndex.find(sText); it != FPartIndex.end()) {
        return it->second;
    }
    TMyPart part{};
    part.iTextStart = Narrow(FsTexts.size());
    part.iTextLength = Narrow(sText.size());
    part.iFirstLevel = Narrow(FLevels.size());
    part.bRepeatsLast = false;
    FsTexts.append(sText);

    // Each pass stores one round: where its remaining text starts, the prefix length, the prefix's
    // locale key and the number's digits.
    std::size_t iRemain = 0;
    while (iRemain < sText.size()) {
        const TMyPrefixAndNumber read = Read(sText.substr(iRemain));
        TMyLevel level{};
        level.iRemainStart = Narrow(iRemain);
        level.iPrefixLength = Narrow(read.sPrefix.size());
        SetLocaleKey(level, read.sPrefix);
        level.iValueStart = Narrow(FsValues.size());
        level.iValueLength = Narrow(read.sDigits.size());
        level.bHasNumber = read.bHasNumber;
        FsValues.append(read.sDigits);
        FLevels.push_back(level);
        const std::size_t iNext = sText.size() - read.sRest.size();
        // A read whose rest is as long as its input would repeat that round forever; the level is
        // stored once and bRepeatsLast makes Round return it for every later round.
        if (iNext == iRemain) {
            part.bRepeatsLast = true;
            break;
        }
        iRemain = iNext;
    }
    // An empty text stores no levels, so its first round has an empty remain and it sorts first.
    part.iLevelCount = Narrow(FLevels.size()) - part.iFirstLevel;

    const std::uint32_t iIndex = Narrow(FParts.size());
    FParts.push_back(part);
    FPartIndex.emplace(std::u16string(sText), iIndex);
    return iIndex;
}

TMyNaturalSortKeys::TMyPrefixAndNumber TMyNaturalSortKeys::Read(std::u16string_view sText) const {
    if (FbNumbered) {
        const TMyNumberSplit split = SplitAtNumber(sText);
        // Leading zeros are dropped so the digits compare by value: "007" keeps "7", and an
        // all-zero run keeps nothing while bHasNumber still records the run.
        const std::u16string_view sNumber = split.sNumber.substr(
            std::min(split.sNumber.find_first_not_of(u'0'), split.sNumber.size()));
        return {split.sPrefix, std::string(sNumber.begin(), sNumber.end()), split.sRest,
                !split.sNumber.empty()};
    }
    TMyNumeral numeral = ReadNumeral(sText);
    // Always marked as having a number: the natural rounds compare numeral values even without a
    // numeral.
    return {numeral.sPrefix, numeral.Value.Digits(), numeral.sRest, true};
}

void TMyNaturalSortKeys::SetLocaleKey(TMyLevel& level, std::u16string_view sPrefix) {
    // Each distinct prefix gets its locale key computed once; later levels copy the recorded span.
    auto it = FKeyIndex.find(sPrefix);
    if (it == FKeyIndex.end()) {
        const std::uint32_t iStart = Narrow(FsLocaleKeys.size());
        AppendLocaleSortKey(sPrefix, FsLocaleKeys);
        FKeySpans.emplace_back(iStart, Narrow(FsLocaleKeys.size() - iStart));
        it = FKeyIndex.emplace(std::u16string(sPrefix), Narrow(FKeySpans.size() - 1)).first;
    }
    level.iKeyStart = FKeySpans[it->second].first;
    level.iKeyLength = FKeySpans[it->second].second;
}

std::u16string_view TMyNaturalSortKeys::PartText(const TMyPart& part) const {
    return std::u16string_view(FsTexts).substr(part.iTextStart, part.iTextLength);
}

TMyNaturalSortKeys::TMyRound TMyNaturalSortKeys::Round(const TMyPart& part, std::uint32_t k) const {
    // Past the stored levels a part either repeats its last level or ends with an empty remain and
    // a null level, which CompareParts tests before touching pLevel.
    if (k >= part.iLevelCount) {
        if (!part.bRepeatsLast) {
            return {{}, nullptr};
        }
        k = part.iLevelCount - 1;
    }
    const TMyLevel& level = FLevels[part.iFirstLevel + k];
    return {PartText(part).substr(level.iRemainStart), &level};
}

// The rounds of CompareNaturalText or CompareNumberedText, step for step, over what AddPart
// has read.
int TMyNaturalSortKeys::CompareParts(std::uint32_t iA, std::uint32_t iB) const {
    if (iA == iB) {
        return 0;
    }
    const TMyPart& a = FParts[iA];
    const TMyPart& b = FParts[iB];
    for (std::uint32_t k = 0;; ++k) {
        const TMyRound ra = Round(a, k);
        const TMyRound rb = Round(b, k);
        if (ra.sRemain.empty() || rb.sRemain.empty()) {
            return ra.sRemain.empty() && rb.sRemain.empty() ? 0 : (ra.sRemain.empty() ? -1 : 1);
        }
        // Equal remains end it with 0 even for different parts: with ASCII digit runs, "A07B" and
        // "A7B" tie on prefix "A" and value 7, then meet "B" and "B".
        const int c = CompareTextAscii(ra.sRemain, rb.sRemain, true);
        if (c == 0) {
            return 0;
        }
        const std::u16string_view pa = ra.sRemain.substr(0, ra.pLevel->iPrefixLength);
        const std::u16string_view pb = rb.sRemain.substr(0, rb.pLevel->iPrefixLength);
        if (pa.empty() != pb.empty()) {
            return c;
        }
        // Both prefixes are upper-cased, so unequal ones never match apart from ASCII case; the
        // locale keys' byte order decides, then the longer prefix goes first.
        if (pa != pb) {
            const std::string_view sKeys(FsLocaleKeys);
            const int r =
                Sign(sKeys.substr(ra.pLevel->iKeyStart, ra.pLevel->iKeyLength)
                         .compare(sKeys.substr(rb.pLevel->iKeyStart, rb.pLevel->iKeyLength)));
            if (r != 0) {
                return r;
            }
            return pa.size() > pb.size() ? -1 : 1;
        }
        // Digit-run orders put a round without a run before one with a run.
        if (FbNumbered && !(ra.pLevel->bHasNumber && rb.pLevel->bHasNumber)) {
            if (ra.pLevel->bHasNumber != rb.pLevel->bHasNumber) {
                return ra.pLevel->bHasNumber ? 1 : -1;
            }
            // Neither has a digit run, so both rests are empty: the next round ends it.
            continue;
        }
        const std::string_view sValues(FsValues);
        const std::strong_ordering v =
            CompareDigitRuns(sValues.substr(ra.pLevel->iValueStart, ra.pLevel->iValueLength),
                             sValues.substr(rb.pLevel->iValueStart, rb.pLevel->iValueLength));
        if (v != 0) {
            return v < 0 ? -1 : 1;
        }
    }
}

// i and j are positions in the order Add was called; path orders compare folder parts first, then
// names.
int TMyNaturalSortKeys::Compare(std::size_t i, std::size_t j) const {
    const TMyEntry& a = FEntries[i];
    const TMyEntry& b = FEntries[j];
    if (FbPath) {
        if (const int r = CompareParts(a.iFolder, b.iFolder); r != 0) {
            return r;
        }
    }
    return CompareParts(a.iName, b.iName);
}

} // namespace skivra
