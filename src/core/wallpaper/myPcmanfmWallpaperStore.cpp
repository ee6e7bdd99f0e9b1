#include "core/wallpaper/myPcmanfmWallpaperStore.h"

#include "core/system/myAtomicFile.h"
#include "core/system/myProcess.h"
#include "core/text/myUnicode.h"
#include "core/wallpaper/myKeyValueText.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <thread>

namespace skivra {

namespace {

// pcmanfm's files are a few kilobytes even with many icon positions; a larger one is not
// one we understand, and it is never written over.
constexpr std::size_t kMaxFileSize = 1 << 20;
// Monitors beyond this are not real: no file is written for them.
constexpr std::size_t kMaxMonitors = 64;
// pcmanfm answers at once when it runs; started where none runs, it becomes the desktop's
// file manager and never ends, so it is stopped after this.
constexpr auto kShowTimeout = std::chrono::seconds(3);
// How long the desktop may take to save its own version of the files after a command.
constexpr auto kDesktopSaveBound = std::chrono::seconds(3);

constexpr std::string_view kGroup = "*";
constexpr std::string_view kMode = "wallpaper_mode";
constexpr std::string_view kPicture = "wallpaper";
constexpr std::string_view kCommon = "wallpaper_common";
// The keys a picture changes; the user's lines of them are the extra layout.
constexpr std::string_view kChangedKeys[] = {kMode, kPicture, kCommon};

bool IsPictureMode(std::string_view sMode) {
    for (const std::string_view sPicture : {"stretch", "fit", "crop", "center", "tile", "screen"}) {
        if (sMode == sPicture) {
            return true;
        }
    }
    return false;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// A group header "[name]": the text up to the last "]", as GLib reads it.
std::optional<std::string_view> GroupName(std::string_view sLine) {
    const std::string_view s = TrimRight(TrimLeft(sLine));
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') {
        return std::nullopt;
    }
    return s.substr(1, s.size() - 2);
}

// The key of a line "key=value"; nothing for comments, headers and other lines.
std::optional<std::string_view> KeyName(std::string_view sLine) {
    const std::string_view s = TrimLeft(sLine);
    const std::size_t iEqual = s.find('=');
    if (s.empty() || s.front() == '#' || s.front() == '[' || iEqual == std::string_view::npos) {
        return std::nullopt;
    }
    return TrimRight(s.substr(0, iEqual));
}

std::string_view RawValue(std::string_view sLine) {
    return TrimRight(TrimLeft(sLine.substr(sLine.find('=') + 1)));
}

// GLib's escapes of a string value: "\s" (a space), "\n", "\t", "\r", "\\". Nothing for any
// other escape, which GLib rejects too.
std::optional<std::string> UnescapeValue(std::string_view sRaw) {
    std::string sValue;
    for (std::size_t i = 0; i < sRaw.size(); ++i) {
        if (sRaw[i] != '\\') {
            sValue += sRaw[i];
            continue;
        }
        if (++i == sRaw.size()) {
            return std::nullopt;
        }
        switch (sRaw[i]) {
        case 's':
            sValue += ' ';
            break;
        case 'n':
            sValue += '\n';
            break;
        case 't':
            sValue += '\t';
            break;
        case 'r':
            sValue += '\r';
            break;
        case '\\':
            sValue += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return sValue;
}

std::string EscapeValue(std::string_view sValue) {
    std::string sRaw;
    for (std::size_t i = 0; i < sValue.size(); ++i) {
        const char c = sValue[i];
        if (c == ' ' && i == 0) {
            sRaw += "\\s"; // a leading blank would be trimmed away
        } else if (c == '\n') {
            sRaw += "\\n";
        } else if (c == '\t') {
            sRaw += "\\t";
        } else if (c == '\r') {
            sRaw += "\\r";
        } else if (c == '\\') {
            sRaw += "\\\\";
        } else {
            sRaw += c;
        }
    }
    return sRaw;
}

// Raw bytes carried in the UTF-16 extra layout one byte a character, so that a line that
// is not UTF-8 comes back unchanged too.
std::u16string BytesToText(std::string_view sBytes) {
    std::u16string s;
    for (const char c : sBytes) {
        s += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return s;
}

std::optional<std::string> TextToBytes(std::u16string_view sText) {
    std::string s;
    for (const char16_t c : sText) {
        if (c > 0xFF) {
            return std::nullopt;
        }
        s += static_cast<char>(c);
    }
    return s;
}

std::string NumberText(std::size_t i) {
    return std::to_string(i);
}

std::u16string Wide(std::string_view s) {
    return std::u16string(s.begin(), s.end()); // ASCII names only
}

// Which file a name stands for: a save that replaces the file (as every atomic save does)
// gives another, even when the bytes are the same. Nothing while there is no file.
using TFileIdentity = std::pair<dev_t, ino_t>;
std::optional<TFileIdentity> IdentityOf(const std::string& sName) {
    struct stat info {};
    if (stat(sName.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return TFileIdentity{info.st_dev, info.st_ino};
}

// Runs the program (args[0], found on PATH) until it ends, for a bounded time.
void RunBounded(const std::vector<std::string>& args) {
    TMyProcess process = StartProgram(args);
    const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
    while (process.IsValid() && !process.HasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(process.Pid(), SIGKILL); // it ignores SIGTERM while it starts
            return;                       // the handle reaps it
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

// One monitor's file as lines; Exists tells whether it was the user's file (rather than the
// system one, or nothing).
struct TMyPcmanfmWallpaperStore::TFile {
    bool Exists = false;
    std::vector<std::string> Lines;
    bool FinalNewline = true;

    static TFile Parse(std::string_view sText, bool bExists) {
        TFile file{bExists, {}, sText.empty() || sText.back() == '\n'};
        if (!sText.empty() && sText.back() == '\n') {
            sText.remove_suffix(1);
        }
        std::size_t iStart = 0;
        while (!sText.empty() && iStart <= sText.size()) {
            const std::size_t iEnd = std::min(sText.find('\n', iStart), sText.size());
            file.Lines.emplace_back(sText.substr(iStart, iEnd - iStart));
            iStart = iEnd + 1;
        }
        return file;
    }
    std::string Text() const {
        std::string s;
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            s += Lines[i];
            if (i + 1 < Lines.size() || FinalNewline) {
                s += '\n';
            }
        }
        return s;
    }
    // The last line of the key in a "[*]" group (GLib merges repeated groups, and the last
    // line of a key wins).
    std::optional<std::size_t> FindKey(std::string_view sKey) const {
        std::optional<std::size_t> iFound;
        bool bInGroup = false;
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            if (const auto sGroup = GroupName(Lines[i])) {
                bInGroup = *sGroup == kGroup;
            } else if (bInGroup && KeyName(Lines[i]) == sKey) {
                iFound = i;
            }
        }
        return iFound;
    }
    std::optional<std::string> Value(std::string_view sKey) const {
        const std::optional<std::size_t> i = FindKey(sKey);
        return i ? UnescapeValue(RawValue(Lines[*i])) : std::nullopt;
    }
    // Replaces the key's line, or adds it after the last key of the last "[*]" group (a new
    // group at the end when there is none); no line removes it.
    void SetLine(std::string_view sKey, const std::optional<std::string>& sLine) {
        const std::optional<std::size_t> iLine = FindKey(sKey);
        if (iLine && sLine) {
            Lines[*iLine] = *sLine;
        } else if (iLine) {
            Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(*iLine));
        } else if (sLine) {
            std::optional<std::size_t> iAfter;
            bool bInGroup = false;
            for (std::size_t i = 0; i < Lines.size(); ++i) {
                if (const auto sGroup = GroupName(Lines[i])) {
                    bInGroup = *sGroup == kGroup;
                    iAfter = bInGroup ? std::optional(i) : iAfter;
                } else if (bInGroup && KeyName(Lines[i])) {
                    iAfter = i;
                }
            }
            if (!iAfter) {
                Lines.emplace_back("[*]");
                iAfter = Lines.size() - 1;
            }
            Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(*iAfter + 1), *sLine);
        }
    }
    void Set(std::string_view sKey, std::string_view sValue) {
        SetLine(sKey, std::string(sKey) + "=" + EscapeValue(sValue));
    }
    // The picture it shows; empty for none.
    std::string Picture() const {
        if (!IsPictureMode(Value(kMode).value_or(""))) {
            return {};
        }
        // Separate pictures per workspace: the first one stands for them all.
        if (Value(kCommon) == "0") {
            if (const auto sFirst = Value("wallpaper0")) {
                return *sFirst;
            }
        }
        return Value(kPicture).value_or("");
    }
};

TMyPcmanfmWallpaperStore::TMyPcmanfmWallpaperStore(TMyPcmanfmConfig config,
                                                   std::function<std::size_t()> monitorCount,
                                                   TMyPcmanfmShow show)
    : FConfig(std::move(config)), FMonitorCount(std::move(monitorCount)), FShow(std::move(show)) {}

std::string TMyPcmanfmWallpaperStore::ProfileFromArguments(const std::vector<std::string>& argv) {
    std::string sProfile = "default";
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string_view sArg = argv[i];
        if ((sArg == "--profile" || sArg == "-p") && i + 1 < argv.size()) {
            sProfile = argv[++i];
        } else if (sArg.starts_with("--profile=")) {
            sProfile = sArg.substr(10);
        } else if (sArg.starts_with("-p") && sArg.size() > 2 && sArg[2] != '-') {
            sProfile = sArg.substr(2);
        } else if (sArg == "--") {
            break;
        }
    }
    return sProfile;
}

std::string TMyPcmanfmWallpaperStore::ConfigHomeFromEnvironment(
    const std::map<std::string, std::string>& environment) {
    const auto config = environment.find("XDG_CONFIG_HOME");
    if (config != environment.end() && config->second.starts_with('/')) {
        return config->second;
    }
    const auto home = environment.find("HOME");
    return home != environment.end() && home->second.starts_with('/') ? home->second + "/.config"
                                                                      : std::string();
}

std::unique_ptr<TMyPcmanfmWallpaperStore>
TMyPcmanfmWallpaperStore::ForRunningDesktop(const std::vector<std::string>& argv,
                                            const std::map<std::string, std::string>& environment,
                                            std::function<std::size_t()> monitorCount) {
    TMyPcmanfmConfig config{ConfigHomeFromEnvironment(environment), ProfileFromArguments(argv)};
    auto show = [sProgram = argv.empty() ? std::string("pcmanfm") : argv[0],
                 sProfile = config.Profile](const std::string& sPicture, std::string_view sMode) {
        std::vector<std::string> args{sProgram, "--profile=" + sProfile};
        if (!sPicture.empty()) {
            args.push_back("--set-wallpaper=" + sPicture);
        }
        args.push_back("--wallpaper-mode=" + std::string(sMode));
        RunBounded(args);
    };
    return std::make_unique<TMyPcmanfmWallpaperStore>(std::move(config), std::move(monitorCount),
                                                      std::move(show));
}

std::string TMyPcmanfmWallpaperStore::UserFileName(std::size_t iMonitor) const {
    return FConfig.ConfigHome + "/pcmanfm/" + FConfig.Profile + "/desktop-items-" +
           NumberText(iMonitor) + ".conf";
}

std::size_t TMyPcmanfmWallpaperStore::MonitorCount() const {
    return std::clamp<std::size_t>(FMonitorCount ? FMonitorCount() : 1, 1, kMaxMonitors);
}

bool TMyPcmanfmWallpaperStore::CanOpenValues() {
    // A profile is one folder name: anything else would write outside pcmanfm's folder.
    const std::string& sProfile = FConfig.Profile;
    return !FConfig.ConfigHome.empty() && !sProfile.empty() && sProfile != "." &&
           sProfile != ".." && sProfile.find('/') == std::string::npos;
}

std::optional<TMyPcmanfmWallpaperStore::TFile>
TMyPcmanfmWallpaperStore::Load(std::size_t iMonitor, bool bSystemFallback) const {
    if (!const_cast<TMyPcmanfmWallpaperStore*>(this)->CanOpenValues()) {
        return std::nullopt;
    }
    const std::u16string sUser = Utf8ToUtf16(UserFileName(iMonitor)).value_or(u"");
    if (SomethingAtPath(sUser)) {
        const std::optional<std::string> sText = ReadSmallFile(sUser, kMaxFileSize);
        return sText ? std::optional(TFile::Parse(*sText, true)) : std::nullopt;
    }
    const std::string sSystem = FConfig.SystemConfigDir + "/pcmanfm/" + FConfig.Profile +
                                "/desktop-items-" + NumberText(iMonitor) + ".conf";
    const std::optional<std::string> sText =
        bSystemFallback ? ReadSmallFile(Utf8ToUtf16(sSystem).value_or(u""), kMaxFileSize)
                        : std::nullopt;
    return TFile::Parse(sText.value_or(""), false);
}

std::optional<std::u16string> TMyPcmanfmWallpaperStore::ReadValue(std::u16string_view sName) {
    const std::optional<TFile> file = Load(0, true);
    if (!file) {
        return std::nullopt;
    }
    const std::string sMode = file->Value(kMode).value_or("");
    if (sName == u"TileWallpaper") {
        return sMode == "tile" ? u"1" : u"0";
    }
    if (sName == u"WallpaperStyle") {
        return sMode == "tile" ? u"1" : sMode == "stretch" ? u"2" : u"0";
    }
    return std::nullopt;
}

bool TMyPcmanfmWallpaperStore::WriteValue(std::u16string_view sName, std::u16string_view sValue) {
    if (!CanOpenValues()) {
        return false;
    }
    if (sName == u"TileWallpaper") {
        FsTile = sValue;
        return true;
    }
    if (sName != u"WallpaperStyle") {
        return false;
    }
    FsMode = FsTile != u"0" || sValue == u"1" ? "tile" : sValue == u"2" ? "stretch" : "center";
    // A desktop without a picture keeps its colour: the mode waits for the next picture.
    std::vector<std::optional<TFile>> files;
    for (std::size_t i = 0; i < MonitorCount(); ++i) {
        std::optional<TFile> file = Load(i, true);
        if (!file) {
            return false;
        }
        if (IsPictureMode(file->Value(kMode).value_or(""))) {
            file->Set(kMode, FsMode);
        }
        files.push_back(std::move(file));
    }
    return Commit(files);
}

std::optional<std::u16string> TMyPcmanfmWallpaperStore::GetDesktopWallpaper() {
    const std::optional<TFile> file = Load(0, true);
    if (!file) {
        return std::nullopt;
    }
    return Utf8ToUtf16(file->Picture());
}

bool TMyPcmanfmWallpaperStore::SetDesktopWallpaper(std::u16string_view sFileName) {
    if (!CanOpenValues()) {
        return false;
    }
    const std::string sPicture = Utf16ToUtf8(sFileName);
    std::vector<std::optional<TFile>> files;
    for (std::size_t i = 0; i < MonitorCount(); ++i) {
        std::optional<TFile> file = Load(i, true);
        if (!file) {
            return false;
        }
        if (sPicture.empty()) {
            file->Set(kMode, "color");
        } else {
            const std::string sMode = file->Value(kMode).value_or("");
            file->Set(kMode, !FsMode.empty()        ? FsMode
                             : IsPictureMode(sMode) ? sMode
                                                    : std::string("center"));
            file->Set(kPicture, sPicture);
            file->Set(kCommon, "1");
        }
        files.push_back(std::move(file));
    }
    return Commit(files);
}

bool TMyPcmanfmWallpaperStore::Commit(const std::vector<std::optional<TFile>>& files) {
    bool bWritten = true;
    const auto put = [&](std::size_t i) {
        const std::string sName = UserFileName(i);
        if (!files[i]) {
            std::error_code ignored;
            std::filesystem::remove(sName, ignored);
            return;
        }
        const std::u16string sWide = Utf8ToUtf16(sName).value_or(u"");
        const std::string sText = files[i]->Text();
        if (ReadSmallFile(sWide, kMaxFileSize) == sText) {
            return;
        }
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(sName).parent_path(), ignored);
        bWritten = WriteFileAtomically(sWide, sText) && bWritten;
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        put(i);
    }
    if (!bWritten) {
        return false;
    }
    if (FShow) {
        std::vector<std::optional<TFileIdentity>> written;
        for (std::size_t i = 0; i < files.size(); ++i) {
            written.push_back(IdentityOf(UserFileName(i)));
        }
        const std::optional<TFile> first = Load(0, true);
        const std::string sMode = first ? first->Value(kMode).value_or("color") : "color";
        FShow(first ? first->Picture() : std::string(), IsPictureMode(sMode) ? sMode : "color");
        // The desktop saves its own version of the files a moment after the command returns
        // (half a second here), replacing each file; ours go back over it once it has, or
        // after a bound when it never does.
        const auto deadline = std::chrono::steady_clock::now() + kDesktopSaveBound;
        const auto saved = [&] {
            for (std::size_t i = 0; i < files.size(); ++i) {
                if (IdentityOf(UserFileName(i)) == written[i]) {
                    return false;
                }
            }
            return true;
        };
        while (!saved() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            put(i);
        }
    }
    return bWritten;
}

std::uint32_t TMyPcmanfmWallpaperStore::GetDesktopColor() {
    const std::optional<TFile> file = Load(0, true);
    const std::optional<std::string> sColor = file ? file->Value("desktop_bg") : std::nullopt;
    return sColor ? ColorFromHexText(*sColor).value_or(0) : 0;
}

TMyInstalledWallpaper
TMyPcmanfmWallpaperStore::FindInstalledWallpaper(std::u16string_view sFileName) {
    if (!CanOpenValues()) {
        return TMyInstalledWallpaper::Unknown;
    }
    const std::string sPicture = Utf16ToUtf8(sFileName);
    for (std::size_t i = 0; i < MonitorCount(); ++i) {
        const std::optional<TFile> file = Load(i, true);
        if (!file) {
            return TMyInstalledWallpaper::Unknown;
        }
        if (sPicture.empty() || file->Picture() != sPicture) {
            return TMyInstalledWallpaper::Replaced;
        }
    }
    return TMyInstalledWallpaper::Shown;
}

std::u16string TMyPcmanfmWallpaperStore::SaveExtraLayout() {
    TMyKeyValues values;
    const std::size_t iCount = MonitorCount();
    values.emplace_back(u"monitors", Wide(NumberText(iCount)));
    for (std::size_t i = 0; i < iCount; ++i) {
        const std::optional<TFile> file = Load(i, false);
        if (!file) {
            return {}; // a file we cannot read is never written over on the way back
        }
        const std::u16string sPrefix = Wide(NumberText(i)) + u".";
        values.emplace_back(sPrefix + u"file", file->Exists ? u"present" : u"missing");
        for (const std::string_view sKey : kChangedKeys) {
            if (const std::optional<std::size_t> iLine = file->FindKey(sKey)) {
                values.emplace_back(sPrefix + Wide(sKey), BytesToText(file->Lines[*iLine]));
            }
        }
    }
    return *Utf8ToUtf16(FormatKeyValueText(values));
}

void TMyPcmanfmWallpaperStore::RestoreExtraLayout(std::u16string_view sLayout) {
    const std::optional<TMyKeyValues> values = ParseKeyValueText(Utf16ToUtf8(sLayout));
    if (!values || !CanOpenValues()) {
        return;
    }
    const std::int32_t iCount =
        WallpaperValueToInt(FindKeyValue(*values, u"monitors").value_or(u""));
    if (iCount <= 0 || static_cast<std::size_t>(iCount) > kMaxMonitors) {
        return;
    }
    std::vector<std::optional<TFile>> files;
    for (std::size_t i = 0; i < static_cast<std::size_t>(iCount); ++i) {
        const std::u16string sPrefix = Wide(NumberText(i)) + u".";
        const std::optional<std::u16string> sState = FindKeyValue(*values, sPrefix + u"file");
        std::optional<TFile> file = Load(i, false);
        if (!sState || !file) {
            return;
        }
        if (*sState == u"missing") {
            files.emplace_back(); // pcmanfm falls back to its defaults again
            continue;
        }
        for (const std::string_view sKey : kChangedKeys) {
            const std::optional<std::u16string> sLine = FindKeyValue(*values, sPrefix + Wide(sKey));
            const std::optional<std::string> sBytes = sLine ? TextToBytes(*sLine) : std::nullopt;
            if (sLine && (!sBytes || KeyName(*sBytes) != sKey)) {
                return; // not a line we saved
            }
            file->SetLine(sKey, sBytes);
        }
        files.push_back(std::move(file));
    }
    Commit(files);
}

} // namespace skivra
