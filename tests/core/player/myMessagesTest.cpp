/*
 * Checks that the sub-player launch text and the message text round-trip. Parsing each built
 * string with TMyParam gives back the option and the window id it carries, up to 536870911.
 */
#include "core/player/myMessages.h"

#include <gtest/gtest.h>

#include "core/player/myParam.h"

namespace skivra {
namespace {

TEST(Messages, TextsParseBackToTheirWindowIds) {
    EXPECT_EQ(SubPlayerParameters(123), u"/SUBPLAYER /FROM:123");
    EXPECT_EQ(ToSubPlayerMessage(0), u"/TO_SUBPLAYER:0");
    const TMyParam sub(SubPlayerParameters(536870911));
    EXPECT_TRUE(sub.OptionExists(kSubPlayerOption));
    EXPECT_EQ(sub.FindOption(kFromOption)->ValueInt(), 536870911);
    EXPECT_EQ(TMyParam(ToSubPlayerMessage(77)).FindOption(kToSubPlayerOption)->ValueInt(), 77);
}

} // namespace
} // namespace skivra
