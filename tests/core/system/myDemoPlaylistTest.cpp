/*
 * Builds an installed tree in a temporary folder and checks when SeedDemoPlaylist writes a
 * one-line playlist naming the demo clip into the data folder named by SKIVRA_DATA_DIR. Each case
 * starts from SetUp; Seed passes the program path and a clip path relative to it, and a playlist
 * may appear only on a first start of an installed copy whose clip exists.
 */
#include "core/system/myDemoPlaylist.h"

#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace skivra {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates missing parent folders first, so a nested path is written in one call; an existing file
// is truncated to sText.
void Touch(const std::filesystem::path& path, const std::string& sText = "") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << sText;
}

// An installed tree: prefix/libexec/skivra/skivra with its marker, the clip in
// prefix/share/skivra/, and a data folder of its own.
class DemoPlaylistTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = temp.Path() + "/usr";
        program = prefix / "libexec/skivra/skivra";
        clip = prefix / "share/skivra/skivra-demo.mp4";
        data = temp.Path() + "/data";
        Touch(program);
        // The marker beside the program tells an installed copy from a build tree, as the case
        // that removes it shows.
        Touch(program.string() + ".installed");
        Touch(clip, "clip");
        setenv("SKIVRA_DATA_DIR", data.c_str(), 1);
    }
    void TearDown() override { unsetenv("SKIVRA_DATA_DIR"); }

    // The default resolves against the program's folder: prefix/libexec/skivra plus
    // ../../share/skivra/skivra-demo.mp4 gives prefix/share/skivra/skivra-demo.mp4, the file SetUp
    // made.
    bool Seed(const std::u16string& sClip = u"../../share/skivra/skivra-demo.mp4") {
        return SeedDemoPlaylist(program.u16string(), sClip);
    }

    test::TempFolder temp;
    std::filesystem::path prefix, program, clip, data;
};

TEST_F(DemoPlaylistTest, FirstStartOfAnInstalledCopyGetsTheClip) {
    ASSERT_TRUE(Seed());
    // The playlist holds the same three-byte prefix, the clip's absolute path and a CR LF line
    // end.
    EXPECT_EQ(ReadAll(data / "skivra.playlist"), "\xEF\xBB\xBF" + clip.string() + "\r\n");
    // Once there is a playlist (an emptied one too) it is the user's.
    Touch(data / "skivra.playlist", "\xEF\xBB\xBF");
    EXPECT_FALSE(Seed());
    EXPECT_EQ(ReadAll(data / "skivra.playlist"), "\xEF\xBB\xBF");
}

TEST_F(DemoPlaylistTest, LeavesAloneWhatIsNotAFirstStartOfAnInstalledCopy) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"settings saved",
         [this] {
             Touch(data / "skivra.ini", "[x]\r\n");
         }},
        {"a build-tree copy",
         [this] {
             std::filesystem::remove(program.string() + ".installed");
         }},
        {"no clip",
         [this] {
             std::filesystem::remove(clip);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes the whole tree and runs SetUp again, so no case sees another case's change.
        std::filesystem::remove_all(temp.Path());
        SetUp();
        c.change();
        EXPECT_FALSE(Seed());
        EXPECT_FALSE(std::filesystem::exists(data / "skivra.playlist"));
    }
}

} // namespace
} // namespace skivra
