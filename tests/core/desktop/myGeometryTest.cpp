/*
 * Tests the geometry helpers. DirectionAngle and DirectionName are run over a table of drags from
 * the origin and with a threshold that is not square. RectWidth, RectHeight and CenterRect get
 * worked rectangles, including a width too large for int32.
 */
#include "core/desktop/myGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace skivra {
namespace {

TEST(DirectionName, NamesTheDirectionOfADrag) {
    struct Case {
        TMyPoint p2; // from (0, 0)
        int32_t iAngle;
        std::u16string sName;
    };
    // Drags inside the threshold give angle -1 and no name. Angles grow counter-clockwise with y
    // pointing down, so (0, -100) is 90. The exact diagonals show which neighbour wins: 45 is
    // right, 135 up, 225 left and 315 down.
    const Case aCases[] = {
        {{10, -10}, -1, u""},
        {{12, 12}, -1, u""},
        {{100, 0}, 0, u"右"},
        {{0, -100}, 90, u"上"},
        {{-100, 0}, 180, u"左"},
        {{0, 100}, 270, u"下"},
        {{100, -100}, 45, u"右"},
        {{100, -101}, 45, u"右"},
        {{100, -102}, 46, u"上"},
        {{-100, -100}, 135, u"上"},
        {{-100, -101}, 135, u"上"},
        {{-100, 100}, 225, u"左"},
        {{-100, 102}, 226, u"下"},
        {{100, 100}, 315, u"下"},
        {{100, 101}, 315, u"下"},
        {{100, 102}, 314, u"下"},
        {{5, 50}, 270, u"下"},
        {{13, 5}, 0, u"右"},
        // Nearly level to the right: the angle rounds to 360, which is right too.
        {{10000, 13}, 360, u"右"},
    };
    // The common drag threshold of 4 x 4 pixels.
    const TMySize threshold{4, 4};
    for (const Case& c : aCases) {
        EXPECT_EQ(DirectionAngle({0, 0}, c.p2, threshold), c.iAngle) << c.p2.X << "," << c.p2.Y;
        EXPECT_EQ(DirectionName({0, 0}, c.p2, threshold), c.sName) << c.p2.X << "," << c.p2.Y;
    }
}

TEST(DirectionName, FollowsTheDragThreshold) {
    // With a 10 x 1 threshold, 30 pixels sideways still names nothing while 4 pixels down names a
    // direction.
    EXPECT_EQ(DirectionName({0, 0}, {30, 0}, {10, 1}), u"");
    EXPECT_EQ(DirectionName({0, 0}, {0, 4}, {10, 1}), u"下");
}

TEST(Rectangles, SizesAndCentring) {
    EXPECT_EQ(RectWidth({10, 20, 110, 70}), 100);
    EXPECT_EQ(RectHeight({10, 20, 110, 70}), 50);
    // The second rectangle keeps its size and is centred in the first: (100 - 30) / 2 = 35 and (50
    // - 21) / 2 truncates to 14.
    EXPECT_EQ(CenterRect({0, 0, 100, 50}, {7, 7, 37, 28}), (TMyRect{35, 14, 65, 35}));
    // A larger rectangle overhangs: (10 - 15) / 2 truncates to -2, and -2 + 15 = 13.
    EXPECT_EQ(CenterRect({0, 0, 10, 10}, {0, 0, 15, 15}), (TMyRect{-2, -2, 13, 13}));
    // Negative bounds: -100 + (100 - 10) / 2 = -55 and -100 + (100 - 11) / 2 = -56.
    EXPECT_EQ(CenterRect({-100, -100, 0, 0}, {0, 0, 10, 11}), (TMyRect{-55, -56, -45, -45}));
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // kMax - kMin does not fit in int32, so RectWidth throws range_error instead of wrapping.
    EXPECT_THROW(RectWidth({kMin, 0, kMax, 0}), std::range_error);
}

} // namespace
} // namespace skivra
