/*
 * Maps the settings record to the settings file and checks what comes back from it. kKeys lists
 * each key with a pointer to the field it fills, and ReadSettingsValues and WriteSettingsValues
 * walk that table in order, letting std::visit choose the typed TMyIniFile call from the kind of
 * member pointer. Every read passes the value the record already holds as its default, so a
 * missing key leaves the field unchanged. The history, window-bounds and resume-index helpers
 * guard against hand-edited values. The playlist is loaded line by line when it carries the UTF-8
 * mark, else through encoding detection, and saved as text with CR LF line ends.
 */
#include "core/settings/mySettingsValues.h"

#include "core/lists/myWStrings.h"
#include "core/settings/myIniFile.h"
#include "core/system/myAtomicFile.h"
#include "core/system/myTextFile.h"
#include "core/text/myString.h"
#include "core/text/myUnicode.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace skivra {

namespace {

using TValues = TMySettingsValues;

// One key of the file and the field it fills; integers carry their range (a value outside
// it is clamped, as the volume bar clamps its position).
struct TMyIntField {
    // The record field this key fills.
    std::int32_t TValues::*pField;
    // Inclusive bounds; a value read outside them is clamped into them, not rejected.
    std::int32_t iMin;
    std::int32_t iMax;
};
// One row of kKeys: the section, the key, and a member pointer whose type picks the Read and Write
// calls used for it.
struct TMyKey {
    std::u16string_view sSection;
    std::u16string_view sKey;
    std::variant<bool TValues::*, TMyIntField, double TValues::*, std::u16string TValues::*> field;
};

// The file's order.
const TMyKey kKeys[] = {
    {u"List", u"FolderName", &TValues::bFolderName},
    {u"Play", u"Mute", &TValues::bMute},
    {u"Play", u"Volume", TMyIntField{&TValues::iVolume, 0, 100}},
    {u"Resume", u"FileName", &TValues::sFileName},
    {u"Resume", u"ResumeIndex", TMyIntField{&TValues::iResumeIndex, INT32_MIN, INT32_MAX}},
    {u"Resume", u"ResumePosition", &TValues::fResumePosition},
    {u"Option", u"Random", &TValues::bRandom},
    {u"Option", u"TaskTray", &TValues::bTaskTray},
    {u"Option", u"InfoPanel", &TValues::bInfoPanel},
    {u"Option", u"ShowStatusBar", &TValues::bShowStatusBar},
    {u"Dialog", u"OpenFileDir", &TValues::sOpenFileDir},
    {u"Dialog", u"OpenFolderDir", &TValues::sOpenFolderDir},
};

// Merges the lambdas into one visitor, so std::visit calls the lambda whose parameter type matches
// the variant's alternative.
template <class... F> struct TOverloads : F... { using F::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... F> TOverloads(F...) -> TOverloads<F...>;

// The largest window the X protocol can describe.
constexpr std::int64_t kMaxWindowSide = 32767;

// CR or LF; LoadSavedPlaylist uses it to end a line with either.
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

// Keys are read in kKeys order, each with the field's current value as its default.
void ReadSettingsValues(TMyIniFile& ini, TMySettingsValues& values) {
    for (const TMyKey& key : kKeys) {
        std::visit(TOverloads{
                       [&](bool TValues::*p) {
                           values.*p = ini.ReadBool(key.sSection, key.sKey, values.*p);
                       },
                       [&](const TMyIntField& f) {
                           const std::int32_t i =
                               ini.ReadInteger(key.sSection, key.sKey, values.*f.pField);
                           // ReadInteger has already handled numbers beyond 32 bits, and the clamp
                           // then enforces the field's range: a Volume of 150 becomes 100 and -5
                           // becomes 0. ResumeIndex has the full int32 range, so it is never
                           // changed here.
                           values.*f.pField = std::clamp(i, f.iMin, f.iMax);
                       },
                       [&](double TValues::*p) {
                           // A position is a finite count of seconds from the start; anything else
                           // (a hand-written "nan", "-3", "1e999") keeps the value held.
                           const double f = ini.ReadFloat(key.sSection, key.sKey, values.*p);
                           if (std::isfinite(f) && f >= 0.0) {
                               values.*p = f;
                           }
                       },
                       [&](std::u16string TValues::*p) {
                           values.*p = ini.ReadString(key.sSection, key.sKey, values.*p);
                       },
                   },
                   key.field);
    }
}

// Writes every key in the same table order, one typed write per field.
void WriteSettingsValues(TMyIniFile& ini, const TMySettingsValues& values) {
    for (const TMyKey& key : kKeys) {
        std::visit(
            TOverloads{
                [&](bool TValues::*p) { ini.WriteBool(key.sSection, key.sKey, values.*p); },
                [&](const TMyIntField& f) {
                    // The value is written as held, without the clamp: the range is enforced only
                    // when the file is read.
                    ini.WriteInteger(key.sSection, key.sKey, values.*f.pField);
                },
                [&](double TValues::*p) { ini.WriteFloat(key.sSection, key.sKey, values.*p); },
                [&](std::u16string TValues::*p) {
                    ini.WriteString(key.sSection, key.sKey, values.*p);
                },
            },
            key.field);
    }
}

std::vector<std::u16string> ReadHistorySection(TMyIniFile& ini, std::u16string_view sSection) {
    std::vector<std::u16string> paths;
    // A missing section gives an empty list without reading any lines.
    if (!ini.SectionExists(sSection)) {
        return paths;
    }
    TMyWStrings lines;
    ini.ReadSectionText(sSection, lines);
    // Stops once kMaxHistory paths are collected; blank lines do not count toward the limit, and
    // file order is kept.
    for (std::int32_t i = 0; i < lines.Count() && paths.size() < kMaxHistory; ++i) {
        const std::u16string_view sPath = TrimText(lines.Get(i));
        if (!sPath.empty()) {
            paths.emplace_back(sPath);
        }
    }
    return paths;
}

// Every path is passed as one line, with no trimming and no kMaxHistory limit; the limit applies
// when the section is read back.
void WriteHistorySection(TMyIniFile& ini, std::u16string_view sSection,
                         const std::vector<std::u16string>& paths) {
    TMyWStrings lines;
    for (const std::u16string& s : paths) {
        lines.Add(s);
    }
    ini.WriteSectionText(sSection, lines);
}

TMyRect SaneWindowBounds(const TMyRect& rcSaved, const TMyRect& rcCurrent) {
    // Sizes are taken in 64 bits, so extreme coordinates cannot overflow. Only the size is
    // checked, never the position.
    const std::int64_t w = RectWidth64(rcSaved);
    const std::int64_t h = RectHeight64(rcSaved);
    // Saved bounds of 0,0,40000,300 are 40000 wide, beyond kMaxWindowSide, and a rectangle with
    // Right equal to Left has width 0; both give rcCurrent.
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) {
        return rcCurrent;
    }
    return rcSaved;
}

std::int32_t ChooseResumeIndex(const TMyWStrings& playlist, std::int32_t iResumeIndex,
                               std::u16string_view sFileName) {
    // The range test comes before Get, so Get never sees an out-of-range index, and an empty file
    // name never matches. Index 5 in a 3-entry list gives 0.
    if (iResumeIndex >= 0 && iResumeIndex < playlist.Count() && !sFileName.empty() &&
        SameTextAscii(playlist.Get(iResumeIndex), sFileName)) {
        return iResumeIndex;
    }
    // 0 is returned even for an empty playlist.
    return 0;
}

bool LoadSavedPlaylist(std::u16string_view sFile, TMyWStrings& lines) {
    // Cleared first, so every false return leaves the list empty.
    lines.Clear();
    const std::optional<std::string> bytes = ReadSmallFile(sFile, kMaxPlaylistBytes);
    if (!bytes) {
        return false;
    }
    const std::string_view sBytes(*bytes);
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    TMyUpdateBracket update(lines);
    // Files with the UTF-8 mark are split by hand, so one undecodable line costs only itself.
    if (sBytes.starts_with(kMark)) {
        std::size_t iPos = kMark.size();
        while (iPos < sBytes.size()) {
            std::size_t iEnd = iPos;
            while (iEnd < sBytes.size() && !IsLineEnd(sBytes[iEnd])) {
                ++iEnd;
            }
            const std::string_view sLine = sBytes.substr(iPos, iEnd - iPos);
            // A NUL cannot be part of a file name: the line is damage, not an entry.
            if (sLine.find('\0') == std::string_view::npos) {
                // A line that Utf8ToUtf16 cannot convert, or that is blank after trimming, is
                // dropped; a kept entry is added untrimmed.
                if (auto sEntry = Utf8ToUtf16(sLine); sEntry && !TrimText(*sEntry).empty()) {
                    lines.Add(*sEntry);
                }
            }
            iPos = iEnd;
            // One CR and then one LF are consumed, so CR LF, a lone CR and a lone LF each end one
            // line. "a\r\n\r\nb" gives "a" and "b", the empty line between them being dropped.
            if (iPos < sBytes.size() && sBytes[iPos] == '\r') {
                ++iPos;
            }
            if (iPos < sBytes.size() && sBytes[iPos] == '\n') {
                ++iPos;
            }
        }
        // True even when no line became an entry.
        return true;
    }
    TMyCharCode cdCode = cdAuto;
    const auto* pData = reinterpret_cast<const std::uint8_t*>(sBytes.data());
    TMyWStrings all;
    // The whole file is decoded at once and then split into lines by SetText.
    all.SetText(DecodeTextBytes(std::span<const std::uint8_t>(pData, sBytes.size()), cdCode));
    for (std::int32_t i = 0; i < all.Count(); ++i) {
        // Lines blank after trimming are dropped; the others are kept as decoded, untrimmed.
        if (!TrimText(all.Get(i)).empty()) {
            lines.Add(all.Get(i));
        }
    }
    return true;
}

bool SaveSavedPlaylist(std::u16string_view sFile, const TMyWStrings& playlist) {
    std::u16string sText;
    for (std::int32_t i = 0; i < playlist.Count(); ++i) {
        const std::u16string& sEntry = playlist.Get(i);
        // A name with a line break in it cannot be one line: it would come back as two
        // entries naming files that do not exist. It plays for this session only.
        if (sEntry.find_first_of(u"\r\n") != std::u16string::npos) {
            continue;
        }
        sText += sEntry;
        // Every kept entry, the last one included, is followed by CR LF; an empty playlist gives
        // empty text.
        sText += u"\r\n";
    }
    // cdUTF_8 is the code DetectCharCode returns for a file with the UTF-8 mark, the kind
    // LoadSavedPlaylist reads line by line.
    return WriteTextFile(sFile, sText, cdUTF_8);
}

} // namespace skivra
