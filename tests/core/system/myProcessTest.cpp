#include "core/system/myProcess.h"
#include "core/system/myProcessInfo.h"

#include "core/player/myParam.h"
#include "kit/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace skivra {
namespace {

using namespace std::chrono_literals;

TEST(CommandLine, JoinedArgumentsSplitBackUnchanged) {
    const std::vector<std::u16string> args = {
        u"/opt/my app/skivra", u"/SUBPLAYER", u"/FROM:123", u"",
        u"say \"hi\"",         u"曲 1.mp3",   u"tab\there"};
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(args)), args);
}

TEST(CommandLine, OwnCommandLineNamesThisProgram) {
    const TMyParam param(GetProcessCommandLine());
    ASSERT_GE(param.Count(), 1);
    EXPECT_NE(param.ExeName().find(u"test_system"), std::u16string::npos);
}

TEST(Launch, FileThatCannotStartReturnsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ShellExecuteProcess(u"/no/such/program", u"").IsValid());
    EXPECT_FALSE(ShellExecuteAndWaitIdle(u"/no/such/program", u"/x", 60000, [] { return false; }));
    EXPECT_FALSE(ShellExecuteAndWaitIdle(u"", u"", 60000, [] { return false; }));
    // Not a timing claim: a generous bound that only a real wait for the time-out breaks.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

TEST(Launch, ParametersReachTheNewProcess) {
    test::TempFolder temp;
    const std::string sOut = temp.Path() + "/args";
    const std::u16string sParams =
        u"-c \"printf '%s|' \"\"$@\"\" > " + *Utf8ToUtf16(sOut) + u"\" sh /FROM:42 \"a b\"";
    TMyProcess process = ShellExecuteProcess(u"/bin/sh", sParams);
    ASSERT_TRUE(process.IsValid());
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!process.HasEnded() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    std::ifstream in(sOut);
    std::string sLine;
    std::getline(in, sLine);
    EXPECT_EQ(sLine, "/FROM:42|a b|");
}

// The wait keeps asking whether the child is ready, so a message the new process sends
// during the wait is handled during the wait; here the "message" is a file the child writes.
TEST(Launch, WaitAsksUntilTheChildIsReady) {
    test::TempFolder temp;
    const std::string sFlag = temp.Path() + "/ready";
    int iAsked = 0;
    bool bAnnounced = false;
    // The child stays until the test takes the flag away, so it outlives the wait.
    const std::u16string sFlag16 = *Utf8ToUtf16(sFlag);
    const std::u16string sParams =
        u"-c \"touch " + sFlag16 + u"; while [ -e " + sFlag16 + u" ]; do sleep 0.05; done\"";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ShellExecuteAndWaitIdle(u"/bin/sh", sParams, 60000, [&] {
        ++iAsked;
        bAnnounced = std::filesystem::exists(sFlag);
        return bAnnounced;
    }));
    std::filesystem::remove(sFlag);
    EXPECT_TRUE(bAnnounced);
    EXPECT_GE(iAsked, 1);
    // It returned on the announcement, not at the 60 s time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

TEST(Launch, WaitEndsWhenTheChildEnds) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ShellExecuteAndWaitIdle(u"/bin/true", u"", 60000, [] { return false; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

// Polls for up to a minute: a loaded machine starts and ends processes late.
template <class F> bool WaitUntil(F condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A program named without a folder is found on PATH, as a shell would find it.
TEST(Launch, StartProgramFindsItOnThePath) {
    TMyProcess process = StartProgram({"true"});
    ASSERT_TRUE(process.IsValid());
    EXPECT_TRUE(WaitUntil([&] { return process.HasEnded(); }));
    EXPECT_FALSE(StartProgram({"skivra-no-such-program"}).IsValid());
    EXPECT_FALSE(StartProgram({}).IsValid());
}

// Another program's command line and environment, as an icon manager's are read to find
// its settings: the words as it got them, blanks and an empty word included.
TEST(ProcessInfo, ArgumentsAndEnvironmentOfAnotherProcess) {
    // One process that waits, without children that would outlive it.
    TMyProcess child = ShellExecuteProcess(
        u"/usr/bin/python3", u"-c \"import time; time.sleep(60)\" \"two words\" \"\"");
    ASSERT_TRUE(child.IsValid());
    std::vector<std::string> args;
    ASSERT_TRUE(WaitUntil([&] {
        args = ReadProcessArguments(child.Pid());
        return !args.empty() && args.front() == "/usr/bin/python3";
    }));
    EXPECT_EQ(args, (std::vector<std::string>{"/usr/bin/python3", "-c",
                                              "import time; time.sleep(60)", "two words", ""}));
    const std::map<std::string, std::string> env = ReadProcessEnvironment(child.Pid());
    ASSERT_NE(std::getenv("PATH"), nullptr);
    ASSERT_TRUE(env.count("PATH"));
    EXPECT_EQ(env.at("PATH"), std::getenv("PATH"));
    kill(child.Pid(), SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return child.HasEnded(); }));
    // Gone, or no process at all: nothing.
    EXPECT_TRUE(ReadProcessArguments(child.Pid()).empty());
    EXPECT_TRUE(ReadProcessEnvironment(child.Pid()).empty());
    EXPECT_TRUE(ReadProcessArguments(-1).empty());
    EXPECT_TRUE(ReadProcessEnvironment(0).empty());
}

// A tool's answer as it wrote it (blank lines, a missing line break and words that look like
// options kept), and nothing for a tool that failed, is missing or talks past the limit.
TEST(RunForOutput, ExactAnswerOrNothing) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{"printf", "%s\\n\\n", "-x value"}, "-x value\n\n"},
        {{"printf", "no line break"}, "no line break"},
        {{"true"}, ""},
        {{"sh", "-c", "echo said; exit 3"}, std::nullopt},
        {{"sh", "-c", "echo to-stderr >&2"}, ""},
        {{"sh", "-c", "kill -9 $$"}, std::nullopt},
        {{"/nonexistent/tool"}, std::nullopt},
        {{""}, std::nullopt},
        {{}, std::nullopt},
        {{"printf", "%s", "15 bytes long.."}, std::nullopt},
        {{"printf", "%s", "14 bytes long."}, "14 bytes long."},
        // Far more than a pipe holds: the tool is not left blocked writing it.
        {{"head", "-c", "1000000", "/dev/zero"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunForOutput(c.args, 15), c.expected) << (c.args.empty() ? "" : c.args.back());
    }
}

} // namespace
} // namespace skivra
