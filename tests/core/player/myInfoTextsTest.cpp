// The texts of the information grid and the seek bar's hints.
#include "core/player/myInfoTexts.h"

#include "core/media/myCustomTag.h"
#include "core/text/myUnicode.h"
#include "kit/LocaleScope.h"

#include <gtest/gtest.h>

namespace skivra {
namespace {

// The original is joined after a "//" separator. An empty name still gets the separator, so only
// an empty original leaves the name alone.
TEST(InfoTextsTest, NamesCarryTheOriginalOnlyWhenThereIsOne) {
    EXPECT_EQ(InfoWithOriginal(u"歌手", u""), u"歌手");
    EXPECT_EQ(InfoWithOriginal(u"歌手", u"原曲"), u"歌手//原曲");
    EXPECT_EQ(InfoWithOriginal(u"", u"原曲"), u"//原曲");
}

TEST(InfoTextsTest, SummaryShowsSizeAndRateOnlyWhenKnown) {
    const test::LocaleScope locale("en_US");
    struct Case {
        std::int32_t iWidth, iHeight;
        double fRate, fDuration;
        std::int64_t iSize;
        const char* sWanted; // before " (write time)"
    };
    // The size prints only when width and height are both nonzero. The rate prints only when
    // nonzero, and without a size it keeps its leading blank. The duration is whole seconds with
    // hours and minutes, so 3723 gives 1:02:03. The size is rounded to a unit, so 3000 gives 3KB
    // and 1048576 gives 1.0MB.
    const Case cases[] = {
        {640, 360, 29.97, 3723.0, 1048576, "640x360 29.97fps 1:02:03秒 1.0MB"},
        {176, 144, 25.0, 1.0, 2048, "176x144 25.00fps 1秒 2KB"},
        {0, 0, 0.0, 180.0, 3000, "3:00秒 3KB"},        // audio
        {640, 0, 0.0, 65.0, 100, "1:05秒 100B"},       // half a size is no size
        {0, 0, 23.98, 5.0, 100, " 23.98fps 5秒 100B"}, // a rate without a size
        {320, 240, 0.0, 0.0, 0, "320x240 0秒 0B"},     // no length
    };
    for (const Case& c : cases) {
        TMyTagValue value;
        value.FileName = u"/media/a.mp4";
        value.VideoWidth = c.iWidth;
        value.VideoHeight = c.iHeight;
        value.VideoFrameRate = c.fRate;
        value.MediaDuration = c.fDuration;
        value.FileSize = c.iSize;
        value.FileWriteTimeInt = 133000000000000000; // 2022
        const TMyCustomTag tag(value);
        // The expected text ends with the write time as the tag itself formats it, so it must not
        // be empty for the comparison to check anything.
        ASSERT_FALSE(tag.FileWriteTimeString().empty());
        EXPECT_EQ(Utf16ToUtf8(InfoSummaryText(tag)),
                  std::string(c.sWanted) + " (" + Utf16ToUtf8(tag.FileWriteTimeString()) + ")");
    }
}

TEST(InfoTextsTest, SeekHintsAreSecondsWithOneDecimal) {
    // The input is tenths of a second: 5 is 0.5 s, 655 is 65.5 s shown as 1:05.5, and 123.0 is
    // 12.3 s.
    const std::pair<double, const char16_t*> cases[] = {
        {0, u"0.0秒"},           {5, u"0.5秒"},      {655, u"1:05.5秒"},
        {37230, u"1:02:03.0秒"}, {123.0, u"12.3秒"},
    };
    for (const auto& [fTenths, sWanted] : cases) {
        EXPECT_EQ(Utf16ToUtf8(SeekHintText(fTenths)), Utf16ToUtf8(sWanted)) << fTenths;
    }
}

} // namespace
} // namespace skivra
