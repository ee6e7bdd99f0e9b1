/*
 * Table-driven tests pin down how one INI line splits into a section name, a key name and a value,
 * and how a double is written to and read from text with a given decimal separator. Each test
 * walks an array of cases through one free function and streams the input into the failure
 * message, so a broken case names itself. The last test ties the writer to the reader and checks
 * that text from FloatToGeneralText parses back to within fifteen significant digits.
 */
#include "core/settings/myIniLine.h"
#include "core/text/myFloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace skivra {
namespace {

// Each UTF-16 unit becomes one char, so non-ASCII input such as U+3000 does not come out as its
// own character; the result only labels failures and is never compared.
std::string Narrow(std::u16string_view s) {
    return std::string(s.begin(), s.end()); // the cases below are ASCII
}

// A name is expected only when the first non-blank is "[", a "]" follows, and the text between,
// trimmed of blanks, is non-empty. Anything after that "]" is ignored, and a leading ";" or other
// text means no section.
TEST(IniLine, SectionHeaders) {
    struct Case {
        std::u16string_view sLine;
        std::optional<std::u16string_view> sName;
    };
    const Case cases[] = {
        {u"[Play]", u"Play"},
        {u"  [  Play  ]  trailing word", u"Play"}, // blanks inside and a remark after
        {u"\t[Play]\r", u"Play"},
        {u"[Pl]ay]", u"Pl"}, // the first "]" ends the name
        {u"[a b]", u"a b"},
        {u"[\u3000Play]", u"\u3000Play"}, // a full-width space is no blank
        {u"[]", std::nullopt},
        {u"[   ]", std::nullopt},
        {u"[ ]Play]", std::nullopt}, // "]" right after the blanks: empty brackets
        {u"[Play", std::nullopt},
        {u"x [Play]", std::nullopt},
        {u"; [Play]", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniSectionName(c.sLine), c.sName) << Narrow(c.sLine);
}

// The name is the text before the first "=" with its blanks trimmed, and the value is everything
// after that "=" untouched, so "a=b=c" gives "a" and "b=c". A line with no "=" gives two empty
// strings.
TEST(IniLine, KeyLines) {
    struct Case {
        std::u16string_view sLine;
        std::u16string_view sName;
        std::u16string_view sValue;
    };
    const Case cases[] = {
        {u"Volume=5", u"Volume", u"5"},
        {u"  Volume = 5 ", u"Volume", u" 5 "}, // the value keeps its blanks
        {u"a=b=c", u"a", u"b=c"},
        {u"k=\"quoted\"", u"k", u"\"quoted\""},
        {u"k=", u"k", u""},
        {u"=x", u"", u"x"},
        {u"   =x", u"", u"x"},
        {u"no value", u"", u""},
        {u"; remark", u"", u""},
        {u"; a=b", u"; a", u"b"}, // a remark holding "=" is a key line
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniKeyName(c.sLine), c.sName) << Narrow(c.sLine);
        EXPECT_EQ(IniKeyValue(c.sLine), c.sValue) << Narrow(c.sLine);
    }
}

// Expected text keeps at most 15 significant digits and drops trailing zeros and a bare point. It
// switches to "E" form, with no plus sign or leading exponent zeros, below 1E-5 and from 1E15 up.
// For example, 0.1 + 0.2 is 0.30000000000000004, which rounds at fifteen digits to "0.3".
TEST(IniFloatText, Writing) {
    struct Case {
        double f;
        std::u16string_view sText;
    };
    const Case cases[] = {
        {0.0, u"0"},
        {0.5, u"0.5"},
        {-2.25, u"-2.25"},
        {100.0, u"100"},
        {1234.5678, u"1234.5678"},
        {1.0 / 3, u"0.333333333333333"}, // 15 significant digits
        {0.1 + 0.2, u"0.3"},
        {0.00001, u"0.00001"},
        {0.000001, u"1E-6"},
        {-0.0000015, u"-1.5E-6"},
        {123456789012345.0, u"123456789012345"},
        {1e15, u"1E15"},
        {1.5e20, u"1.5E20"},
        {12.5, u"12.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToGeneralText(c.f, u'.'), c.sText) << c.f;
    EXPECT_EQ(FloatToGeneralText(1234.5, u','), u"1234,5");
    EXPECT_EQ(FloatToGeneralText(2e-7, u','), u"2E-7");
}

// Reading accepts surrounding blanks, a sign, a missing leading digit and either exponent letter.
// It rejects hex, INF, NaN, overflow, non-ASCII digits, a blank after the sign, and any separator
// other than the one passed in.
TEST(IniFloatText, Reading) {
    struct Case {
        std::u16string_view sText;
        char16_t cSeparator;
        std::optional<double> f;
    };
    const Case cases[] = {
        {u"12.5", u'.', 12.5},
        {u"  -0.25\t", u'.', -0.25},
        {u"+3", u'.', 3.0},
        {u".5", u'.', 0.5},
        {u"1E-6", u'.', 1e-6},
        {u"2.5e3", u'.', 2500.0},
        {u"12,5", u',', 12.5},
        {u"12.5", u',', std::nullopt}, // "." is not the separator there
        {u"12,5", u'.', std::nullopt},
        {u"abc", u'.', std::nullopt},
        {u"", u'.', std::nullopt},
        {u"-", u'.', std::nullopt},
        {u"1e", u'.', std::nullopt},
        {u"1e999", u'.', std::nullopt}, // out of range
        {u"INF", u'.', std::nullopt},
        {u"nan", u'.', std::nullopt},
        {u"0x10", u'.', std::nullopt},
        {u"\uFF11", u'.', std::nullopt}, // a full-width digit
        {u"- 1", u'.', std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralTextToFloat(c.sText, c.cSeparator), c.f) << Narrow(c.sText);
}

// Fifteen digits cannot always rebuild the exact double, so the check is relative: 2/3 comes back
// as 0.666666666666667, off by about 5e-16 of its size and inside the 1e-14 bound, and for -1e-300
// the bound shrinks with it to 1e-314.
TEST(IniFloatText, RoundTripsKeepFifteenDigits) {
    const double values[] = {0.1, 2.0 / 3, -1e-300, 9.87654321e123, 1e-5, 3600.125, 7.0};
    for (double f : values) {
        const std::optional<double> back = GeneralTextToFloat(FloatToGeneralText(f, u'.'), u'.');
        ASSERT_TRUE(back.has_value()) << f;
        EXPECT_NEAR(*back, f, std::abs(f) * 1e-14) << f;
    }
}

} // namespace
} // namespace skivra
