// Any text can arrive as a command line or as a message from the other process.
#include "core/player/myParam.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t iSize) {
    // Each pair of bytes becomes one little-endian UTF-16 code unit, and an odd last byte is
    // dropped; for example, bytes 41 00 give u'A'.
    std::u16string sText(iSize / 2, u'\0');
    for (std::size_t i = 0; i + 1 < iSize; i += 2) {
        sText[i / 2] = static_cast<char16_t>(pData[i] | (pData[i + 1] << 8));
    }
    const skivra::TMyParam param(sText);
    // Indexes run from -1 through Count, one step past each end, so lookups outside the parsed
    // items are exercised too.
    for (int i = -1; i <= param.Count(); ++i) {
        if (const auto* option = param.OptionParam(i)) {
            (void)option->ValueInt();
            (void)option->ValueFloat();
            (void)option->QuoatedValueText();
        }
        (void)param.OptStr(i);
        (void)param.UnOptStr(i);
    }
    (void)param.ShiftCmdLine();
    (void)param.PathName();
    (void)param.ValueString(u"TO_SUBPLAYER");
    // The shifted command line is parsed again, so text produced by ShiftCmdLine goes back through
    // the parser.
    const skivra::TMyParam shifted(param.ShiftCmdLine());
    (void)shifted.Count();
    return 0;
}
