/*
 * Builds the player's display texts from a tag's numbers. Decimal digits are widened to UTF-16,
 * and each seconds value passes through the translated "%s秒" pattern of SecondsText.
 */
#include "core/player/myInfoTexts.h"

#include "core/media/myCustomTag.h"
#include "core/media/myTagFormat.h"
#include "core/text/myString.h"
#include "core/text/myUiText.h"

namespace skivra {

namespace {

std::u16string Decimal(std::int64_t iValue) {
    const std::string s = std::to_string(iValue);
    return {s.begin(), s.end()};
}

} // namespace

std::u16string InfoWithOriginal(const std::u16string& sName, const std::u16string& sOriginal) {
    // An empty original gives the name alone; "A" and "B" give "A//B".
    return sOriginal.empty() ? sName : sName + u"//" + sOriginal;
}

std::u16string InfoSummaryText(const TMyCustomTag& ATag) {
    std::u16string sText;
    if (ATag.VideoWidth() > 0 && ATag.VideoHeight() > 0) {
        sText = Decimal(ATag.VideoWidth()) + u"x" + Decimal(ATag.VideoHeight());
    }
    if (ATag.VideoFrameRate() > 0) {
        // Appended piece by piece: "u" " + a temporary" trips a false -Wrestrict in GCC 12's
        // optimised builds.
        sText += u' ';
        sText += FormatFixedDecimals(ATag.VideoFrameRate(), 2);
        sText += u"fps";
    }
    // The blank separates the size and rate part from the time only when that part was written.
    if (!sText.empty()) {
        sText += u" ";
    }
    return sText + SecondsText(FormatSeconds(ATag.MediaLength())) + u" " + ATag.FileSizeString() +
           u" (" + ATag.FileWriteTimeString() + u")";
}

std::u16string SecondsText(const std::u16string& sTime) {
    return ReplaceAll(UiText(u"%s秒"), u"%s", sTime);
}

std::u16string SeekHintText(double fTenths) {
    // Converts tenths to seconds first: a bar value of 655 is formatted as 65.5 seconds with one
    // decimal.
    return SecondsText(FormatSecondsFraction(1, fTenths / 10.0));
}

} // namespace skivra
