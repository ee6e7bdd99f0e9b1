// The ASF reader on hand-made headers.
#include "core/media/myTagWMA.h"
#include "PeakMemory.h"
#include "TagBytes.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skivra {
namespace {

using namespace test;

// Every file that Asf builds opens with this identifier; the "not ASF" case, 100 bytes of 'x',
// expects nothing to be read without it.
const std::string kHeaderGuid("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                              16);
// ContentDescription puts this identifier on its object, from which the tests read the title, the
// author and the description.
const std::string kContentGuid("\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                               16);
// ExtendedContentDescription puts this identifier on its object, whose named descriptors carry
// album, year, genre, writer and track.
const std::string kExtendedGuid("\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50",
                                16);
// No builder here uses this identifier, so an object that carries it must be stepped over by its
// size alone.
const std::string kOtherGuid(16, '\x11');

// The size is a little-endian 64-bit count that includes the 24-byte object header. An empty body
// gives 24, and the tests patch this field at offset 16 of an object.
std::string Object(const std::string& sGuid, const std::string& sBody) {
    return sGuid + Le64(24 + sBody.size()) + sBody;
}

// Title, author, copyright, description and rating, each stored as given.
std::string ContentDescription(const std::vector<std::string>& texts) {
    // All five 16-bit lengths come before all the texts, so the title's length is the first two
    // body bytes, at 30 + 24 in a file that Asf builds.
    std::string sLengths, sTexts;
    for (const std::string& sText : texts) {
        sLengths += Le16(static_cast<std::uint32_t>(sText.size()));
        sTexts += sText;
    }
    // No terminator is added here, so a case can store a text without one by not passing it
    // through WithTerminator.
    return Object(kContentGuid, sLengths + sTexts);
}

// The reader takes the last unit for a terminator. With this helper the text comes back whole;
// without it, "ABC" comes back as "AB".
std::string WithTerminator(std::u16string_view s) {
    return Utf16Le(s) + std::string(2, '\0');
}

// iType is the stored data type. In the cases, a track number of type 0 is read as text, type 3 as
// a 32-bit number, and other types are ignored.
struct Descriptor {
    std::u16string sName;
    std::uint16_t iType;
    std::string sValue;
};

std::string ExtendedContentDescription(const std::vector<Descriptor>& descriptors) {
    // The descriptor count is the first 16-bit field of the body, which is what sDescriptorTooLong
    // overwrites.
    std::string sBody = Le16(static_cast<std::uint32_t>(descriptors.size()));
    for (const Descriptor& d : descriptors) {
        const std::string sName = WithTerminator(d.sName);
        // The name length counts bytes including the terminator, so a name of 7 characters stores
        // 16.
        sBody += Le16(static_cast<std::uint32_t>(sName.size())) + sName + Le16(d.iType) +
                 Le16(static_cast<std::uint32_t>(d.sValue.size())) + d.sValue;
    }
    return Object(kExtendedGuid, sBody);
}

// The Header Object over its sub-objects, then a little of what follows it in a real file.
std::string Asf(const std::vector<std::string>& objects, std::int64_t iCount = -1) {
    std::string sBody;
    for (const std::string& sObject : objects) {
        sBody += sObject;
    }
    // A negative iCount writes the real number of objects; any other value is written as given, so
    // a case can claim too few or too many.
    const std::uint32_t iObjects = iCount < 0 ? static_cast<std::uint32_t>(objects.size())
                                              : static_cast<std::uint32_t>(iCount);
    // After the 16-byte identifier, the 8-byte size and the 4-byte count come two more bytes, so
    // the sub-objects start at 30. The trailing 50 bytes of 0x7F lie outside the claimed size.
    return kHeaderGuid + Le64(30 + sBody.size()) + Le32(iObjects) + "\x01\x02" + sBody +
           std::string(50, '\x7F');
}

class TagWMATest : public ::testing::Test {
protected:
    // Each call overwrites the same t.wma in the fixture's folder and reads it back.
    TMyTagWMA Read(const std::string& sBytes) { return TMyTagWMA(FFolder.Write(u"t.wma", sBytes)); }
    TempFolder FFolder;
};

TEST_F(TagWMATest, ContentDescriptionTexts) {
    const TMyTagWMA tag = Read(Asf(
        {ContentDescription({WithTerminator(u"AB"), WithTerminator(u"作者"), WithTerminator(u"(c)"),
                             WithTerminator(u"desc"), WithTerminator(u"r")})}));
    EXPECT_EQ(tag.RawTitle(), u"AB");
    EXPECT_EQ(tag.Artist(), u"作者");
    EXPECT_EQ(tag.Comment(), u"desc");
    // An ASF file is expected to report no version.
    EXPECT_EQ(tag.Version(), u"");

    struct Case {
        const char* sName;
        std::string sStored;
        std::u16string sWanted;
    } cases[] = {
        {"one unit without terminator is too short", Utf16Le(u"A"), u""},
        {"the last unit is taken for the terminator", Utf16Le(u"ABC"), u"AB"},
        {"ends at the first zero unit", Utf16Le(std::u16string(u"A\0BC", 4)), u"A"},
        {"odd length", Utf16Le(u"AB") + "C", u"A"},
    };
    // The four other texts get zero lengths, so only the title is tested. With "odd length" the
    // five bytes lose the stray byte, and then "AB" loses its last unit, which leaves "A".
    for (const Case& c : cases) {
        const TMyTagWMA one = Read(Asf({ContentDescription({c.sStored, "", "", "", ""})}));
        EXPECT_EQ(one.RawTitle(), c.sWanted) << c.sName;
    }
}

TEST_F(TagWMATest, ExtendedDescriptorsByExactName) {
    // "wm/year" must not override "WM/Year" because names match exactly. The later "WM/Writer"
    // replaces the first, and the foreign object before the descriptors is skipped.
    const TMyTagWMA tag = Read(Asf({
        Object(kOtherGuid, std::string(10, '\0')),
        ExtendedContentDescription({
            {u"WM/AlbumTitle", 0, WithTerminator(u"アルバム")},
            {u"WM/Year", 0, WithTerminator(u"1999")},
            {u"wm/year", 0, WithTerminator(u"1900")},
            {u"WM/Genre", 3, Le32(5)}, // read as text whatever the type: 05 00 00 00
            {u"WM/Unknown", 0, WithTerminator(u"x")},
            {u"WM/Writer", 0, WithTerminator(u"first")},
            {u"WM/Writer", 0, WithTerminator(u"later")},
            {u"WM/TrackNumber", 3, Le32(7)},
        }),
    }));
    EXPECT_EQ(tag.Album(), u"アルバム");
    EXPECT_EQ(tag.Year(), u"1999");
    // Genre's bytes 05 00 00 00 are read as UTF-16: one unit 5, then a zero unit that ends the
    // text.
    EXPECT_EQ(tag.Genre(), u"\u0005");
    EXPECT_EQ(tag.Writer(), u"later");
    EXPECT_EQ(tag.Track(), u"7");

    struct Case {
        std::uint16_t iType;
        std::string sValue;
        std::u16string sWanted;
    } tracks[] = {
        {0, WithTerminator(u"07"), u"07"},
        {3, Le32(4000000000u), u"4000000000"},
        {3, Le16(7), u""}, // too short for a 32-bit value
        {1, Le32(7), u""}, // other types leave the field as it was
    };
    for (const Case& c : tracks) {
        const TMyTagWMA one =
            Read(Asf({ExtendedContentDescription({{u"WM/TrackNumber", c.iType, c.sValue}})}));
        EXPECT_EQ(one.Track(), c.sWanted) << c.iType;
    }
}

TEST_F(TagWMATest, HostileHeadersReadOnlyWhatIsThere) {
    const std::string sContent = ContentDescription({WithTerminator(u"T"), "", "", "", ""});
    std::string sHuge = Asf({sContent});
    // Offset 16 is the size field of the Header Object.
    sHuge.replace(16, 8, Le64(0x100000000ull)); // a 4 GiB header
    std::string sLonger = Asf({sContent});
    sLonger.replace(16, 8, Le64(1u << 30)); // more than the file holds
    std::string sObjectTooLong = Asf({sContent});
    // 30 + 16 is the size field of the first sub-object.
    sObjectTooLong.replace(30 + 16, 8, Le64(0xFFFFFFF0ull)); // a sub-object of about 4 GiB
    std::string sObjectTooShort = Asf({Object(kOtherGuid, ""), sContent});
    // A size of 0 is below the 24-byte object header, and that alone must stop the walk before
    // sContent is reached.
    sObjectTooShort.replace(30 + 16, 8, Le64(0)); // would never advance
    std::string sTextTooLong = Asf({ContentDescription({WithTerminator(u"T"), "", "", "", ""})});
    sTextTooLong.replace(30 + 24, 2, Le16(60000)); // the title claims more than the object
    std::string sDescriptorTooLong = Asf({ExtendedContentDescription(
        {{u"WM/Year", 0, WithTerminator(u"1999")}, {u"WM/Writer", 0, WithTerminator(u"w")}})});
    sDescriptorTooLong.replace(30 + 24, 2, Le16(65535)); // descriptor count past the object

    struct Case {
        const char* sName;
        std::string sFile;
        std::u16string sTitle;
    } cases[] = {
        {"header of 4 GiB", sHuge, u""},
        {"header longer than the file", sLonger, u""},
        {"sub-object count of 0", Asf({sContent}, 0), u""},
        {"sub-object count larger than the objects", Asf({sContent}, 1000000), u"T"},
        {"sub-object larger than the header", sObjectTooLong, u""},
        {"sub-object shorter than its own header", sObjectTooShort, u""},
        {"text longer than its object", sTextTooLong, u""},
        {"not ASF", std::string(100, 'x'), u""},
        {"cut inside the Header Object", Asf({sContent}).substr(0, 29), u""},
        {"empty file", "", u""},
    };
    for (const Case& c : cases) {
        const TMyTagWMA tag = Read(c.sFile);
        EXPECT_EQ(tag.RawTitle(), c.sTitle) << c.sName;
        EXPECT_TRUE(tag.FileExists()) << c.sName;
    }
    // Descriptors that are really present are read, even though the count claims 65535.
    const TMyTagWMA descriptors = Read(sDescriptorTooLong);
    EXPECT_EQ(descriptors.Year(), u"1999");
    EXPECT_EQ(descriptors.Writer(), u"w");
}

// A sparse file of a few KiB that really is as long as its header claims: a header of
// 1 GiB is no real one, and is neither read into memory nor searched for texts.
TEST_F(TagWMATest, HeaderLargerThanAnyRealOneIsDamaged) {
    // The file really holds this many bytes. The memory bound of 64 MiB shows the claimed header
    // is rejected before any of it is read.
    constexpr std::uint64_t kClaimed = 1ull << 30;
    std::string sHead = Asf({ContentDescription({WithTerminator(u"T"), "", "", "", ""})});
    sHead.replace(16, 8, Le64(kClaimed));
    const std::u16string sFile = FFolder / u"sparse.wmv";
    WriteSparseFile(Utf16ToUtf8(sFile), sHead, kClaimed + 4096);
    std::u16string sTitle = u"unread";
    const long iGrowth = PeakGrowthMiB([&] { sTitle = TMyTagWMA(sFile).RawTitle(); });
    EXPECT_EQ(sTitle, u"");
    EXPECT_LT(iGrowth, 64);
}

TEST_F(TagWMATest, HeaderThatEndsWithTheFileIsRead) {
    // Nothing needs to follow the Header Object for its texts to be read.
    std::string sFile = Asf({ContentDescription({WithTerminator(u"T"), "", "", "", ""})});
    // This removes the 50 filler bytes, so the Header Object ends exactly at the end of the file.
    sFile.resize(sFile.size() - 50);
    EXPECT_EQ(Read(sFile).RawTitle(), u"T");
}

} // namespace
} // namespace skivra
