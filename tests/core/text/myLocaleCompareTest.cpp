/*
 * Checks locale-aware comparison under one shared collation locale, which SetCollationLocale sets
 * and std::nullopt hands back to the environment. The parameterised tests run the same rules in
 * Japanese, English and the empty root locale: CompareLocaleText answers -1, 0 or 1, and byte
 * strings from AppendLocaleSortKey must order the same way. Separate tests fix the Japanese order
 * of kana and kanji and how the locale name is read from LC_ALL, LC_COLLATE and LANG.
 */
#include "core/text/myLocaleCompare.h"
#include "core/text/myUnicode.h"

#include <gtest/gtest.h>

#include "kit/ScopedEnv.h"

#include <cstdlib>
#include <string>

namespace skivra {
namespace {

struct TMyLocaleCase {
    const char16_t* a;
    const char16_t* b;
    int iExpected;
};

class LocaleCompare : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { SetCollationLocale(GetParam()); }
    // Every later comparison uses this locale, so it is reset after each test; std::nullopt makes
    // it follow the environment again, as the last test checks.
    void TearDown() override { SetCollationLocale(std::nullopt); }
};

// What the natural orderings need from the locale, in Japanese and in English alike.
TEST_P(LocaleCompare, IgnoresCaseAndAccentsButNotWidthKanaOrPunctuation) {
    // Case, ß against SS, precomposed or combining accents and the voicing mark all compare equal.
    // Width, hiragana against katakana, spaces and punctuation still decide: half-width Latin
    // before full-width, but full-width katakana before half-width.
    const TMyLocaleCase cases[] = {
        {u"abc", u"ABC", 0},       {u"Straße", u"STRASSE", 0},
        {u"résumé", u"resume", 0}, {u"re\u0301sume\u0301", u"RÉSUMÉ", 0},
        {u"は", u"ば", 0}, // the voicing mark counts as an accent
        {u"a", u"b", -1},          {u"b", u"a", 1},
        {u"a", u"ab", -1},         {u"", u"a", -1},
        {u"a-b", u"ab", -1},                          // punctuation is an ordinary character
        {u"a b", u"ab", -1},       {u"a", u"ａ", -1}, // half-width before full-width
        {u"ａ", u"a", 1},          {u"ABC", u"ＡＢＣ", -1},
        {u"あ", u"ア", -1}, // hiragana before katakana
        {u"ア", u"ｱ", -1},  // and full-width before half-width katakana
        {u"ア", u"ア", 0},
    };
    for (const TMyLocaleCase& c : cases) {
        EXPECT_EQ(CompareLocaleText(c.a, c.b), c.iExpected)
            << GetParam() << ": " << Utf16ToUtf8(c.a) << " against " << Utf16ToUtf8(c.b);
    }
}

// The sort key orders exactly as the comparison does.
TEST_P(LocaleCompare, SortKeysOrderAsTheComparison) {
    const char16_t* texts[] = {u"abc",  u"ABC",  u"résumé", u"resume", u"ａ", u"a",
                               u"ア",   u"ｱ",    u"あ",     u"a-b",    u"ab", u"",
                               u"音楽", u"録画", u"Zebra",  u"zèbre",  u"ぁ", u"第"};
    for (const char16_t* a : texts) {
        for (const char16_t* b : texts) {
            std::string sKeyA;
            std::string sKeyB;
            AppendLocaleSortKey(a, sKeyA);
            AppendLocaleSortKey(b, sKeyB);
            const int iKeys = sKeyA.compare(sKeyB);
            // std::string::compare may return any magnitude, so its sign is reduced to -1, 0 or 1
            // before it is matched against CompareLocaleText.
            EXPECT_EQ(iKeys < 0 ? -1 : (iKeys > 0 ? 1 : 0), CompareLocaleText(a, b))
                << Utf16ToUtf8(a) << " against " << Utf16ToUtf8(b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleCompare, testing::Values("ja_JP", "en_US", ""),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // gtest rejects an empty test name, so the empty locale is named
                             // "root".
                             return *info.param ? std::string(info.param) : std::string("root");
                         });

// Not parameterised, so it sets ja_JP itself and resets it: full-width Latin comes before kana,
// kana before kanji, and 音 before 録.
TEST(LocaleCompareJapanese, OrdersKanaBeforeKanjiAndKanjiByTheJapaneseOrder) {
    SetCollationLocale("ja_JP");
    EXPECT_LT(CompareLocaleText(u"ア", u"音"), 0);
    EXPECT_LT(CompareLocaleText(u"音", u"録"), 0);
    EXPECT_LT(CompareLocaleText(u"Ｚ", u"あ"), 0);
    SetCollationLocale(std::nullopt);
}

TEST(CollationLocale, ComesFromTheEnvironmentInThePosixOrder) {
    struct TMyEnvCase {
        const char* sAll;
        const char* sCollate;
        const char* sLang;
        const char* sExpected;
    };
    // LC_ALL wins over LC_COLLATE, and LC_COLLATE over LANG. An empty value counts as unset, and
    // the codeset after "." and the modifier after "@" are dropped. C, POSIX or nothing at all
    // gives the empty locale, even when LANG names one.
    const TMyEnvCase cases[] = {
        {"ja_JP.UTF-8", "en_US.UTF-8", "de_DE", "ja_JP"},
        {nullptr, "en_US.UTF-8", "de_DE", "en_US"},
        {"", "", "de_DE@euro", "de_DE"},
        {nullptr, nullptr, "C.UTF-8", ""},
        {"POSIX", nullptr, "ja_JP", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const TMyEnvCase& c : cases) {
        // The three variables are declared inside the loop, so each case's settings end with its
        // pass.
        const test::TMyScopedEnv all("LC_ALL", c.sAll);
        const test::TMyScopedEnv collate("LC_COLLATE", c.sCollate);
        const test::TMyScopedEnv lang("LANG", c.sLang);
        EXPECT_EQ(CollationLocaleFromEnvironment(), c.sExpected);
    }
    {
        const test::TMyScopedEnv all("LC_ALL", "ja_JP.UTF-8");
        // After the reset, GetCollationLocale reads LC_ALL from the environment, with ".UTF-8"
        // dropped.
        SetCollationLocale(std::nullopt);
        EXPECT_EQ(GetCollationLocale(), "ja_JP");
    }
    SetCollationLocale(std::nullopt);
}

} // namespace
} // namespace skivra
