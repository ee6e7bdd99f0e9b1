/*
 * Runs whole-program tests against a private folder set: SetUp checks the tools and the X display,
 * then MakeFolders creates the data and runtime folders under the test's temporary folder. Every
 * program start gets an environment that points the program at those folders, so a later lookup of
 * processes by SKIVRA_DATA_DIR finds only this test's players and sub-players. Windows are picked
 * from desktop.Windows() by owner pid, type and size. External tools write into one shared log.
 * The playlist and settings files are seeded before a start and read back afterwards. TearDown
 * kills whatever is left and keeps logs and screenshots when needed.
 */
#include "e2e/e2eSession.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace skivra::e2e {

namespace {

// The programs a test's processes run: the player's, and the sub-player's own.
const std::vector<std::string> kPrograms = {SKIVRA_PROGRAM, SKIVRA_SUBPLAYER_PROGRAM};

// The settings file as plain text: a UTF-16 file (by its byte-order mark) is narrowed,
// which is enough for the ASCII keys and values the tests read.
std::string SettingsText(const std::string& sRaw) {
    // A UTF-16 little-endian byte-order mark (FF FE) means each following pair is low byte then
    // high byte, and a character whose high byte is not zero becomes '?'. For example, FF FE 'A'
    // 00 '=' 00 gives "A=". An odd last byte is dropped by the i + 1 < size bound.
    if (sRaw.size() >= 2 && static_cast<unsigned char>(sRaw[0]) == 0xFF &&
        static_cast<unsigned char>(sRaw[1]) == 0xFE) {
        std::string sNarrow;
        for (std::size_t i = 2; i + 1 < sRaw.size(); i += 2) {
            sNarrow.push_back(sRaw[i + 1] == 0 ? sRaw[i] : '?');
        }
        return sNarrow;
    }
    // A UTF-8 byte-order mark, as SeedPlaylist writes, is cut off; any other text is returned
    // unchanged.
    if (sRaw.rfind("\xEF\xBB\xBF", 0) == 0) {
        return sRaw.substr(3);
    }
    return sRaw;
}

// Splits on '\n' and drops one trailing '\r', so CR LF and LF files give the same lines. A last
// line without a newline is still kept, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& sText) {
    std::vector<std::string> lines;
    std::istringstream in(sText);
    std::string sLine;
    while (std::getline(in, sLine)) {
        if (!sLine.empty() && sLine.back() == '\r') {
            sLine.pop_back();
        }
        lines.push_back(sLine);
    }
    return lines;
}

// Only spaces and tabs are trimmed. On an all-blank string both finds return npos, and the check
// returns an empty string instead of calling substr.
std::string Trim(const std::string& s) {
    const std::size_t iStart = s.find_first_not_of(" \t");
    const std::size_t iEnd = s.find_last_not_of(" \t");
    return iStart == std::string::npos ? std::string() : s.substr(iStart, iEnd - iStart + 1);
}

// Both the video window and an icon manager's window carry this type. ShownWindows leaves such
// windows out, and VideoWindow requires it.
bool IsDesktopType(const TWindowFacts& w) {
    for (const std::string& sType : w.Types) {
        if (sType == "_NET_WM_WINDOW_TYPE_DESKTOP") {
            return true;
        }
    }
    return false;
}

bool IsHidden(const TWindowFacts& w) {
    for (const std::string& sState : w.States) {
        if (sState == "_NET_WM_STATE_HIDDEN") {
            return true;
        }
    }
    return false;
}

} // namespace

void TE2eTest::SetUp() {
    RequireTools();
    ASSERT_TRUE(desktop.IsOpen()) << "no X server at DISPLAY=" << desktop.Name();
    // The folders are created last, under the per-test temporary folder, so each test starts with
    // an empty data folder.
    MakeFolders();
}

void TE2eTest::MakeFolders() {
    FsDataDir = FTemp.Path() + "/data";
    FsRuntimeDir = FTemp.Path() + "/run";
    FsToolLog = FTemp.Path() + "/tools.log";
    std::filesystem::create_directories(FsDataDir);
    std::filesystem::create_directories(FsRuntimeDir);
    // The XDG base-directory rules expect the runtime folder to be accessible to its owner only.
    chmod(FsRuntimeDir.c_str(), 0700);
}

void TE2eTest::RequireTools() {
    // The whole-program tests look and type as a user does; scripts/deps installs these.
    for (const char* pTool : {"xdotool", "feh", "gst-launch-1.0"}) {
        ASSERT_TRUE(HasTool(pTool)) << pTool << " is missing: run scripts/deps";
    }
}

