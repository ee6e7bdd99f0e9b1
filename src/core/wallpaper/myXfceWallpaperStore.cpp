#include "core/wallpaper/myXfceWallpaperStore.h"

#include "core/system/myProcess.h"
#include "core/text/myUnicode.h"
#include "core/wallpaper/myKeyValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

namespace skivra {

namespace {

constexpr const char* kChannel = "xfce4-desktop";
constexpr std::string_view kBackdropRoot = "/backdrop/screen0/monitor";
constexpr std::string_view kImage = "last-image";
constexpr std::string_view kStyle = "image-style";
// The listing of a desktop with many workspaces and every monitor it ever saw stays far
// below this; anything longer is not an answer.
constexpr std::size_t kMaxAnswer = 1024 * 1024;
// Each backdrop costs two runs of the tool; a listing naming more is taken as garbled
// rather than keeping the program busy for minutes.
constexpr std::size_t kMaxBackdrops = 256;
// Workspace numbers have at most this many digits (xfwm4 allows 32 workspaces).
constexpr std::size_t kMaxWorkspaceDigits = 4;
// The first line of the tool's answer for an array value.
constexpr std::string_view kArrayAnswer = "Value is an array with ";

// The extra layout: a marker pair, then one pair per property, "+" and the value for a
// property that was set, "-" for one that was missing.
constexpr std::u16string_view kLayoutMarker = u"xfconf-backdrops";
constexpr std::u16string_view kLayoutVersion = u"1";

// image-style values.
constexpr std::string_view kStyleNone = "0";
constexpr std::string_view kStyleCentred = "1";
constexpr std::string_view kStyleTiled = "2";
constexpr std::string_view kStyleStretched = "3";

bool IsDigits(std::string_view sText) {
    return !sText.empty() &&
           std::all_of(sText.begin(), sText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An image-style as the tool prints an integer: optional minus sign, digits.
bool IsStyleValue(std::string_view sText) {
    if (!sText.empty() && sText.front() == '-') {
        sText.remove_prefix(1);
    }
    return IsDigits(sText) && sText.size() <= 10;
}

// A backdrop property "/backdrop/screen0/monitor<name>/workspace<n>/<leaf>", split into its
// folder, workspace number and leaf; nothing for any other property.
struct TBackdropProperty {
    std::string_view Folder;
    std::string_view Monitor;
    int Workspace = 0;
    std::string_view Leaf;
};

std::optional<TBackdropProperty> SplitBackdropProperty(std::string_view sProperty) {
    if (!sProperty.starts_with(kBackdropRoot)) {
        return std::nullopt;
    }
    std::string_view sRest = sProperty.substr(kBackdropRoot.size());
    const std::size_t iMonitorEnd = sRest.find('/');
    if (iMonitorEnd == 0 || iMonitorEnd == std::string_view::npos) {
        return std::nullopt;
    }
    TBackdropProperty property;
    property.Monitor = sRest.substr(0, iMonitorEnd);
    sRest.remove_prefix(iMonitorEnd + 1);
    constexpr std::string_view kWorkspace = "workspace";
    const std::size_t iWorkspaceEnd = sRest.find('/');
    if (!sRest.starts_with(kWorkspace) || iWorkspaceEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view sNumber =
        sRest.substr(kWorkspace.size(), iWorkspaceEnd - kWorkspace.size());
    property.Leaf = sRest.substr(iWorkspaceEnd + 1);
    if (!IsDigits(sNumber) || sNumber.size() > kMaxWorkspaceDigits || property.Leaf.empty() ||
        property.Leaf.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), property.Workspace);
    // Names are the tool's own, but a control character or blank in one means the listing
    // is not what it seems.
    const auto bPlain = [](char c) {
        return static_cast<unsigned char>(c) > ' ' && c != 0x7F;
    };
    if (!std::all_of(sProperty.begin(), sProperty.end(), bPlain)) {
        return std::nullopt;
    }
    property.Folder = sProperty.substr(0, sProperty.size() - property.Leaf.size() - 1);
    return property;
}

// The tool prints a single value and a line break.
std::optional<std::string> ScalarAnswer(std::optional<std::string> sAnswer) {
    if (!sAnswer || sAnswer->empty() || sAnswer->back() != '\n') {
        return std::nullopt;
    }
    sAnswer->pop_back();
    return sAnswer;
}

// "1" -> ("1", "1") and so on: the layout values for an image-style.
std::u16string_view TileValueOf(std::string_view sStyle) {
    return sStyle == kStyleTiled ? u"1" : u"0";
}

std::u16string_view StyleValueOf(std::string_view sStyle) {
    if (sStyle == kStyleTiled) {
        return u"1";
    }
    // Stretched, scaled, zoomed and spanning all fill the monitor.
    for (const std::string_view sFilling : {"3", "4", "5", "6"}) {
        if (sStyle == sFilling) {
            return u"2";
        }
    }
    return u"0";
}

// An rgba1 array as the tool prints it: its header, a blank line, one number a line.
std::optional<std::uint32_t> ColorFromRgbaAnswer(std::string_view sAnswer) {
    if (!sAnswer.starts_with(kArrayAnswer)) {
        return std::nullopt;
    }
    const std::size_t iBlank = sAnswer.find("\n\n");
    if (iBlank == std::string_view::npos) {
        return std::nullopt;
    }
    sAnswer.remove_prefix(iBlank + 2);
    std::uint32_t color = 0;
    for (int iChannel = 0; iChannel < 3; ++iChannel) {
        const std::size_t iEnd = sAnswer.find('\n');
        if (iEnd == std::string_view::npos) {
            return std::nullopt;
        }
        // The tool prints with the user's locale, which may write a decimal comma.
        std::string sNumber(sAnswer.substr(0, iEnd));
        std::replace(sNumber.begin(), sNumber.end(), ',', '.');
        double dValue = -1;
        const auto [pEnd, error] =
            std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), dValue);
        if (error != std::errc() || pEnd != sNumber.data() + sNumber.size() ||
            !(dValue >= 0 && dValue <= 1)) {
            return std::nullopt;
        }
        color |= static_cast<std::uint32_t>(std::lround(dValue * 255)) << (8 * iChannel);
        sAnswer.remove_prefix(iEnd + 1);
    }
    return color;
}

std::u16string Wide(std::string_view sText) {
    return Utf8ToUtf16(sText).value_or(u"");
}

} // namespace

std::optional<std::string> TMyXfceWallpaperStore::Get(const std::string& sProperty) {
    return ScalarAnswer(RunForOutput({FsTool, "-c", kChannel, "-p", sProperty}, kMaxAnswer));
}

bool TMyXfceWallpaperStore::Set(const std::string& sProperty, const std::string& sValue,
                                const char* pszType) {
    // "--set=" keeps a value that starts with "-" from reading as an option. An existing
    // property keeps its own type; only a missing one is created with ours.
    const std::string sSet = "--set=" + sValue;
    return RunForOutput({FsTool, "-c", kChannel, "-p", sProperty, sSet}, kMaxAnswer) ||
           RunForOutput({FsTool, "-c", kChannel, "-p", sProperty, "-n", "-t", pszType, sSet},
                        kMaxAnswer);
}

bool TMyXfceWallpaperStore::Reset(const std::string& sProperty) {
    return RunForOutput({FsTool, "-c", kChannel, "-p", sProperty, "-r"}, kMaxAnswer).has_value();
}

std::optional<std::vector<TMyXfceWallpaperStore::TBackdrop>>
TMyXfceWallpaperStore::ReadBackdrops() {
    const std::optional<std::string> sListing =
        RunForOutput({FsTool, "-c", kChannel, "-l"}, kMaxAnswer);
    if (!sListing) {
        return std::nullopt;
    }
    struct TKey {
        std::string Monitor;
        int Workspace = 0;
        std::string Folder;
        bool bImage = false; // the listing names the property
        bool bStyle = false;
        bool operator<(const TKey& other) const {
            return std::tie(Monitor, Workspace) < std::tie(other.Monitor, other.Workspace);
        }
    };
    std::vector<TKey> keys;
    std::string_view sLines = *sListing;
    while (!sLines.empty()) {
        const std::size_t iEnd = std::min(sLines.find('\n'), sLines.size());
        if (const auto property = SplitBackdropProperty(sLines.substr(0, iEnd))) {
            auto it = std::find_if(keys.begin(), keys.end(),
                                   [&](const TKey& key) { return key.Folder == property->Folder; });
            if (it == keys.end()) {
                if (keys.size() == kMaxBackdrops) {
                    return std::nullopt;
                }
                it = keys.insert(keys.end(),
                                 TKey{std::string(property->Monitor), property->Workspace,
                                      std::string(property->Folder)});
            }
            it->bImage = it->bImage || property->Leaf == kImage;
            it->bStyle = it->bStyle || property->Leaf == kStyle;
        }
        sLines.remove_prefix(std::min(iEnd + 1, sLines.size()));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<TBackdrop> backdrops;
    for (TKey& key : keys) {
        TBackdrop backdrop{std::move(key.Folder), {}, {}};
        // Only a property the listing names is asked for: the tool fails alike for a
        // missing property and a lost connection, and a value taken for missing by mistake
        // would be reset when the user's values come back.
        if (key.bImage) {
            backdrop.Image = Get(backdrop.Folder + "/" + std::string(kImage));
            // A value that is not what the desktop writes (an array, text that is not
            // UTF-8) could not be put back as it was.
            if (!backdrop.Image || backdrop.Image->starts_with(kArrayAnswer) ||
                !Utf8ToUtf16(*backdrop.Image)) {
                return std::nullopt;
            }
        }
        if (key.bStyle) {
            backdrop.Style = Get(backdrop.Folder + "/" + std::string(kStyle));
            if (!backdrop.Style || !IsStyleValue(*backdrop.Style)) {
                return std::nullopt;
            }
        }
        backdrops.push_back(std::move(backdrop));
    }
    return backdrops;
}

bool TMyXfceWallpaperStore::CanOpenValues() {
    // The layout values are the first backdrop's: with none, or none readable, there are no
    // values to read.
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    return backdrops && !backdrops->empty();
}

std::optional<std::u16string> TMyXfceWallpaperStore::ReadValue(std::u16string_view sName) {
    if (sName != u"TileWallpaper" && sName != u"WallpaperStyle") {
        return std::nullopt;
    }
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    if (!backdrops || backdrops->empty()) {
        return std::nullopt;
    }
    const std::string sStyle = backdrops->front().Style.value_or("");
    return std::u16string(sName == u"TileWallpaper" ? TileValueOf(sStyle) : StyleValueOf(sStyle));
}

bool TMyXfceWallpaperStore::WriteValue(std::u16string_view sName, std::u16string_view sValue) {
    if (sName == u"TileWallpaper") {
        FsTile = sValue;
        return true;
    }
    if (sName != u"WallpaperStyle") {
        return false;
    }
    FsStyle = kStyleCentred;
    if (FsTile != u"0" || sValue == u"1") {
        FsStyle = kStyleTiled;
    } else if (sValue == u"2") {
        FsStyle = kStyleStretched;
    }
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    return backdrops && !backdrops->empty() && WriteStyles(*backdrops, FsStyle);
}

bool TMyXfceWallpaperStore::WriteStyles(const std::vector<TBackdrop>& backdrops,
                                        std::string_view sStyle) {
    bool bWritten = true;
    for (const TBackdrop& backdrop : backdrops) {
        if (backdrop.Style != sStyle &&
            !Set(backdrop.Folder + "/" + std::string(kStyle), std::string(sStyle), "int")) {
            bWritten = false;
        }
    }
    return bWritten;
}

std::optional<std::u16string> TMyXfceWallpaperStore::GetDesktopWallpaper() {
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    if (!backdrops) {
        return std::nullopt;
    }
    if (backdrops->empty() || backdrops->front().Style == kStyleNone) {
        return std::u16string();
    }
    return Wide(backdrops->front().Image.value_or(""));
}

bool TMyXfceWallpaperStore::SetDesktopWallpaper(std::u16string_view sFileName) {
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    if (!backdrops || backdrops->empty()) {
        return false;
    }
    // No picture: every backdrop shows its colour; the picture names stay for the user's
    // values to come back over.
    if (sFileName.empty()) {
        return WriteStyles(*backdrops, kStyleNone);
    }
    const std::string sImage = Utf16ToUtf8(sFileName);
    bool bWritten = true;
    for (const TBackdrop& backdrop : *backdrops) {
        if (backdrop.Image != sImage &&
            !Set(backdrop.Folder + "/" + std::string(kImage), sImage, "string")) {
            bWritten = false;
        }
    }
    // Every backdrop lays the picture out alike: the layout last asked for, else the first
    // backdrop's (a backdrop that showed no picture would hide ours).
    std::string sStyle = FsStyle;
    if (sStyle.empty()) {
        const std::string sFirst = backdrops->front().Style.value_or("");
        sStyle = sFirst.empty() || sFirst == kStyleNone ? std::string(kStyleTiled) : sFirst;
    }
    bWritten = WriteStyles(*backdrops, sStyle) && bWritten;
    FsInstalled = sImage;
    FsInstalledStyle = sStyle;
    return bWritten;
}

std::uint32_t TMyXfceWallpaperStore::GetDesktopColor() {
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    if (!backdrops || backdrops->empty()) {
        return 0;
    }
    const std::optional<std::string> sRgba = Get(backdrops->front().Folder + "/rgba1");
    return sRgba ? ColorFromRgbaAnswer(*sRgba + "\n").value_or(0) : 0;
}

TMyInstalledWallpaper TMyXfceWallpaperStore::FindInstalledWallpaper(std::u16string_view sFileName) {
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    if (!backdrops) {
        return TMyInstalledWallpaper::Unknown;
    }
    const std::string sImage = Utf16ToUtf8(sFileName);
    const bool bShown =
        !backdrops->empty() && !sImage.empty() &&
        std::all_of(backdrops->begin(), backdrops->end(), [&](const TBackdrop& backdrop) {
            return backdrop.Image == sImage && backdrop.Style != kStyleNone;
        });
    return bShown ? TMyInstalledWallpaper::Shown : TMyInstalledWallpaper::Replaced;
}

std::u16string TMyXfceWallpaperStore::SaveExtraLayout() {
    const std::optional<std::vector<TBackdrop>> backdrops = ReadBackdrops();
    if (!backdrops) {
        return {};
    }
    std::map<std::string, std::optional<std::string>> values;
    for (const TBackdrop& backdrop : *backdrops) {
        const std::string sImage = backdrop.Folder + "/" + std::string(kImage);
        const std::string sStyle = backdrop.Folder + "/" + std::string(kStyle);
        // Recorded again while the video plays (a backdrop changed): a backdrop that still
        // shows our picture keeps what we recorded of the user's before, and one we know
        // nothing of takes the user's main picture when the values come back. A picture the
        // user chose meanwhile came with the layout we forced; the user's own layout of that
        // backdrop is still the one recorded before.
        const auto recorded = [&](const std::string& sProperty) {
            if (const auto it = FUserValues.find(sProperty); it != FUserValues.end()) {
                values.insert(*it);
                return true;
            }
            return false;
        };
        if (!FsInstalled.empty() && backdrop.Image == FsInstalled) {
            recorded(sImage);
            recorded(sStyle);
            continue;
        }
        values[sImage] = backdrop.Image;
        if (FsInstalled.empty() || backdrop.Style != FsInstalledStyle || !recorded(sStyle)) {
            values[sStyle] = backdrop.Style;
        }
    }
    FUserValues = values;
    TMyKeyValues pairs = {{std::u16string(kLayoutMarker), std::u16string(kLayoutVersion)}};
    for (const auto& [sProperty, sValue] : values) {
        pairs.emplace_back(Wide(sProperty), sValue ? u"+" + Wide(*sValue) : u"-");
    }
    return Wide(FormatKeyValueText(pairs));
}

void TMyXfceWallpaperStore::RestoreExtraLayout(std::u16string_view sLayout) {
    // The user's values are back (or the takeover gave up): nothing shows our picture any
    // more, and the next record starts afresh.
    FsInstalled.clear();
    FsInstalledStyle.clear();
    FUserValues.clear();
    FsStyle.clear();
    const std::optional<TMyKeyValues> pairs = ParseKeyValueText(Utf16ToUtf8(sLayout));
    if (!pairs || pairs->empty() || pairs->front().first != kLayoutMarker ||
        pairs->front().second != kLayoutVersion) {
        return;
    }
    // The journal is a file in the user's folder: only the two properties we change, of a
    // backdrop, are ever written or reset from it.
    for (auto it = pairs->begin() + 1; it != pairs->end(); ++it) {
        const std::string sProperty = Utf16ToUtf8(it->first);
        const std::optional<TBackdropProperty> property = SplitBackdropProperty(sProperty);
        const std::u16string_view sValue = it->second;
        if (!property || (property->Leaf != kImage && property->Leaf != kStyle) || sValue.empty() ||
            sValue.find(u'\0') != std::u16string_view::npos) {
            continue;
        }
        if (sValue == u"-") {
            Reset(sProperty);
            continue;
        }
        if (sValue.front() != u'+') {
            continue;
        }
        const std::string sText = Utf16ToUtf8(sValue.substr(1));
        if (property->Leaf == kStyle) {
            if (IsStyleValue(sText)) {
                Set(sProperty, sText, "int");
            }
        } else {
            Set(sProperty, sText, "string");
        }
    }
}

} // namespace skivra
