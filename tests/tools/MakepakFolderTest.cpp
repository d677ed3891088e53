// What makepak takes from its folder: entries named by their path inside the folder, links
// followed only while they stay inside, empty folders and huge files refused before any
// archive is written.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <unistd.h>

#include <filesystem>

#include "BuildSettings.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using tooltest::runTool;

// Runs the built makepak tool on a "data" folder inside a temporary directory and checks what it
// packs or refuses. entryNames lists the archive's entries in stored order through minizip. load
// reads a file back through the resource registry once the archive has been added with the build's
// password. Each fixture test writes files and links, calls pack, then checks the exit status, the
// printed message and whether files.pak was written. TearDown releases the archives and recreates
// the file-system archive, so a pak added by one test does not serve loads in the next.
std::vector<std::string> entryNames(const std::string& pak) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(pak.c_str());
    if (!zip) return names;
    for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
        // Passing one byte less than the zeroed buffer keeps a terminating zero even when a name
        // fills it.
        char name[512] = {};
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        names.push_back(name);
    }
    unzClose(zip);
    return names;
}

class MakepakFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A tool that was not built skips the test rather than failing it.
        if (!fs::exists(testsupport::toolPath("makepak"))) GTEST_SKIP() << "makepak was not built";
        folder = dir.path() / "data";
        fs::create_directories(folder);
    }
    // The registry is shared by the whole process, so it is reset after every test, including the
    // ones that never add an archive.
    void TearDown() override {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }
    tooltest::ToolResult pack() { return runTool("makepak", {folder.string(), pak()}); }
    std::string pak() const { return dir.str() + "/files.pak"; }
    std::string load(const std::string& name) {
        unsigned char* data = nullptr;
        uint32_t size = 0;
        if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(name.c_str()), data, size)) return "<missing>";
        std::string text(reinterpret_cast<char*>(data), size);
        delete[] data;
        return text;
    }
    testsupport::TempDir dir;
    fs::path folder;
};

TEST_F(MakepakFolder, LinksInsideTheFolderAreFollowedUnderTheirOwnNames) {
    dir.write("data/sounds/real.ogg", std::string("real sound"));
    dir.write("data/scenes/a.scn", std::string("scene"));
    fs::create_symlink("real.ogg", folder / "sounds/alias.ogg");
    fs::create_directory_symlink("scenes", folder / "more");
    auto result = pack();
    ASSERT_EQ(result.status, 0) << result.printed;
    // A link to a folder becomes a folder entry of its own with copies of the target's files, and
    // a file link is stored under the link's name. The names come sorted, with a trailing slash on
    // each folder.
    std::vector<std::string> expected{"more/", "more/a.scn", "scenes/", "scenes/a.scn", "sounds/", "sounds/alias.ogg",
                                      "sounds/real.ogg"};
    EXPECT_EQ(entryNames(pak()), expected);
    // Loading through the added archive shows that each link entry holds its target's bytes.
    ASSERT_EQ(KResourceRegistry::addArchive(pak().c_str(), 0, build::kArchivePassword), K_RESOURCE_OK);
    EXPECT_EQ(load("sounds/alias.ogg"), "real sound");
    EXPECT_EQ(load("more/a.scn"), "scene");
}

TEST_F(MakepakFolder, RefusesLinksThatLeaveTheFolderOrLoop) {
    const std::string outside = dir.write("secret.txt", std::string("outside"));
    dir.write("data/a.txt", std::string("a"));
    struct {
        const char* link;
        std::string target;
        bool folder;
        const char* message;
    } cases[] = {{"escape.txt", outside, false, "links outside the folder"},
                 {"up", "..", true, "links outside the folder"},
                 {"sub/loop", "..", true, "links back to a folder above it"},
                 {"broken.txt", "nowhere.txt", false, "broken link"}};
    // "sub/loop" points at "..", which is "data" itself, so following it would recurse forever.
    fs::create_directories(folder / "sub");
    // Each link is removed before the next one is made, so every refusal comes from that one link
    // alone.
    for (const auto& c : cases) {
        fs::create_symlink(c.target, folder / c.link);
        auto result = pack();
        EXPECT_NE(result.status, 0) << c.link;
        EXPECT_NE(result.printed.find(c.message), std::string::npos) << result.printed;
        EXPECT_NE(result.printed.find(c.link), std::string::npos) << result.printed;
        EXPECT_FALSE(fs::exists(pak())) << c.link;
        fs::remove(folder / c.link);
    }
    // Nothing is left behind after the refusals: no pak, no stray output and none of the links.
    EXPECT_EQ(tooltest::filesBelow(dir.str()), (std::vector<std::string>{"data/a.txt", "secret.txt"}));
}

TEST_F(MakepakFolder, RefusesAFolderWithoutFiles) {
    // The folder holds only empty subfolders, so there is not one file to pack.
    fs::create_directories(folder / "pictures/empty");
    auto result = pack();
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.printed.find("holds no file"), std::string::npos) << result.printed;
    EXPECT_FALSE(fs::exists(pak()));
}

TEST_F(MakepakFolder, RefusesAHugeFileWithoutReadingIt) {
    dir.write("data/a.txt", std::string("a"));
    // A sparse file: 2 GiB that take no room, and would take 2 GiB of memory to read.
    ASSERT_EQ(truncate(dir.write("data/huge.bin", std::string()).c_str(), 0x80000000LL), 0);
    auto result = pack();
    EXPECT_NE(result.status, 0);
    // The refusal names the file by its path inside the folder.
    EXPECT_NE(result.printed.find("'huge.bin' is too large"), std::string::npos) << result.printed;
    EXPECT_FALSE(fs::exists(pak()));
}

}  // namespace
