/*
 * Generates a reproducible stream of awkward names for testing natural-order string comparison.
 * Next either concatenates zero to eight random pieces from a fixed table, or copies an earlier
 * name, inserts one piece and sometimes deletes one code unit. Every name it returns is kept, so
 * later calls can build on it. The seed alone fixes the sequence when the same standard library is
 * used, since mt19937 is fully specified but uniform_int_distribution's mapping is not.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace skivra::test {

// Random names built to hit every branch of the natural comparisons: ASCII and full-width
// digits (leading zeros, runs far beyond 64 bits), kanji numerals with every multiplier in
// orders that stop a numeral early, circled and Roman numerals, letters that differ only in
// case, accents (precomposed and combining), width or kana type, punctuation, and the three
// path separators with empty segments between them. Half of the names are edits of earlier
// ones, so that pairs share long starts and reach the deep steps of the comparison.
class TMyNastyNames {
public:
    // The seed fixes the whole sequence, so a failing name can be reproduced from the seed alone.
    explicit TMyNastyNames(std::uint32_t iSeed) : FRandom(iSeed) {}

    std::u16string Next() {
        // The first call always builds a fresh name; after that each call has an even chance of
        // editing an earlier one.
        if (!FNames.empty() && Pick(2) == 0) {
            // A copy, so the stored original stays unchanged.
            std::u16string sName = FNames[Pick(FNames.size())];
            // Positions run from 0 to size inclusive, so the piece can also land at the end.
            const std::size_t iPos = Pick(sName.size() + 1);
            sName.insert(iPos, Piece());
            // One chance in three removes a single UTF-16 unit, which can cut a multi-unit piece
            // such as "10" or split a letter from its combining accent.
            if (!sName.empty() && Pick(3) == 0) {
                sName.erase(Pick(sName.size()), 1);
            }
            return Keep(std::move(sName));
        }
        std::u16string sName;
        // Zero to eight pieces; zero, or only empty pieces, yields an empty name.
        const std::size_t iPieces = Pick(9);
        for (std::size_t i = 0; i < iPieces; ++i) {
            sName += Piece();
        }
        return Keep(std::move(sName));
    }

    std::size_t Pick(std::size_t n) {
        // n zero returns 0 instead of building a distribution whose upper bound would wrap below
        // its lower one; public so a test draws from the same stream.
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(FRandom);
    }

private:
    // Each entry is equally likely, so a piece listed twice, such as "/", comes up twice as often;
    // the empty entry lets an edit leave a name unchanged.
    const std::u16string& Piece() {
        static const std::u16string kPieces[] = {u"a",
                                                 u"A",
                                                 u"b",
                                                 u"B",
                                                 u"z",
                                                 u"é",
                                                 u"e\u0301",
                                                 u"E",
                                                 u"É",
                                                 u"ß",
                                                 u"ss",
                                                 u"ａ",
                                                 u"Ａ",
                                                 u"ｂ",
                                                 u"0",
                                                 u"1",
                                                 u"2",
                                                 u"9",
                                                 u"10",
                                                 u"007",
                                                 u"00",
                                                 u"123456789012345678901234567890",
                                                 u"99999999999999999999",
                                                 u"０",
                                                 u"１",
                                                 u"２",
                                                 u"１０",
                                                 u"〇",
                                                 u"一",
                                                 u"二",
                                                 u"三",
                                                 u"九",
                                                 u"十",
                                                 u"百",
                                                 u"千",
                                                 u"万",
                                                 u"萬",
                                                 u"拾",
                                                 u"佰",
                                                 u"阡",
                                                 u"壱",
                                                 u"弐",
                                                 u"零",
                                                 u"①",
                                                 u"⑨",
                                                 u"⑩",
                                                 u"⑪",
                                                 u"⑳",
                                                 u"Ⅰ",
                                                 u"Ⅲ",
                                                 u"Ⅸ",
                                                 u"Ⅹ",
                                                 u"/",
                                                 u"/",
                                                 u"//",
                                                 u":",
                                                 u"\\",
                                                 u" ",
                                                 u"-",
                                                 u"_",
                                                 u".",
                                                 u".mp3",
                                                 u"第",
                                                 u"話",
                                                 u"あ",
                                                 u"ア",
                                                 u"ｱ",
                                                 u"が",
                                                 u"か",
                                                 u"ぁ",
                                                 u"ー",
                                                 u"ｰ",
                                                 u"track",
                                                 u"Track",
                                                 u"TRACK",
                                                 u"Ⓐ",
                                                 u"\u00a0",
                                                 u""};
        return kPieces[Pick(std::size(kPieces))];
    }

    std::u16string Keep(std::u16string sName) {
        // Stores a copy in FNames, which only grows, so memory rises with the number of calls.
        FNames.push_back(sName);
        return sName;
    }

    std::mt19937 FRandom;
    // Every name returned so far, the pool that edits draw from.
    std::vector<std::u16string> FNames;
};

} // namespace skivra::test
