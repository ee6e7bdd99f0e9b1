/*
 * Checks that TMyNaturalSortKeys, which is filled once per text with Add and compared by index,
 * orders texts as the matching pairwise function does: CompareNaturalPath, CompareNaturalText,
 * CompareFilePath or CompareNumberedText. Each parameter pairs one order with a collation locale,
 * which SetUp sets and TearDown resets. One test compares the signs on random index pairs over
 * generated names. The other sorts the same indexes with MergeSortIndexes both ways and expects
 * identical results. Key i is compared as texts[i], so texts must be added in vector order.
 */
#include "core/text/myNaturalSortKey.h"
#include "core/lists/myMergeSort.h"
#include "core/text/myLocaleCompare.h"
#include "core/text/myNaturalCompare.h"
#include "core/text/myUnicode.h"
#include "kit/nastyNames.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace skivra {
namespace {

// Only the signs have to agree, so 7 and 1 both become 1.
int Sign(int iValue) {
    return iValue < 0 ? -1 : (iValue > 0 ? 1 : 0);
}

struct TMyAgreementCase {
    TMyNaturalOrder Order;
    const char* sLocale;
};

// Gives the name used in failure messages and test names; the final return is reached only for a
// value outside the four enumerators.
const char* OrderName(TMyNaturalOrder order) {
    switch (order) {
    case TMyNaturalOrder::Path:
        return "NaturalPath";
    case TMyNaturalOrder::Text:
        return "NaturalText";
    case TMyNaturalOrder::FilePath:
        return "FilePath";
    case TMyNaturalOrder::NumberedText:
        return "NumberedText";
    }
    return "";
}

// gtest finds this overload by argument-dependent lookup and prints a failing parameter as, for
// example, "FilePath in ja_JP".
void PrintTo(const TMyAgreementCase& c, std::ostream* pOut) {
    *pOut << OrderName(c.Order) << " in " << c.sLocale;
}

class NaturalSortKeyAgreement : public testing::TestWithParam<TMyAgreementCase> {
protected:
    void SetUp() override { SetCollationLocale(GetParam().sLocale); }
    void TearDown() override { SetCollationLocale(std::nullopt); }

    // Maps the parameter's order to the pairwise function that the keys must agree with.
    int Pairwise(const std::u16string& a, const std::u16string& b) const {
        switch (GetParam().Order) {
        case TMyNaturalOrder::Path:
            return CompareNaturalPath(a, b);
        case TMyNaturalOrder::Text:
            return CompareNaturalText(a, b);
        case TMyNaturalOrder::FilePath:
            return CompareFilePath(a, b);
        case TMyNaturalOrder::NumberedText:
            return CompareNumberedText(a, b);
        }
        return 0;
    }
};

// The key path must give the pairwise function's sign for every pair, including the pairs
// where the pairwise function is not symmetric (both orders of two prefixes that the locale
// calls equal answer "later"): the sorts then produce the same order either way.
TEST_P(NaturalSortKeyAgreement, KeysGiveThePairwiseSignOnRandomPairs) {
    test::TMyNastyNames names(20240611);
    std::vector<std::u16string> texts;
    constexpr std::size_t kTexts = 3000;
    for (std::size_t i = 0; i < kTexts; ++i) {
        texts.push_back(names.Next());
    }
    TMyNaturalSortKeys keys(GetParam().Order);
    for (const std::u16string& sText : texts) {
        keys.Add(sText);
    }
    // A fatal check: if Add dropped or merged a text, index i would no longer match texts[i], and
    // every comparison below would be meaningless.
    ASSERT_EQ(keys.Count(), texts.size());

    constexpr int kPairs = 100000;
    int iMismatches = 0;
    for (int n = 0; n < kPairs; ++n) {
        const std::size_t i = names.Pick(kTexts);
        const std::size_t j = names.Pick(kTexts);
        const int iPairwise = Sign(Pairwise(texts[i], texts[j]));
        const int iKeyed = Sign(keys.Compare(i, j));
        // Every mismatch is counted, but only the first ten are reported; because of && the count
        // grows only when the signs differ.
        if (iPairwise != iKeyed && ++iMismatches <= 10) {
            ADD_FAILURE() << "pairwise " << iPairwise << ", keys " << iKeyed << " for \""
                          << Utf16ToUtf8(texts[i]) << "\" against \"" << Utf16ToUtf8(texts[j])
                          << "\"";
        }
    }
    EXPECT_EQ(iMismatches, 0);
}

// The same list sorted through the merge sort by keys and pairwise comes out identical.
TEST_P(NaturalSortKeyAgreement, MergeSortByKeysMatchesPairwiseOrder) {
    test::TMyNastyNames names(7);
    std::vector<std::u16string> texts;
    for (int i = 0; i < 2000; ++i) {
        texts.push_back(names.Next());
    }
    TMyNaturalSortKeys keys(GetParam().Order);
    for (const std::u16string& sText : texts) {
        keys.Add(sText);
    }
    std::vector<int> byKeys(texts.size());
    std::iota(byKeys.begin(), byKeys.end(), 0);
    std::vector<int> pairwise = byKeys;
    // Both sorts start from the same identity order, and the merge sort keeps equal entries where
    // they came, so even ties must land in the same places.
    MergeSortIndexes(
        byKeys,
        [&](int i, int j) {
            return keys.Compare(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
        },
        [] {});
    MergeSortIndexes(
        pairwise,
        [&](int i, int j) {
            return Pairwise(texts[static_cast<std::size_t>(i)], texts[static_cast<std::size_t>(j)]);
        },
        [] {});
    EXPECT_EQ(byKeys, pairwise);
}

// Path and FilePath run in ja_JP, Text and NumberedText in en_US; each case is named from order
// and locale, such as FilePath_ja_JP.
INSTANTIATE_TEST_SUITE_P(Orders, NaturalSortKeyAgreement,
                         testing::Values(TMyAgreementCase{TMyNaturalOrder::Path, "ja_JP"},
                                         TMyAgreementCase{TMyNaturalOrder::Text, "en_US"},
                                         TMyAgreementCase{TMyNaturalOrder::FilePath, "ja_JP"},
                                         TMyAgreementCase{TMyNaturalOrder::NumberedText, "en_US"}),
                         [](const testing::TestParamInfo<TMyAgreementCase>& info) {
                             return std::string(OrderName(info.param.Order)) + "_" +
                                    info.param.sLocale;
                         });

} // namespace
} // namespace skivra
