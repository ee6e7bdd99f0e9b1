// The typed reads and writes of TMyIniFile, all built on ReadString and WriteString.

#include "core/desktop/myMonitor.h"
#include "core/settings/myIniFile.h"
#include "core/settings/myIniLine.h"
#include "core/text/myFloatText.h"
#include "core/text/myString.h"

#include <algorithm>
#include <array>
#include <string>

namespace skivra {

namespace {

// std::to_string gives only ASCII digits and a minus sign, so widening each char to char16_t is
// exact: -42 becomes u"-42".
std::u16string DecimalText(std::int64_t iValue) {
    const std::string s = std::to_string(iValue);
    return std::u16string(s.begin(), s.end());
}

// The suffix order matches the order of the value arrays in ReadRect and WriteRect, so index 0 is
// always Left.
constexpr std::u16string_view kRectKeys[] = {u"_Left", u"_Top", u"_Right", u"_Bottom"};
constexpr std::u16string_view kPointKeys[] = {u"_X", u"_Y"};
constexpr std::u16string_view kSizeKeys[] = {u"_cx", u"_cy"};

// Plain concatenation with no separator added: "Main" and "_Left" give "Main_Left".
std::u16string KeyWith(std::u16string_view sKey, std::u16string_view sSuffix) {
    std::u16string s(sKey);
    s += sSuffix;
    return s;
}

} // namespace

std::int32_t TMyIniFile::ReadInteger(std::u16string_view sSection, std::u16string_view sKey,
                                     std::int32_t iDefault) {
    // The default goes in as text, so a missing key yields the default's own digits and takes the
    // same parse as a stored value.
    const std::u16string sValue = ReadString(sSection, sKey, DecimalText(iDefault));
    const std::int64_t iValue = StrToInt64Lenient(sValue, false);
    // A number too large for 32 bits is recorded with the trimmed section, the key and the raw
    // text, and counted. The caller then gets iDefault: "3000000000" exceeds INT32_MAX, so the
    // default comes back.
    if (iValue < INT32_MIN || iValue > INT32_MAX) {
        FLastRangeError =
            TMyIniRangeError{std::u16string(TrimText(sSection)), std::u16string(sKey), sValue};
        ++FiRangeErrors;
        return iDefault;
    }
    return static_cast<std::int32_t>(iValue);
}

void TMyIniFile::WriteInteger(std::u16string_view sSection, std::u16string_view sKey,
                              std::int32_t iValue) {
    WriteString(sSection, sKey, DecimalText(iValue));
}

// Built on ReadInteger, so any nonzero number is true ("2" reads as true), and an out-of-range
// number gives bDefault.
bool TMyIniFile::ReadBool(std::u16string_view sSection, std::u16string_view sKey, bool bDefault) {
    return ReadInteger(sSection, sKey, bDefault ? 1 : 0) != 0;
}

// Reads in place: the held value is the default, so a missing key keeps it.
void TMyIniFile::SetBool(std::u16string_view sSection, std::u16string_view sKey, bool& bValue) {
    bValue = ReadBool(sSection, sKey, bValue);
}

void TMyIniFile::WriteBool(std::u16string_view sSection, std::u16string_view sKey, bool bValue) {
    // Writes "1" or "0", which ReadBool reads back through ReadInteger.
    WriteString(sSection, sKey, bValue ? u"1" : u"0");
}

double TMyIniFile::ReadFloat(std::u16string_view sSection, std::u16string_view sKey,
                             double fDefault) {
    // The same locale separator formats the default and parses the result, so a missing key
    // returns fDefault unchanged.
    const char16_t cSeparator = LocaleDecimalSeparator();
    const std::u16string sValue =
        ReadString(sSection, sKey, FloatToGeneralText(fDefault, cSeparator));
    // Text that GeneralTextToFloat rejects yields 0.0 here, not fDefault.
    return GeneralTextToFloat(sValue, cSeparator).value_or(0.0);
}

void TMyIniFile::WriteFloat(std::u16string_view sSection, std::u16string_view sKey, double fValue) {
    WriteString(sSection, sKey, FloatToGeneralText(fValue, LocaleDecimalSeparator()));
}

void TMyIniFile::ReadIntegers(std::u16string_view sSection, std::u16string_view sKey,
                              std::span<const std::u16string_view> aSuffixes,
                              std::span<std::int32_t> aValues) {
    // Suffix i pairs with value i, and the loop stops at the shorter span. Each slot is its own
    // default, so a missing key keeps what the caller put there.
    for (std::size_t i = 0; i < aSuffixes.size() && i < aValues.size(); ++i)
        aValues[i] = ReadInteger(sSection, KeyWith(sKey, aSuffixes[i]), aValues[i]);
}

void TMyIniFile::WriteIntegers(std::u16string_view sSection, std::u16string_view sKey,
                               std::span<const std::u16string_view> aSuffixes,
                               std::span<const std::int32_t> aValues) {
    for (std::size_t i = 0; i < aSuffixes.size() && i < aValues.size(); ++i)
        WriteInteger(sSection, KeyWith(sKey, aSuffixes[i]), aValues[i]);
}

TMyRect TMyIniFile::ReadRect(std::u16string_view sSection, std::u16string_view sKey,
                             const TMyRect& rcDefault) {
    // Filled from rcDefault in kRectKeys order; ReadIntegers overwrites only the keys it finds.
    std::int32_t v[] = {rcDefault.Left, rcDefault.Top, rcDefault.Right, rcDefault.Bottom};
    ReadIntegers(sSection, sKey, kRectKeys, v);
    return {v[0], v[1], v[2], v[3]};
}

void TMyIniFile::WriteRect(std::u16string_view sSection, std::u16string_view sKey,
                           const TMyRect& rcValue) {
    const std::int32_t v[] = {rcValue.Left, rcValue.Top, rcValue.Right, rcValue.Bottom};
    WriteIntegers(sSection, sKey, kRectKeys, v);
}

TMyPoint TMyIniFile::ReadPoint(std::u16string_view sSection, std::u16string_view sKey,
                               TMyPoint ptDefault) {
    std::int32_t v[] = {ptDefault.X, ptDefault.Y};
    ReadIntegers(sSection, sKey, kPointKeys, v);
    return {v[0], v[1]};
}

void TMyIniFile::WritePoint(std::u16string_view sSection, std::u16string_view sKey,
                            TMyPoint ptValue) {
    WriteIntegers(sSection, sKey, kPointKeys, std::array{ptValue.X, ptValue.Y});
}

TMySize TMyIniFile::ReadSize(std::u16string_view sSection, std::u16string_view sKey,
                             TMySize szDefault) {
    std::int32_t v[] = {szDefault.cx, szDefault.cy};
    ReadIntegers(sSection, sKey, kSizeKeys, v);
    return {v[0], v[1]};
}

void TMyIniFile::WriteSize(std::u16string_view sSection, std::u16string_view sKey,
                           TMySize szValue) {
    WriteIntegers(sSection, sKey, kSizeKeys, std::array{szValue.cx, szValue.cy});
}

void TMyIniFile::SetFont(std::u16string_view sSection, std::u16string_view sKey,
                         TMyFontValue& Font) {
    // Each part has its own key, sKey plus a suffix, so a font named "List" reads "List_FontName",
    // "List_FontSize" and so on.
    Font.sName = ReadString(sSection, KeyWith(sKey, u"_FontName"), Font.sName);
    Font.iSize = ReadInteger(sSection, KeyWith(sKey, u"_FontSize"), Font.iSize);
    Font.iColor = ReadInteger(sSection, KeyWith(sKey, u"_FontColor"), Font.iColor);
    const TMyFontValue old = Font;
    Font.bBold = ReadBool(sSection, KeyWith(sKey, u"_FontStyleBold"), old.bBold);
    Font.bItalic = ReadBool(sSection, KeyWith(sKey, u"_FontStyleItalic"), old.bItalic);
    Font.bUnderLine = ReadBool(sSection, KeyWith(sKey, u"_FontStyleUnderLine"), old.bUnderLine);
    Font.bStrikeOut = ReadBool(sSection, KeyWith(sKey, u"_FontStyleStrikeOut"), old.bStrikeOut);
    // The charset must fit one byte: 300 becomes 255 and -1 becomes 0.
    Font.iCharset =
        std::clamp(ReadInteger(sSection, KeyWith(sKey, u"_FontCharset"), Font.iCharset), 0, 255);
}

void TMyIniFile::WriteFont(std::u16string_view sSection, std::u16string_view sKey,
                           const TMyFontValue& Font) {
    WriteString(sSection, KeyWith(sKey, u"_FontName"), Font.sName);
    WriteInteger(sSection, KeyWith(sKey, u"_FontSize"), Font.iSize);
    WriteInteger(sSection, KeyWith(sKey, u"_FontColor"), Font.iColor);
    WriteBool(sSection, KeyWith(sKey, u"_FontStyleBold"), Font.bBold);
    WriteBool(sSection, KeyWith(sKey, u"_FontStyleItalic"), Font.bItalic);
    WriteBool(sSection, KeyWith(sKey, u"_FontStyleUnderLine"), Font.bUnderLine);
    WriteBool(sSection, KeyWith(sKey, u"_FontStyleStrikeOut"), Font.bStrikeOut);
    WriteInteger(sSection, KeyWith(sKey, u"_FontCharset"), Font.iCharset);
}

TMyRect TMyIniFile::ReadMonitorBoundsRect(std::u16string_view sSection, std::u16string_view sKey,
                                          const TMyRect& rcDefault) {
    // The rectangle is read first and only then moved onto a monitor; its width and height are
    // never changed.
    const TMyRect r = ReadRect(sSection, sKey, rcDefault);
    // Without any monitor (no display) there is nothing to keep the window on.
    const TMyMonitorHandle hMonitor = GetRectMonitor(r);
    if (hMonitor == 0)
        return r;
    const TMyRect m = GetMonitorWorkarea(hMonitor);
    // Sizes and the upper bounds are computed in 64 bits so that, for example, m.Right - w cannot
    // overflow 32 bits; SaturateInt32 narrows the results at the end.
    const std::int64_t w = RectWidth64(r);
    const std::int64_t h = RectHeight64(r);
    // When the window is narrower than the work area, ClampFirstLow gets the work area's left edge
    // and its right edge minus the width as bounds. A window at least as wide as the work area
    // starts at its left edge: a width of 1920 on a 1920-wide area gives left = m.Left.
    const std::int64_t left =
        w < RectWidth64(m) ? ClampFirstLow(r.Left, m.Left, std::int64_t{m.Right} - w) : m.Left;
    // Same rule vertically, with the top edge and the work area's height.
    const std::int64_t top =
        h < RectHeight64(m) ? ClampFirstLow(r.Top, m.Top, std::int64_t{m.Bottom} - h) : m.Top;
    return {SaturateInt32(left), SaturateInt32(top), SaturateInt32(left + w),
            SaturateInt32(top + h)};
}

} // namespace skivra
