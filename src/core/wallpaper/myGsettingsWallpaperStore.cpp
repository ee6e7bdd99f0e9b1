#include "core/wallpaper/myGsettingsWallpaperStore.h"

#include "core/system/myProcess.h"
#include "core/text/myFileUri.h"
#include "core/text/myString.h"
#include "core/text/myUnicode.h"

#include <algorithm>
#include <vector>

namespace skivra {

namespace {

// gsettings and dconf answer with one short line; anything longer is not an answer.
constexpr std::size_t kMaxAnswer = 64 * 1024;

// The tool's answer without its line end; nothing when it cannot run or fails.
std::optional<std::string> Answer(const std::vector<std::string>& args) {
    std::optional<std::string> sOutput = RunForOutput(args, kMaxAnswer);
    while (sOutput && !sOutput->empty() && (sOutput->back() == '\n' || sOutput->back() == '\r')) {
        sOutput->pop_back();
    }
    return sOutput;
}

// A value of one line: the tools print GVariant text with its control characters escaped,
// so anything else came from a damaged journal and must not be written.
bool IsOneLine(std::string_view sText) {
    return std::none_of(sText.begin(), sText.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The UTF-8 of a code point from a "\u"/"\U" escape; nothing for a surrogate, NUL or a
// value past Unicode.
std::optional<std::string> CodePointToUtf8(std::uint32_t iCode) {
    if (iCode == 0 || iCode > 0x10FFFF || (iCode >= 0xD800 && iCode <= 0xDFFF)) {
        return std::nullopt;
    }
    std::u16string sUnit;
    if (iCode >= 0x10000) {
        iCode -= 0x10000;
        sUnit += static_cast<char16_t>(0xD800 + (iCode >> 10));
        sUnit += static_cast<char16_t>(0xDC00 + (iCode & 0x3FF));
    } else {
        sUnit += static_cast<char16_t>(iCode);
    }
    return Utf16ToUtf8(sUnit);
}

} // namespace

std::string QuoteGVariantString(std::string_view sText) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string sQuoted = "'";
    for (const char c : sText) {
        const auto iByte = static_cast<unsigned char>(c);
        if (iByte < 0x20 || iByte == 0x7F) {
            // A line break in a file name would end the tool's argument or answer line.
            sQuoted += "\\u00";
            sQuoted += kHex[iByte >> 4];
            sQuoted += kHex[iByte & 0xF];
            continue;
        }
        if (c == '\'' || c == '\\') {
            sQuoted += '\\';
        }
        sQuoted += c;
    }
    return sQuoted + "'";
}

std::optional<std::string> UnquoteGVariantString(std::string_view sText) {
    if (sText.size() < 2 || (sText.front() != '\'' && sText.front() != '"') ||
        sText.back() != sText.front()) {
        return std::nullopt;
    }
    const char cQuote = sText.front();
    const std::string_view sBody = sText.substr(1, sText.size() - 2);
    std::string sResult;
    for (std::size_t i = 0; i < sBody.size(); ++i) {
        if (sBody[i] == cQuote) {
            return std::nullopt; // the literal ends early: more than one string
        }
        if (sBody[i] != '\\') {
            sResult += sBody[i];
            continue;
        }
        if (++i == sBody.size()) {
            return std::nullopt;
        }
        // The escapes g_variant_print writes: C's control letters and \uXXXX/\UXXXXXXXX
        // for other unprintable characters; any other escaped character stands for itself.
        static constexpr std::string_view kLetters = "abfnrtv";
        static constexpr std::string_view kControls = "\a\b\f\n\r\t\v";
        const char c = sBody[i];
        if (const std::size_t iLetter = kLetters.find(c); iLetter != std::string_view::npos) {
            sResult += kControls[iLetter];
        } else if (c == 'u' || c == 'U') {
            const std::size_t iDigits = c == 'u' ? 4 : 8;
            if (sBody.size() - i - 1 < iDigits) {
                return std::nullopt;
            }
            std::uint32_t iCode = 0;
            for (std::size_t k = 1; k <= iDigits; ++k) {
                const int iDigit = HexDigitValue(sBody[i + k]);
                if (iDigit < 0) {
                    return std::nullopt;
                }
                iCode = iCode << 4 | static_cast<std::uint32_t>(iDigit);
            }
            const std::optional<std::string> sChar = CodePointToUtf8(iCode);
            if (!sChar) {
                return std::nullopt;
            }
            sResult += *sChar;
            i += iDigits;
        } else {
            sResult += c;
        }
    }
    return sResult;
}

TMyGsettingsWallpaperStore::TMyGsettingsWallpaperStore(const TMyBackgroundSchema& schema,
                                                       std::string sGsettings, std::string sDconf)
    : FSchema(schema), FsGsettings(std::move(sGsettings)), FsDconf(std::move(sDconf)) {}

std::optional<std::string> TMyGsettingsWallpaperStore::Get(const char* pszKey) {
    return Answer({FsGsettings, "get", FSchema.Schema, pszKey});
}

bool TMyGsettingsWallpaperStore::Set(const char* pszKey, const std::string& sValue) {
    if (!Answer({FsGsettings, "set", FSchema.Schema, pszKey, sValue})) {
        return false;
    }
    FWritten.insert_or_assign(pszKey, sValue);
    return true;
}

std::optional<std::string> TMyGsettingsWallpaperStore::ReadKept(const char* pszKey) {
    const std::optional<std::string> sValue = Get(pszKey);
    if (!FSchema.DconfFolder) {
        return sValue;
    }
    const std::optional<std::string> sStored =
        Answer({FsDconf, "read", FSchema.DconfFolder + std::string(pszKey)});
    // A value that gsettings does not show comes from another database than the one the
    // desktop reads (gsettings kept elsewhere): what the desktop shows is what comes back.
    if (!sStored || (!sStored->empty() && sStored != sValue)) {
        return sValue;
    }
    return sStored;
}

bool TMyGsettingsWallpaperStore::WriteKept(const char* pszKey, const std::string& sValue) {
    const std::string sPath = FSchema.DconfFolder ? FSchema.DconfFolder + std::string(pszKey) : "";
    if (sValue.empty()) {
        return Answer({FsGsettings, "reset", FSchema.Schema, pszKey}) ||
               (!sPath.empty() && Answer({FsDconf, "reset", sPath}));
    }
    // dconf takes the value as the user left it, even one the schema would refuse now.
    return (!sPath.empty() && Answer({FsDconf, "write", sPath, sValue})) || Set(pszKey, sValue);
}

std::string TMyGsettingsWallpaperStore::PictureValue(std::u16string_view sFileName) const {
    const std::string sPath = Utf16ToUtf8(sFileName);
    return FSchema.PictureIsUri && !sPath.empty() ? FilePathToUri(sPath) : sPath;
}

bool TMyGsettingsWallpaperStore::CanOpenValues() {
    return Get("picture-options").has_value();
}

std::optional<std::u16string> TMyGsettingsWallpaperStore::ReadValue(std::u16string_view sName) {
    const std::optional<std::string> sOptions = Get("picture-options");
    if (!sOptions) {
        return std::nullopt;
    }
    const std::string sOption = UnquoteGVariantString(*sOptions).value_or(*sOptions);
    const bool bTiled = sOption == "wallpaper";
    const bool bStretched = sOption == "stretched";
    if (sName == u"TileWallpaper") {
        return bTiled ? u"1" : u"0";
    }
    if (sName == u"WallpaperStyle") {
        return bTiled ? u"1" : bStretched ? u"2" : u"0";
    }
    return std::nullopt;
}

bool TMyGsettingsWallpaperStore::WriteValue(std::u16string_view sName, std::u16string_view sValue) {
    if (sName == u"TileWallpaper") {
        FsTile = sValue;
        return true;
    }
    if (sName != u"WallpaperStyle") {
        return false;
    }
    std::string sOption = "centered";
    if (FsTile != u"0" || sValue == u"1") {
        sOption = "wallpaper";
    } else if (sValue == u"2") {
        sOption = "stretched";
    }
    return Set("picture-options", QuoteGVariantString(sOption));
}

std::optional<std::u16string> TMyGsettingsWallpaperStore::GetDesktopWallpaper() {
    const std::optional<std::string> sValue = Get(FSchema.PictureKey);
    // An answer that is no string tells nothing of the user's picture.
    const std::optional<std::string> sText = sValue ? UnquoteGVariantString(*sValue) : std::nullopt;
    if (!sText) {
        return std::nullopt;
    }
    // A picture that is no local file by its full path (another URI scheme, a relative or
    // unexpanded path) is one the desktop cannot show either: it shows its colour.
    const std::optional<std::string> sPath =
        FSchema.PictureIsUri ? FileUriToPath(*sText) : std::optional<std::string>(*sText);
    if (!sPath || !sPath->starts_with('/')) {
        return std::u16string();
    }
    return Utf8ToUtf16(*sPath);
}

TMyInstalledWallpaper
TMyGsettingsWallpaperStore::FindInstalledWallpaper(std::u16string_view sFileName) {
    const std::optional<std::string> sValue = Get(FSchema.PictureKey);
    if (!sValue) {
        return TMyInstalledWallpaper::Unknown;
    }
    return UnquoteGVariantString(*sValue) == PictureValue(sFileName)
               ? TMyInstalledWallpaper::Shown
               : TMyInstalledWallpaper::Replaced;
}

bool TMyGsettingsWallpaperStore::SetDesktopWallpaper(std::u16string_view sFileName) {
    // The pinned keys first: the picture must not fade in over the old one.
    bool bSet = true;
    for (const TMyPinnedSetting& pinned : FSchema.Pinned) {
        bSet = Set(pinned.Key, pinned.Value) && bSet;
    }
    const std::string sValue = QuoteGVariantString(PictureValue(sFileName));
    bSet = Set(FSchema.PictureKey, sValue) && bSet;
    // The dark style shows our picture too while the takeover lasts; the user's own comes
    // back with the extra layout.
    for (const char* pszCopy : FSchema.PictureCopies) {
        bSet = Set(pszCopy, sValue) && bSet;
    }
    return bSet;
}

std::uint32_t TMyGsettingsWallpaperStore::GetDesktopColor() {
    const std::optional<std::string> sValue = Get("primary-color");
    const std::optional<std::string> sColor =
        sValue ? UnquoteGVariantString(*sValue) : std::nullopt;
    return sColor ? ColorFromHexText(*sColor).value_or(0) : 0;
}

std::u16string TMyGsettingsWallpaperStore::SaveExtraLayout() {
    TMyKeyValues values;
    for (const char* pszKey : FSchema.LayoutKeys) {
        const std::optional<std::string> sValue = ReadKept(pszKey);
        // A value that is not UTF-8 cannot be kept; leaving it out keeps it from being reset.
        const std::optional<std::u16string> sText = sValue ? Utf8ToUtf16(*sValue) : std::nullopt;
        if (!sText) {
            continue;
        }
        const std::u16string sKey = *Utf8ToUtf16(pszKey);
        const auto written = FWritten.find(pszKey);
        const std::optional<std::u16string> sKept = FindKeyValue(FKept, sKey);
        values.emplace_back(sKey, written != FWritten.end() && written->second == *sValue && sKept
                                      ? *sKept
                                      : *sText);
    }
    FKept = values;
    return values.empty() ? std::u16string() : *Utf8ToUtf16(FormatKeyValueText(values));
}

void TMyGsettingsWallpaperStore::RestoreExtraLayout(std::u16string_view sLayout) {
    // Only the schema's own keys come back, in its order: a journal names no other key.
    const std::optional<TMyKeyValues> values = ParseKeyValueText(Utf16ToUtf8(sLayout));
    for (const char* pszKey : FSchema.LayoutKeys) {
        const std::optional<std::u16string> sValue =
            values ? FindKeyValue(*values, *Utf8ToUtf16(pszKey)) : std::nullopt;
        const std::string sText = sValue ? Utf16ToUtf8(*sValue) : std::string();
        if (sValue && IsOneLine(sText)) {
            WriteKept(pszKey, sText);
        }
    }
    FWritten.clear();
    FKept.clear();
}

} // namespace skivra
