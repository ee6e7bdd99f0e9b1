/*
 * Checks the path helpers under two sets of separator rules. With TMyWindowsPath, written Win,
 * both slashes separate and a drive colon ends a prefix. With the default template argument, only
 * "/" separates and ":" and "\" are ordinary name characters, except that ResolveRelativePath also
 * reads entries written with "\". ExpectTable runs a one-argument function over input and expected
 * pairs. The tests cover extension changes, drive and share prefixes, resolving playlist entries
 * against a base folder, expansion against the current directory, and the suffix, prefix and
 * replace helpers.
 */
#include "core/text/myPath.h"

#include "core/text/myUnicode.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace skivra {
namespace {

using Win = TMyWindowsPath;

struct PathCase {
    std::u16string sInput;
    std::u16string sExpected;
};

// Both sides are compared as UTF-8, so gtest prints a failing value as text instead of as UTF-16
// code units.
std::string Narrow(const std::u16string& s) {
    return Utf16ToUtf8(s);
}

// F is any callable taking one std::u16string; each failure message repeats the input.
template <class F> void ExpectTable(F function, std::initializer_list<PathCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(function(c.sInput)), Narrow(c.sExpected)) << "input: " << Narrow(c.sInput);
    }
}

TEST(WindowsPath, FolderParts) {
    // GetFolderPart drops the trailing separator but keeps a bare drive as "C:". A path ending in
    // a separator gives everything before it, and a name with no folder gives the empty string.
    ExpectTable(GetFolderPart<Win>, {{u"C:\\a.txt", u"C:"},
                                     {u"C:\\dir\\a.txt", u"C:\\dir"},
                                     {u"C:a.txt", u"C:"},
                                     {u"dir/sub/x.mp3", u"dir/sub"},
                                     {u"a.txt", u""},
                                     {u"", u""},
                                     {u"C:\\dir\\", u"C:\\dir"}});
    // GetFolderPathPart keeps the trailing separator and turns the drive-relative "C:a.txt" into
    // "C:\". A share keeps its two leading backslashes.
    ExpectTable(GetFolderPathPart<Win>, {{u"C:\\a.txt", u"C:\\"},
                                         {u"C:a.txt", u"C:\\"},
                                         {u"a.txt", u""},
                                         {u"dir/sub/x.mp3", u"dir/sub/"},
                                         {u"\\\\srv\\music\\a.mp3", u"\\\\srv\\music\\"}});
}

TEST(WindowsPath, NameParts) {
    // The name is everything after the last "\", "/" or ":", so a trailing separator leaves it
    // empty.
    ExpectTable(GetFileNamePart<Win>, {{u"dir/sub/x.mp3", u"x.mp3"},
                                       {u"C:x", u"x"},
                                       {u"C:\\d\\", u""},
                                       {u"plain", u"plain"},
                                       {u"曲\\第１話.mp4", u"第１話.mp4"}});
    // Only the last dot of the name splits base from extension, and a dot in a folder such as
    // "v.1" is ignored. A name that starts with its only dot is all extension with an empty base.
    ExpectTable(GetBaseNamePart<Win>, {{u"song.live.mp3", u"song.live"},
                                       {u".wallpaper", u""},
                                       {u"C:\\v.1\\clip", u"clip"},
                                       {u"noext", u"noext"}});
    // The extension keeps its dot, so "a." gives ".".
    ExpectTable(GetExtPart<Win>, {{u"C:\\v.1\\clip", u""},
                                  {u"song.live.mp3", u".mp3"},
                                  {u".wallpaper", u".wallpaper"},
                                  {u"a.", u"."}});
}

