/*
 * Checks that nested begin and end calls keep a depth count, so the hooks fire only when the
 * outermost section opens and closes, and that the scoped guard closes its section when an
 * exception unwinds. Each test installs hooks that append to a log string. Teardown ends any
 * section still open and clears the hooks, so the next test starts at depth zero.
 */
#include "core/player/myBusySection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace skivra {
namespace {

class BusySectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetBusySectionHooks({[this] { sLog += "enter;"; },
                             [this] {
                                 sLog += "leave;";
                             }});
    }
    void TearDown() override {
        // This is a loop because a failing test can leave several nested sections open, and one
        // call would close only one of them.
        while (IsInFunc()) {
            EndFunc();
        }
        SetBusySectionHooks({});
    }
    std::string sLog;
};

TEST_F(BusySectionTest, OnlyTheOutermostSectionTouchesTheWindow) {
    EXPECT_FALSE(IsInFunc());
    BeginFunc();
    BeginFunc();
    EXPECT_TRUE(IsInFunc());
    EndFunc();
    EXPECT_TRUE(IsInFunc());
    EXPECT_EQ(sLog, "enter;");
    EndFunc();
    EXPECT_FALSE(IsInFunc());
    EXPECT_EQ(sLog, "enter;leave;");
    // An unmatched end neither refreshes again nor opens anything.
    EndFunc();
    EXPECT_FALSE(IsInFunc());
    EXPECT_EQ(sLog, "enter;leave;");
}

TEST_F(BusySectionTest, ScopedSectionClosesOnException) {
    try {
        TMyBusySection outer;
        TMyBusySection inner;
        // Both guards unwind here, inner first. A single enter and a single leave in the log show
        // that the depth was counted and not reset.
        throw std::runtime_error("scan failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(IsInFunc());
    EXPECT_EQ(sLog, "enter;leave;");
}

} // namespace
} // namespace skivra
