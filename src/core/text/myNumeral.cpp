/*
 * Reads numbers written in file names and compares them by value. TMyNumeralValue keeps any
 * non-negative whole number as decimal digits without leading zeros, empty for zero; its
 * constructor, FromDigits, += and ShiftDecimal each keep that rule, so comparison can go by length
 * and then digit by digit. ClassifyNumeralChar maps one character to the digits it appends or to a
 * multiplier kind. ReadNumeral walks a text with it and feeds digits and multipliers to a
 * TMyNumeralReader, which builds the value of the first numeral. SplitAtNumber is the plain split
 * at the first ASCII digit run.
 */
#include "core/text/myNumeral.h"

#include <algorithm>
#include <limits>

namespace skivra {

// Takes off the lowest digit on each pass and inserts it at the front: 120 gives "0", then "20",
// then "120". Zero runs no pass and stays empty, as IsZero expects.
TMyNumeralValue::TMyNumeralValue(std::uint64_t iValue) {
    while (iValue != 0) {
        FsDigits.insert(FsDigits.begin(), static_cast<char>('0' + iValue % 10));
        iValue /= 10;
    }
}

// Strips leading zeros to keep the digit rule: "007" gives "7", and "000" or an empty run gives
// zero.
TMyNumeralValue TMyNumeralValue::FromDigits(std::string_view sDigits) {
    TMyNumeralValue value;
    const std::size_t iFirst = sDigits.find_first_not_of('0');
    if (iFirst != std::string_view::npos) {
        value.FsDigits.assign(sDigits.substr(iFirst));
    }
    return value;
}

std::optional<std::int64_t> TMyNumeralValue::ToInt64() const {
    // digits10 of int64 is 18, so at most 19 digits get through. Every 19-digit value is below
    // 2^64, so the loop cannot wrap, and the check after it rejects values from
    // 9223372036854775808 up.
    constexpr std::size_t kMaxDigits = std::numeric_limits<std::int64_t>::digits10 + 1;
    if (FsDigits.size() > kMaxDigits) {
        return std::nullopt;
    }
    std::uint64_t iValue = 0;
    for (const char ch : FsDigits) {
        iValue = iValue * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    if (iValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(iValue);
}

TMyNumeralValue& TMyNumeralValue::operator+=(const TMyNumeralValue& other) {
    // A zero operand is answered at once. Otherwise digits are added from the lowest up with a
    // carry, and because neither operand has a leading zero, neither does the sum.
    if (other.IsZero()) {
        return *this;
    }
    if (IsZero()) {
        FsDigits = other.FsDigits;
        return *this;
    }
    std::string sSum;
    sSum.reserve(std::max(FsDigits.size(), other.FsDigits.size()) + 1);
    auto itA = FsDigits.rbegin();
    auto itB = other.FsDigits.rbegin();
    int iCarry = 0;
    // The loop goes on while a carry is left: 95 + 7 gives '2' carry 1, then '0' carry 1, then
    // '1', reversed to 102.
    while (itA != FsDigits.rend() || itB != other.FsDigits.rend() || iCarry != 0) {
        int iDigit = iCarry;
        if (itA != FsDigits.rend()) {
            iDigit += *itA++ - '0';
        }
        if (itB != other.FsDigits.rend()) {
            iDigit += *itB++ - '0';
        }
        sSum.push_back(static_cast<char>('0' + iDigit % 10));
        iCarry = iDigit / 10;
    }
    std::reverse(sSum.begin(), sSum.end());
    FsDigits = std::move(sSum);
    return *this;
}

// Appending zeros multiplies by 10^iExponent. Zero gets no zeros, so it stays empty instead of
// becoming "000".
TMyNumeralValue& TMyNumeralValue::ShiftDecimal(std::size_t iExponent) {
    if (!IsZero()) {
        FsDigits.append(iExponent, '0');
    }
    return *this;
}

// Neither digit string has leading zeros, so CompareDigitRuns orders them by length and then digit
// by digit.
std::strong_ordering operator<=>(const TMyNumeralValue& a, const TMyNumeralValue& b) {
    return CompareDigitRuns(std::string_view(a.FsDigits), std::string_view(b.FsDigits));
}

namespace {

template <typename Char>
std::basic_string_view<Char> WithoutLeadingZeros(std::basic_string_view<Char> s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == Char('0')) {
        ++i;
    }
    return s.substr(i);
}

// Digit runs of equal value have equal length once their leading zeros are gone; the longer
// run is the larger number, and runs of one length compare digit by digit.
template <typename Char>
std::strong_ordering CompareRuns(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    a = WithoutLeadingZeros(a);
    b = WithoutLeadingZeros(b);
    if (a.size() != b.size()) {
        return a.size() <=> b.size();
    }
    // Runs of equal length reach this point: "12" and "19" differ at the second digit. "007" and
    // "10" were already decided by length, as "7" against "10".
    const int iResult = a.compare(b);
    return iResult <=> 0;
}

} // namespace

std::strong_ordering CompareDigitRuns(std::string_view a, std::string_view b) {
    return CompareRuns(a, b);
}

std::strong_ordering CompareDigitRuns(std::u16string_view a, std::u16string_view b) {
    return CompareRuns(a, b);
}

// Any other character gives the default result, Kind None. sDigits ends in a NUL because the array
// holds three zeroed chars and at most two are written.
TMyNumeralChar ClassifyNumeralChar(char16_t ch) {
    TMyNumeralChar info;
    // The lambda fills info and returns a copy of it. Only plain digit characters go through it,
    // so only they set bDigitChar.
    auto digit = [&info](char cDigit, bool bZero = false) {
        info.Kind = TMyNumeralKind::Digits;
        info.bDigitChar = true;
        info.bZeroChar = bZero;
        info.sDigits[0] = cDigit;
        return info;
    };
    if (ch >= u'0' && ch <= u'9') {
        return digit(static_cast<char>('0' + (ch - u'0')), ch == u'0');
    }
    // Full-width digits map by offset in the same way as ASCII ones: ２ gives "2".
    if (ch >= u'０' && ch <= u'９') {
        return digit(static_cast<char>('0' + (ch - u'０')), ch == u'０');
    }
    if (ch >= u'①' && ch <= u'⑳') {
        // Circled numbers are numbers of their own, 1 to 20, not digits to join with others.
        const int iValue = ch - u'①' + 1;
        info.Kind = TMyNumeralKind::Digits;
        // ⑫ gives iValue 12 and the digits "12".
        if (iValue < 10) {
            info.sDigits[0] = static_cast<char>('0' + iValue);
        } else {
            info.sDigits[0] = static_cast<char>('0' + iValue / 10);
            info.sDigits[1] = static_cast<char>('0' + iValue % 10);
        }
        return info;
    }
    // Ⅰ to Ⅹ give 1 to 10. Like circled numbers, they leave bDigitChar and bZeroChar false.
    if (ch >= u'Ⅰ' && ch <= u'Ⅹ') {
        const int iValue = ch - u'Ⅰ' + 1;
        info.Kind = TMyNumeralKind::Digits;
        if (iValue < 10) {
            info.sDigits[0] = static_cast<char>('0' + iValue);
        } else {
            info.sDigits[0] = '1';
            info.sDigits[1] = '0';
        }
        return info;
    }
    switch (ch) {
    case u'〇':
    case u'零':
        return digit('0', true);
    case u'一':
    case u'壱':
    case u'壹':
        return digit('1');
    case u'二':
    case u'弐':
    case u'貮':
    case u'貳':
        return digit('2');
    case u'三':
    case u'参':
    case u'參':
        return digit('3');
    case u'四':
    case u'肆':
        return digit('4');
    case u'五':
    case u'伍':
        return digit('5');
    case u'六':
    case u'陸':
        return digit('6');
    case u'七':
    case u'柒':
    case u'漆':
    case u'質':
        return digit('7');
    case u'八':
    case u'捌':
        return digit('8');
    case u'九':
    case u'玖':
        return digit('9');
    // Multipliers carry no digits; TMyNumeralReader::Multiply applies them.
    case u'十':
    case u'拾':
        info.Kind = TMyNumeralKind::Ten;
        return info;
    case u'百':
    case u'陌':
    case u'佰':
        info.Kind = TMyNumeralKind::Hundred;
        return info;
    case u'千':
    case u'阡':
    case u'仟':
        info.Kind = TMyNumeralKind::Thousand;
        return info;
    case u'万':
    case u'萬':
        info.Kind = TMyNumeralKind::TenThousand;
        return info;
    default:
        return info;
    }
}

namespace {

// The state of one numeral being read.
class TMyNumeralReader {
public:
    explicit TMyNumeralReader(std::u16string_view sText) : FsText(sText) {}

    // Applies the multiplier at position iPos (0-based). False when the multiplier may not
    // follow what was read before it, which ends the numeral there.
    bool Multiply(std::size_t iPos, TMyNumeralKind kind) {
        // Multipliers below 万 must come in falling order. In 二十三十, 二 and 十 make 20 and 三 is
        // pending; the second 十 is refused because FbSeen10 is set. ReadNumeral then ends with
        // value 23 and rest 十.
        switch (kind) {
        // 万 is allowed once. It clears the lower flags so that a new group can follow: 一万二千 is
        // 10000 plus 2000.
        case TMyNumeralKind::TenThousand:
            if (FbSeen10000) {
                return false;
            }
            Apply(iPos, 4);
            FbSeen10000 = true;
            FbSeen1000 = FbSeen100 = FbSeen10 = false;
            return true;
        case TMyNumeralKind::Ten:
            if (FbSeen10) {
                return false;
            }
            Apply(iPos, 1);
            FbSeen10 = true;
            return true;
        case TMyNumeralKind::Hundred:
            if (FbSeen10 || FbSeen100) {
                return false;
            }
            Apply(iPos, 2);
            FbSeen100 = true;
            return true;
        case TMyNumeralKind::Thousand:
            if (FbSeen10 || FbSeen100 || FbSeen1000) {
                return false;
            }
            Apply(iPos, 3);
            FbSeen1000 = true;
            return true;
        default:
            return true;
        }
    }

    // Consecutive digit characters join into one run, so 1二 reads as 12.
    void AppendDigits(const char* sDigits) { FsPending.append(sDigits); }

    // Adds the digits after the last multiplier, so 二十三 ends as 20 plus 3. FValue is moved out, so
    // the reader is used only once.
    TMyNumeralValue Finish() {
        FValue += TMyNumeralValue::FromDigits(FsPending);
        FsPending.clear();
        return std::move(FValue);
    }

private:
    // The multiplier 10^iExponent at iPos. Below 10000 the pending digits (or an implicit one
    // when none stand directly before it) are multiplied and added: 二十 is 20, 十 is 10,
    // 二千〇十 is 2010 (the 〇 is a placeholder, the ten stands alone). 万 multiplies the whole
    // group read so far, and asks for an implicit one only when that group is empty:
    // 二十万 is 200000 and 十万 is 100000, as anyone reads them, and 10万 is 100000.
    void Apply(std::size_t iPos, std::size_t iExponent) {
        // A multiplier that is the first character of the text has nothing before it: 十 alone
        // gives 10 and 万 alone gives 10000.
        if (iPos == 0) {
            FValue = TMyNumeralValue(1);
            FValue.ShiftDecimal(iExponent);
            FsPending.clear();
            return;
        }
        bool bImplicitOne;
        if (iExponent == 4) {
            // For 万 the group being multiplied is the pending digits plus the value so far, so an
            // implicit one is needed only when both are empty, as in A万, which gives 10000.
            bImplicitOne = FsPending.empty() && FValue.IsZero();
        } else {
            // Below 万, the character just before the multiplier decides. A zero placeholder or a
            // character that is not a plain digit makes the multiplier count once: A十 gives 10,
            // and in 二千〇十 the pending "0" becomes "01", so 10 is added.
            const TMyNumeralChar prev = ClassifyNumeralChar(FsText[iPos - 1]);
            if (prev.bZeroChar) {
                bImplicitOne = true;
            } else if (prev.bDigitChar && !FsPending.empty()) {
                bImplicitOne = FsPending.back() == '0';
            } else {
                bImplicitOne = true;
            }
        }
        if (bImplicitOne) {
            FsPending.push_back('1');
        }
        // For 万 the whole group is shifted: 三千五万 is (3000 + 5) × 10000 = 30050000. Below 万 only
        // the pending digits are shifted and then added to FValue.
        TMyNumeralValue group = TMyNumeralValue::FromDigits(FsPending);
        if (iExponent == 4) {
            group += FValue;
            FValue = std::move(group.ShiftDecimal(iExponent));
        } else {
            group.ShiftDecimal(iExponent);
            FValue += group;
        }
        FsPending.clear();
    }

    // The whole text, so that Apply can look at the character before a multiplier.
    std::u16string_view FsText;
    // Digits read since the last multiplier, possibly with leading zeros, not yet part of FValue.
    std::string FsPending;
    TMyNumeralValue FValue;
    // Which multipliers the current group has used; 万 clears the lower three.
    bool FbSeen10000 = false;
    bool FbSeen1000 = false;
    bool FbSeen100 = false;
    bool FbSeen10 = false;
};

} // namespace

// Only the first numeral is read: Disc 2 Track gives the prefix "Disc ", the value 2 and the rest
// " Track". An empty text gives an empty prefix, zero and an empty rest.
TMyNumeral ReadNumeral(std::u16string_view sText) {
    TMyNumeral result{sText, {}, {}};
    TMyNumeralReader reader(sText);
    bool bInNumber = false;
    std::size_t iEnd = sText.size();
    for (std::size_t p = 0; p < sText.size(); ++p) {
        const TMyNumeralChar info = ClassifyNumeralChar(sText[p]);
        if (info.Kind == TMyNumeralKind::None) {
            // Outside a numeral the rest starts at the latest character, so a text without
            // any numeral leaves its last character as the rest.
            iEnd = p;
            if (bInNumber) {
                break;
            }
            continue;
        }
        if (!bInNumber) {
            // The prefix is fixed at the first numeral character; later numeral characters only
            // extend the numeral.
            result.sPrefix = sText.substr(0, p);
            bInNumber = true;
        }
        // A refused multiplier ends the numeral before itself, so the rest starts with it. An
        // accepted character moves the end past itself.
        iEnd = p;
        if (info.Kind == TMyNumeralKind::Digits) {
            reader.AppendDigits(info.sDigits);
        } else if (!reader.Multiply(p, info.Kind)) {
            break;
        }
        iEnd = p + 1;
    }
    result.Value = reader.Finish();
    result.sRest = sText.substr(iEnd);
    return result;
}

// Only ASCII digits count, and leading zeros stay in the run: a007b splits into a, 007 and b.
TMyNumberSplit SplitAtNumber(std::u16string_view sText) {
    auto isDigit = [](char16_t ch) {
        return ch >= u'0' && ch <= u'9';
    };
    const auto itFirst = std::find_if(sText.begin(), sText.end(), isDigit);
    if (itFirst == sText.end()) {
        return {sText, {}, {}};
    }
    const auto iStart = static_cast<std::size_t>(itFirst - sText.begin());
    std::size_t iEnd = iStart;
    while (iEnd < sText.size() && isDigit(sText[iEnd])) {
        ++iEnd;
    }
    return {sText.substr(0, iStart), sText.substr(iStart, iEnd - iStart), sText.substr(iEnd)};
}

} // namespace skivra