TEST(WindowsPath, ChangeExtPart) {
    // The dot is added when the new extension lacks one, an empty extension removes the old one,
    // and ".profile" becomes ".bak" because the whole name was extension.
    const struct {
        std::u16string sPath, sExt, sExpected;
    } cases[] = {
        {u"C:\\Tools\\app.exe", u".ini", u"C:\\Tools\\app.ini"},
        {u"C:\\Tools\\app.exe", u"ini", u"C:\\Tools\\app.ini"},
        {u"C:\\dir.d\\file", u".bmp", u"C:\\dir.d\\file.bmp"},
        {u".profile", u".bak", u".bak"},
        {u"C:\\a.mp3", u"", u"C:\\a"},
        // Only "\" and ":" end the name here, so the dot before "/" counts.
        {u"C:\\dir.d/file", u".bmp", u"C:\\dir.bmp"},
        {u"C:file", u".ini", u"C:file.ini"},
        {u"app.exe", u".wallpaper.bmp", u"app.wallpaper.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(ChangeExtPart<Win>(c.sPath, c.sExt)), Narrow(c.sExpected));
    }
}

TEST(WindowsPath, DrivePart) {
    // A drive is one letter and ":", so "1:" is none. A share "\\server\share" needs both parts
    // non-empty. A "\\?\" prefix is skipped, and "UNC" in any case turns back into "\\".
    ExpectTable(GetDrivePart<Win>, {{u"C:\\a", u"C:"},
                                    {u"c:x", u"c:"},
                                    {u"1:\\x", u""},
                                    {u"\\\\server", u""},
                                    {u"\\\\server\\", u""},
                                    {u"\\\\server\\\\share", u""},
                                    {u"\\\\\\share", u""},
                                    {u"\\\\server\\share\\x", u"\\\\server\\share"},
                                    {u"\\\\srv\\music", u"\\\\srv\\music"},
                                    {u"\\\\?\\UNC\\srv\\music\\a.mp3", u"\\\\srv\\music"},
                                    {u"\\\\?\\unc\\srv\\music", u"\\\\srv\\music"},
                                    {u"\\\\?\\D:\\x", u"D:"},
                                    {u"\\\\?\\1:\\x", u""},
                                    {u"\\\\?", u""},
                                    {u"", u""},
                                    {u"relative\\x", u""}});
}

TEST(WindowsPath, Splits) {
    // SplitFolderAndName gives the folder without its trailing separator, like GetFolderPart;
    // SplitPathAndName keeps it, like GetFolderPathPart.
    const TMyFolderAndName folderAndName = SplitFolderAndName<Win>(u"C:\\m\\a.mp3");
    EXPECT_EQ(folderAndName.sFolder, u"C:\\m");
    EXPECT_EQ(folderAndName.sName, u"a.mp3");
    EXPECT_EQ(SplitFolderAndName<Win>(u"C:a.mp3").sFolder, u"C:");
    const TMyFolderAndName pathAndName = SplitPathAndName<Win>(u"C:\\m\\a.mp3");
    EXPECT_EQ(pathAndName.sFolder, u"C:\\m\\");
    EXPECT_EQ(SplitPathAndName<Win>(u"a.mp3").sFolder, u"");
    EXPECT_EQ(SplitPathAndName<Win>(u"a.mp3").sName, u"a.mp3");
    // SplitFilePath gives all four parts at once, with the folder ending in its separator.
    const TMyFilePathParts parts = SplitFilePath<Win>(u"C:\\m\\song.live.mp3");
    EXPECT_EQ(parts.sFolder, u"C:\\m\\");
    EXPECT_EQ(parts.sName, u"song.live.mp3");
    EXPECT_EQ(parts.sExt, u".mp3");
    EXPECT_EQ(parts.sBase, u"song.live");
    const TMyBaseAndExt hidden = SplitBaseAndExt<Win>(u".profile");
    EXPECT_EQ(hidden.sBase, u"");
    EXPECT_EQ(hidden.sExt, u".profile");
}

TEST(WindowsPath, ResolveRelativePath) {
    // ".." and "." are collapsed, and ".." stops at the root rather than climbing past it. A
    // root-relative "\x" takes the base's drive, a base without a trailing separator still counts
    // as a folder, and an entry with its own drive ignores the base. "http" in any case, even
    // after leading spaces, is left untouched.
    const struct {
        std::u16string sEntry, sBase, sExpected;
    } cases[] = {
        {u"..\\b.mp3", u"C:\\m\\list\\", u"C:\\m\\b.mp3"},
        {u"\\x\\a.mp3", u"D:\\p\\", u"D:\\x\\a.mp3"},
        {u"HTTP://host/a.mp3", u"C:\\", u"HTTP://host/a.mp3"},
        {u"  http://host/a.mp3", u"C:\\", u"  http://host/a.mp3"},
        {u"sub\\.\\a.mp3", u"C:\\m", u"C:\\m\\sub\\a.mp3"},
        {u"E:\\x\\a.mp3", u"C:\\m\\", u"E:\\x\\a.mp3"},
        {u"E:\\x\\..\\a.mp3", u"C:\\m\\", u"E:\\a.mp3"},
        {u"..\\..\\..\\..\\a.mp3", u"C:\\m\\", u"C:\\a.mp3"},
        {u"a.mp3", u"\\\\srv\\music\\", u"\\\\srv\\music\\a.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(ResolveRelativePath<Win>(c.sEntry, c.sBase)), Narrow(c.sExpected));
    }
    // https is not taken for an address: it is a relative path like any other.
    EXPECT_EQ(ResolveRelativePath<Win>(u"https://h/a", u"C:\\m\\"), u"C:\\m\\https:\\h\\a");
}

TEST(PosixPath, SeparatorsAndNames) {
    // A colon and a backslash are ordinary characters of a name.
    ExpectTable(GetFileNamePart<>, {{u"/music/AC:DC - T.N.T.mp3", u"AC:DC - T.N.T.mp3"},
                                    {u"/music/a\\b.mp3", u"a\\b.mp3"},
                                    {u"/music/dir/", u""},
                                    {u"name", u"name"},
                                    {u"", u""}});
    // The root keeps its "/" as the folder, so "/a.mp3" gives "/". A Windows path is a single name
    // with no folder.
    ExpectTable(GetFolderPart<>, {{u"/music/a.mp3", u"/music"},
                                  {u"/a.mp3", u"/"},
                                  {u"/", u"/"},
                                  {u"C:\\a.mp3", u""},
                                  {u"rel/a", u"rel"},
                                  {u"/music/dir/", u"/music/dir"}});
    // "a:b" has no "/" and so no folder.
    ExpectTable(GetFolderPathPart<>, {{u"/music/a.mp3", u"/music/"}, {u"a:b", u""}});
    // There are no drives here, and "//srv/share" is no share either.
    ExpectTable(GetDrivePart<>, {{u"C:\\x", u""}, {u"//srv/share", u""}});
    ExpectTable(GetExtPart<>,
                {{u"/v.1/clip", u""}, {u"/m/曲.flac", u".flac"}, {u"/m/.hidden", u".hidden"}});
    ExpectTable(GetBaseNamePart<>, {{u"/m/song.live.mp3", u"song.live"}, {u"/m/.hidden", u""}});
}

TEST(PosixPath, ChangeExtPart) {
    EXPECT_EQ(ChangeExtPart(u"/opt/skivra/skivra", u".ini"), u"/opt/skivra/skivra.ini");
    EXPECT_EQ(ChangeExtPart(u"/opt/sk.d/skivra", u"ini"), u"/opt/sk.d/skivra.ini");
    EXPECT_EQ(ChangeExtPart(u"/opt/skivra.bin", u".wallpaper.bmp"), u"/opt/skivra.wallpaper.bmp");
    // "\" is part of the name here, so ".c\d" is the extension that gets replaced.
    EXPECT_EQ(ChangeExtPart(u"/m/a\\b.c\\d", u".x"), u"/m/a\\b.x");
    EXPECT_EQ(ChangeExtPart(u"/m/a.mp3", u""), u"/m/a");
}

TEST(PosixPath, ExpandFullPath) {
    // "." and ".." are removed, repeated slashes merge, ".." at the root stays there, and a
    // trailing slash is kept.
    ExpectTable(ExpandFullPath<>, {{u"/a/./b/../c", u"/a/c"},
                                   {u"//a///b", u"/a/b"},
                                   {u"/../..", u"/"},
                                   {u"/a/b/", u"/a/b/"},
                                   {u"/", u"/"}});
    // A relative path is joined to the current directory. IncludeSuffix adds "/" only when it is
    // missing, so the expected text is right even when the directory is "/".
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    const std::u16string sCwd = *Utf8ToUtf16(buffer);
    EXPECT_EQ(ExpandFullPath(u"x/./y"), IncludeSuffix(sCwd, u"/") + u"x/y");
}

TEST(PosixPath, ResolveRelativePath) {
    const struct {
        std::u16string sEntry, sBase, sExpected;
    } cases[] = {
        {u"../b.mp3", u"/m/list/", u"/m/b.mp3"},
        {u"sub/a.mp3", u"/m/list", u"/m/list/sub/a.mp3"},
        {u"/abs/a.mp3", u"/m/", u"/abs/a.mp3"},
        // Entries written on Windows: "\" separates.
        {u"..\\b.mp3", u"/m/list/", u"/m/b.mp3"},
        {u"\\x\\a.mp3", u"/m/", u"/x/a.mp3"},
        // A drive letter names no file here: left as it is, to be dropped as missing.
        {u"C:\\music\\a.mp3", u"/m/", u"C:\\music\\a.mp3"},
        {u"http://host/a.mp3", u"/m/", u"http://host/a.mp3"},
        {u"AC:DC.mp3", u"/m/", u"/m/AC:DC.mp3"},
        {u"第１話 ＯＰ.mp4", u"/アニメ/", u"/アニメ/第１話 ＯＰ.mp4"},
        // Addresses of local files, as other players here write them: escapes are UTF-8.
        {u"file:///m/a%20b.mp3", u"/x/", u"/m/a b.mp3"},
        {u"FILE://localhost/m/%E7%AC%AC1%E8%A9%B1.mkv", u"/x/", u"/m/第1話.mkv"},
        {u"file:///m/第２話/../c%2B.mp4", u"/x/", u"/m/c+.mp4"},
        // Another host, a broken escape or an escaped NUL names no local file: the text
        // stays a name in the playlist's folder, to be dropped as missing.
        {u"file://server/m/a.mp3", u"/x/", u"/x/file:/server/m/a.mp3"},
        {u"file:///m/a%2.mp3", u"/x/", u"/x/file:/m/a%2.mp3"},
        {u"file:///m/a%00.mp3", u"/x/", u"/x/file:/m/a%00.mp3"},
        {u"file:///m/%FF.mp3", u"/x/", u"/x/file:/m/%FF.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(ResolveRelativePath(c.sEntry, c.sBase)), Narrow(c.sExpected));
    }
}

// 600 levels of "フォルダ/" make about 7800 bytes in UTF-8, more than the 4096-byte buffer given to
// getcwd above. The helpers work on the text, and an absolute path that is already clean comes
// back unchanged.
TEST(PosixPath, VeryLongPathsStayText) {
    std::u16string sLong = u"/";
    for (int i = 0; i < 600; ++i) {
        sLong += u"フォルダ/";
    }
    sLong += u"曲.mp3";
    EXPECT_EQ(GetFileNamePart(sLong), u"曲.mp3");
    EXPECT_EQ(GetExtPart(sLong), u".mp3");
    EXPECT_EQ(ExpandFullPath(sLong), sLong);
}

TEST(TextSuffixes, IncludeRemove) {
    // IncludeSuffix appends only when the suffix is missing, and an empty text becomes the suffix
    // alone.
    EXPECT_EQ(IncludeSuffix(u"/m", u"/"), u"/m/");
    EXPECT_EQ(IncludeSuffix(u"/m/", u"/"), u"/m/");
    EXPECT_EQ(IncludeSuffix(u"", u"/"), u"/");
    // RemoveSuffix and RemovePrefix match case exactly and return the text unchanged when it does
    // not match.
    EXPECT_EQ(RemoveSuffix(u"a.MP3", u".mp3"), u"a.MP3");
    EXPECT_EQ(RemoveSuffix(u"a.mp3", u".mp3"), u"a");
    EXPECT_EQ(RemovePrefix(u"/m/a", u"/m/"), u"a");
    EXPECT_EQ(RemovePrefix(u"/m/a", u"/M/"), u"/m/a");
}

TEST(TextSuffixes, ReplaceTextAll) {
    // Matches are replaced left to right without overlap, so "aaa" gives "ba".
    EXPECT_EQ(ReplaceTextAll(u"aaa", u"aa", u"b"), u"ba");
    // Case must match by default; false as the fourth argument ignores case, and for Ä as well as
    // for ASCII.
    EXPECT_EQ(ReplaceTextAll(u"Track track", u"TRACK", u"曲"), u"Track track");
    EXPECT_EQ(ReplaceTextAll(u"Track track", u"TRACK", u"曲", false), u"曲 曲");
    EXPECT_EQ(ReplaceTextAll(u"Ärger ärger", u"ÄRGER", u"x", false), u"x x");
    EXPECT_EQ(ReplaceTextAll(u"", u"a", u"b"), u"");
    // An empty search text leaves the input unchanged.
    EXPECT_EQ(ReplaceTextAll(u"abc", u"", u"b"), u"abc");
}

} // namespace
} // namespace skivra
