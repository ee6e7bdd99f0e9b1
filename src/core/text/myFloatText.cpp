/*
 * Converts doubles to and from settings text in a general notation with a separator the caller
 * chooses. FloatToGeneralText takes the 15 significant digits snprintf prints, strips trailing
 * zeros and lays them out in plain or exponent form. GeneralTextToFloat maps the separator back to
 * "." and lets std::from_chars read the rest. LocaleDecimalSeparator supplies a separator both can
 * take.
 */
#include "core/text/myFloatText.h"

#include "core/text/myString.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace skivra {

// Falls back to "." when localeconv gives no string, an empty one, more than one byte or a
// non-ASCII byte, so the result is always a single ASCII unit.
char16_t LocaleDecimalSeparator() {
    const std::lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && lc->decimal_point[0] != '\0' && lc->decimal_point[1] == '\0' &&
        static_cast<unsigned char>(lc->decimal_point[0]) < 0x80)
        return static_cast<char16_t>(lc->decimal_point[0]);
    return u'.';
}

std::u16string FloatToGeneralText(double fValue, char16_t cSeparator) {
    if (std::isnan(fValue))
        return u"NAN";
    if (std::isinf(fValue))
        return fValue < 0 ? u"-INF" : u"INF";
    if (fValue == 0)
        return u"0";
    // "%.14e" rounds to 15 significant digits once; everything after works on those digits.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", fValue);
    const std::string s(buf);
    const bool bNegative = s[0] == '-';
    const std::size_t iStart = bNegative ? 1 : 0;
    const std::size_t iE = s.find('e');
    // Example: 1234.5678 prints as "1.23456780000000e+03"; the leading digit plus the digits
    // between "." and "e" give "123456780000000", iExp is 3, and trimming zeros leaves "12345678".
    std::string sDigits = s.substr(iStart, 1) + s.substr(iStart + 2, iE - iStart - 2);
    const int iExp = std::atoi(s.c_str() + iE + 1);
    while (sDigits.size() > 1 && sDigits.back() == '0')
        sDigits.pop_back();

    std::string sOut = bNegative ? "-" : "";
    // A placeholder byte keeps the separator's place while the text is still narrow, since the
    // separator may be any UTF-16 unit; the widening loop swaps it in, and no other output byte is
    // 0x01.
    const char cSep = '\x01'; // replaced by the separator below
    // Exponents -5 to 14 print plainly: 1e-5 gives "0", separator, four zeros and "1", while 1e-6
    // falls to the exponent form "1E-6".
    if (iExp >= -5 && iExp < 15) {
        if (iExp < 0) {
            sOut += "0";
            sOut += cSep;
            sOut.append(static_cast<std::size_t>(-iExp - 1), '0');
            sOut += sDigits;
        } else {
            const std::size_t iWhole = static_cast<std::size_t>(iExp) + 1;
            if (sDigits.size() <= iWhole) {
                sOut += sDigits;
                sOut.append(iWhole - sDigits.size(), '0');
            } else {
                // Continuing the example: iWhole is 4, so "1234", the separator and "5678".
                sOut += sDigits.substr(0, iWhole);
                sOut += cSep;
                sOut += sDigits.substr(iWhole);
            }
        }
    } else {
        sOut += sDigits[0];
        if (sDigits.size() > 1) {
            sOut += cSep;
            sOut += sDigits.substr(1);
        }
        sOut += 'E';
        sOut += std::to_string(iExp);
    }
    // Every byte of sOut is ASCII, so widening byte by byte is exact.
    std::u16string sResult(sOut.begin(), sOut.end());
    for (char16_t& c : sResult)
        if (c == u'\x01')
            c = cSeparator;
    return sResult;
}

std::optional<double> GeneralTextToFloat(std::u16string_view sText, char16_t cSeparator) {
    sText = TrimText(sText);
    std::string s;
    s.reserve(sText.size());
    // With "," as separator, " -1,5 " becomes "-1.5", and a "." in that text is refused rather
    // than read as a separator.
    for (char16_t c : sText) {
        if (c == cSeparator)
            s += '.';
        else if (c == u'.' || c >= 0x80)
            return std::nullopt; // "." is no separator here, and no other digits exist
        else
            s += static_cast<char>(c);
    }
    std::size_t iPos = 0;
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        iPos = 1;
    // from_chars takes no "+", and would take "inf", "nan" and hexadecimal forms: only
    // digits or the separator may follow the sign.
    if (iPos >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[iPos])) || s[iPos] == '.'))
        return std::nullopt;
    double f = 0;
    const char* first = s.data() + iPos;
    const char* last = s.data() + s.size();
    // Parses only what follows the sign and negates at the end; an out-of-range value such as
    // "1E400", trailing characters or an infinite result all give nothing.
    const auto [ptr, ec] = std::from_chars(first, last, f, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(f))
        return std::nullopt;
    return s[0] == '-' ? -f : f;
}

} // namespace skivra