void TE2eTest::TearDown() {
    // Whatever the test left running goes now, before its folders are removed.
    for (pid_t pid : FindProcesses(kPrograms, "SKIVRA_DATA_DIR", FsDataDir)) {
        kill(pid, SIGKILL);
    }
    WaitFor([&] { return FindProcesses(kPrograms, "SKIVRA_DATA_DIR", FsDataDir).empty(); },
            std::chrono::seconds(10));
    // SKIVRA_E2E_KEEP_SHOTS=1 keeps the screenshots of a passing test too, to look at.
    const char* pKeep = std::getenv("SKIVRA_E2E_KEEP_SHOTS");
    // A passing test returns here unless SKIVRA_E2E_KEEP_SHOTS is set to something other than
    // empty or "0".
    if (!HasFailure() && !(pKeep && *pKeep && std::string_view(pKeep) != "0")) {
        return;
    }
    // Program and tool logs are printed only on failure; the wallpaper and the labelled shots are
    // saved in both cases.
    if (HasFailure()) {
        for (const std::string& sLog : FLogs) {
            std::printf("---- %s\n%s", sLog.c_str(), ReadWholeFile(sLog).c_str());
        }
        std::printf("---- tools\n%s", ReadWholeFile(FsToolLog).c_str());
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after suite and test (for example
    // skivra-e2e-IconManagerTest.KilledPlayer...), so a rerun writes over the same files.
    const std::string sFolder = std::filesystem::temp_directory_path().string() + "/skivra-e2e-" +
                                info->test_suite_name() + "." + info->name();
    std::filesystem::create_directories(sFolder);
    FWallpaper.SavePpm(sFolder + "/wallpaper.ppm");
    for (const auto& [sLabel, shot] : FShots) {
        shot.SavePpm(sFolder + "/" + sLabel + ".ppm");
    }
    std::printf("screenshots of the test: %s\n", sFolder.c_str());
}

std::map<std::string, std::string> TE2eTest::ProgramEnvironment() const {
    std::map<std::string, std::string> env = {
        {"SKIVRA_DATA_DIR", FsDataDir},
        {"XDG_RUNTIME_DIR", FsRuntimeDir},
        {"XDG_CONFIG_HOME", FTemp.Path() + "/config"},
        {"QT_QPA_PLATFORM", "xcb"},
        {"DISPLAY", desktop.Name()},
        // The texts the tests look for are the Japanese ones: the program speaks Japanese
        // only under a Japanese locale (the messages' category alone, so that the sort
        // order stays the environment's).
        {"LC_MESSAGES", "ja_JP.UTF-8"},
        {"LANGUAGE", ""},
    };
    // No sound server: the audio goes to a clocked sink that plays nothing.
    const char* pSink = std::getenv("SKIVRA_AUDIO_SINK");
    // A non-empty SKIVRA_AUDIO_SINK in the test's own environment wins over the fake sink.
    env["SKIVRA_AUDIO_SINK"] = pSink && *pSink ? pSink : "fakesink sync=true";
    return env;
}

TChild TE2eTest::StartProgram(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {SKIVRA_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    // FiStarts numbers the logs start-1.log, start-2.log and so on, so a second start within one
    // test does not overwrite the first log.
    const std::string sLog = FTemp.Path() + "/start-" + std::to_string(++FiStarts) + ".log";
    FLogs.push_back(sLog);
    return Spawn(argv, ProgramEnvironment(), sLog);
}

std::vector<pid_t> TE2eTest::Players() const {
    std::vector<pid_t> players;
    // A player is a process of the main program with "/SUBPLAYER" nowhere among its arguments,
    // whereas SubPlayers requires it exactly as the first argument.
    for (pid_t pid : FindProcesses({SKIVRA_PROGRAM}, "SKIVRA_DATA_DIR", FsDataDir)) {
        bool bSub = false;
        for (const std::string& sArg : ProcessArguments(pid)) {
            bSub = bSub || sArg == "/SUBPLAYER";
        }
        if (!bSub && IsRunning(pid)) {
            players.push_back(pid);
        }
    }
    return players;
}

std::vector<pid_t> TE2eTest::SubPlayers() const {
    std::vector<pid_t> subs;
    for (pid_t pid : FindProcesses(kPrograms, "SKIVRA_DATA_DIR", FsDataDir)) {
        const std::vector<std::string> args = ProcessArguments(pid);
        if (args.size() > 1 && args[1] == "/SUBPLAYER" && IsRunning(pid)) {
            subs.push_back(pid);
        }
    }
    return subs;
}

std::vector<TWindowFacts> TE2eTest::ShownWindows(pid_t pid) const {
    std::vector<TWindowFacts> shown;
    for (const TWindowFacts& w : desktop.Windows()) {
        // Windows of 1 pixel or less in either dimension are left out.
        if (w.Pid == pid && w.Viewable && !IsDesktopType(w) && w.Box.Width > 1 &&
            w.Box.Height > 1) {
            shown.push_back(w);
        }
    }
    return shown;
}

std::optional<TWindowFacts> TE2eTest::MainWindow(pid_t player) const {
    // The first match in desktop.Windows() order wins: a viewable, not hidden window wider than
    // 100 pixels with no type or the normal type first.
    for (const TWindowFacts& w : desktop.Windows()) {
        // Qt names the main window's class after the program; boxes are dialogs.
        const bool bNormal = w.Types.empty() || w.Types.front() == "_NET_WM_WINDOW_TYPE_NORMAL";
        if (w.Pid == player && w.Viewable && bNormal && !IsHidden(w) && w.Box.Width > 100) {
            return w;
        }
    }
    return std::nullopt;
}

std::optional<TWindowFacts> TE2eTest::VideoWindow() const {
    const std::vector<pid_t> subs = SubPlayers();
    for (const TWindowFacts& w : desktop.Windows()) {
        // Any sub-player of this test may own the video window; the first viewable desktop-type
        // one is returned.
        if (w.Viewable && IsDesktopType(w) &&
            std::find(subs.begin(), subs.end(), w.Pid) != subs.end()) {
            return w;
        }
    }
    return std::nullopt;
}

TChild TE2eTest::StartPlayer(std::chrono::milliseconds bound) {
    TChild player = StartProgram();
    // These are EXPECTs, so the child is returned even after a failure, and callers check
    // HasFailure before going on.
    EXPECT_TRUE(player.IsValid());
    EXPECT_TRUE(
        WaitFor([&] { return player.HasEnded() || MainWindow(player.Pid()).has_value(); }, bound))
        << "the player's window did not show";
    EXPECT_FALSE(player.HasEnded()) << "the player ended at start";
    return player;
}

::testing::AssertionResult TE2eTest::Tool(const std::vector<std::string>& argv) {
    // All tools append to the same log, so on failure the message carries the output of earlier
    // tools too.
    const int iStatus = RunTool(argv, FsToolLog);
    if (iStatus == 0) {
        return ::testing::AssertionSuccess();
    }
    std::string sCommand;
    for (const std::string& s : argv) {
        sCommand += s + " ";
    }
    return ::testing::AssertionFailure() << sCommand << "ended with " << iStatus << ":\n"
                                         << ReadWholeFile(FsToolLog);
}

::testing::AssertionResult TE2eTest::PressKeys(unsigned long iWindow,
                                               const std::vector<std::string>& keys) {
    const std::string sWindow = std::to_string(iWindow);
    // Activation asks the window manager; without one the focus is set directly.
    const char* pFocus = desktop.HasWindowManager() ? "windowactivate" : "windowfocus";
    if (auto r = Tool({"xdotool", pFocus, "--sync", sWindow}); !r) {
        return r;
    }
    for (const std::string& sKey : keys) {
        // Modifiers held at the time are released for each key, and there is a 100 ms pause
        // between keystrokes.
        if (auto r = Tool({"xdotool", "key", "--clearmodifiers", "--delay", "100", sKey}); !r) {
            return r;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TE2eTest::ExitThroughMenu(TChild& player) {
    const std::optional<TWindowFacts> window = MainWindow(player.Pid());
    if (!window) {
        return ::testing::AssertionFailure() << "no main window to exit from";
    }
    // ファイル(&F) > 終了(&X).
    if (auto r = PressKeys(window->Id, {"alt+f", "x"}); !r) {
        return r;
    }
    if (!player.WaitEnded(std::chrono::seconds(60))) {
        return ::testing::AssertionFailure() << "the player did not end after File > Exit";
    }
    // A process ended by a signal has no exit code, so it is reported as -1 together with the
    // signal number.
    if (player.ExitCode() != 0) {
        return ::testing::AssertionFailure()
               << "the player ended with " << player.ExitCode().value_or(-1) << ", signal "
               << player.TermSignal().value_or(0);
    }
    return ::testing::AssertionSuccess();
}

void TE2eTest::SetWallpaperPicture(int iPicture) {
    // A picture whose size divides nothing on the screen, so a shifted or rescaled
    // wallpaper never matches it by chance; no black and nothing near the key colour.
    const int iWidth = 97;
    const int iHeight = 61;
    const std::string sFile = FTemp.Path() + "/user-wallpaper-" + std::to_string(iPicture) + ".ppm";
    {
        std::ofstream out(sFile, std::ios::binary);
        out << "P6\n" << iWidth << " " << iHeight << "\n255\n";
        for (int y = 0; y < iHeight; ++y) {
            for (int x = 0; x < iWidth; ++x) {
                // Each channel is 64 plus a value below 192, so it lies between 64 and 255. For
                // example, x = 40 gives 64 + 200 % 192 = 72.
                const char channels[3] = {static_cast<char>(64 + (x * 5) % 192),
                                          static_cast<char>(64 + (y * 7) % 192),
                                          static_cast<char>(64 + ((x + y) * 3) % 192)};
                // The second picture has the channels the other way round.
                for (int i = 0; i < 3; ++i) {
                    out.put(channels[iPicture == 0 ? i : 2 - i]);
                }
            }
        }
    }
    // Tiling the picture sets the root window's pixmap; the wait below only checks that a pixmap
    // exists, not what it shows.
    ASSERT_TRUE(Tool({"feh", "--no-fehbg", "--bg-tile", sFile}));
    ASSERT_TRUE(WaitFor([&] { return desktop.HasRootPixmap(); }, std::chrono::seconds(10)));
}

void TE2eTest::SetUserWallpaper(int iPicture) {
    SetWallpaperPicture(iPicture);
    ASSERT_FALSE(HasFailure());
    // The whole screen is kept as the wallpaper, so this must run before any window of the test
    // shows.
    FWallpaper = desktop.Shot();
    ASSERT_GT(FWallpaper.Width, 0);
}

void TE2eTest::ChangeUserWallpaper(int iPicture, const TShot& shown,
                                   const std::vector<TBox>& masks) {
    SetWallpaperPicture(iPicture);
    ASSERT_FALSE(HasFailure());
    // Polls until the screen, outside the masks, equals the expected shot exactly; that shot then
    // becomes the wallpaper the later checks compare against.
    ASSERT_TRUE(
        WaitFor([&] { return CountDifferences(desktop.Shot(), shown, desktop.Root(), masks) == 0; },
                std::chrono::seconds(20)))
        << "the new wallpaper does not show";
    FWallpaper = shown;
}

TShot TE2eTest::Shot(const std::string& sLabel) {
    TShot shot = desktop.Shot();
    // The running number prefixes the label (1-playing, 2-selected), so the saved files sort in
    // the order they were taken.
    FShots.emplace_back(std::to_string(FShots.size() + 1) + "-" + sLabel, shot);
    return shot;
}

void TE2eTest::SeedPlaylist(const std::vector<std::string>& files) const {
    // The paths are written exactly as given, one per CR LF line, after the UTF-8 byte-order mark.
    std::ofstream out(DataFile(".playlist"), std::ios::binary);
    out << "\xEF\xBB\xBF";
    for (const std::string& sFile : files) {
        out << sFile << "\r\n";
    }
}

void TE2eTest::SeedSettings(const std::string& sIniText) const {
    // The text is written byte for byte, so the caller supplies the CR LF line ends and the
    // section headers.
    std::ofstream(DataFile(".ini"), std::ios::binary) << sIniText;
}

std::optional<std::string> TE2eTest::SavedSetting(const std::string& sSection,
                                                  const std::string& sKey) const {
    bool bInSection = false;
    // Each header line switches bInSection, and the first matching key in the section wins. For
    // example, "[Bounds]" followed by " App_Skivra_Left = 600" gives "600". Keys are compared
    // exactly, case included.
    for (const std::string& sLine : Lines(SettingsText(ReadWholeFile(DataFile(".ini"))))) {
        const std::string sTrimmed = Trim(sLine);
        if (!sTrimmed.empty() && sTrimmed.front() == '[') {
            bInSection = sTrimmed == "[" + sSection + "]";
            continue;
        }
        const std::size_t iEqual = sTrimmed.find('=');
        if (bInSection && iEqual != std::string::npos && Trim(sTrimmed.substr(0, iEqual)) == sKey) {
            return Trim(sTrimmed.substr(iEqual + 1));
        }
    }
    return std::nullopt;
}

std::vector<std::string> TE2eTest::SavedPlaylist() const {
    std::vector<std::string> lines = Lines(SettingsText(ReadWholeFile(DataFile(".playlist"))));
    // Only trailing empty lines are removed; empty lines in the middle stay.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::vector<std::string> TE2eTest::MakeClips() {
    // Made once per build folder and shared by the tests (the script keeps what is there).
    const std::string sFolder = SKIVRA_E2E_CLIPS;
    // The script failing is only an EXPECT, so the three paths are still returned.
    EXPECT_TRUE(Tool({SKIVRA_TEST_TOOLS "/make-e2e-clips", sFolder}));
    std::vector<std::string> clips;
    for (const char* pName : {"red-sound.mp4", "green-sound.mp4", "blue-sound.mp4"}) {
        clips.push_back(sFolder + "/" + pName);
    }
    return clips;
}

} // namespace skivra::e2e
