/*
 * Runs the makepak tool of the build tree through the shell on a temporary data folder holding
 * four files: a large one in mixed-case subfolders, a small one, a text line and an empty file.
 * Each test then checks the result. The pak must read back byte for byte through KResourceRegistry
 * with the right password, and every file must be stored deflated and encrypted, as minizip sees
 * it. The password must never be printed or logged, and a password file must work. A wrong
 * password must fail at reading, and a missing source folder must give exit status 1 with no pak
 * or partial file left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <minizip/unzip.h>

#include "BuildSettings.h"
#include "tests/resource/ResourceFixture.h"

using namespace restest;

namespace {

// The pak builder of this build tree: tools/ beside the folder of the test program.
std::string makepakProgram() {
    // The data path's parent joined with tools/makepak.
    return (std::filesystem::path(KPlatform::getDataPath()).parent_path() / "tools" / "makepak").string();
}

class MakepakTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // An ASSERT in SetUp ends the test here when the tool has not been built.
        ASSERT_TRUE(std::filesystem::exists(makepakProgram())) << "build the makepak target first";
        files = {{"Pictures/Hall/Door.png", patternBytes(200000, 11)},
                 {"sounds/click.ogg", patternBytes(10000, 12)},
                 {"scenes/house.scn", bytesOf("object:scene|name:house|\n")},
                 {"empty.txt", {}}};
        // Files go under data/ with their subfolders, which is the folder run() hands to the tool.
        for (const auto& [name, data] : files) temp.write("data/" + name, data);
    }

    // Runs the tool; gives its exit status and everything it printed.
    int run(const std::string& options, std::string& printed) {
        std::string out = temp.str() + "/printed.txt";
        // Paths are put in single quotes, and both output streams go to one file so that any
        // printed password would be caught.
        std::string command = "'" + makepakProgram() + "' " + options + " '" + temp.str() + "/data' '" + pak() +
                              "' >'" + out + "' 2>&1";
        int status = std::system(command.c_str());
        Bytes text = testsupport::readFile(out);
        printed.assign(text.begin(), text.end());
        // Gives the tool's exit code, or -1 when it did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string pak() const { return temp.str() + "/files.pak"; }

    void expectReadsBack(const char* password) {
        // The archive is added without flags.
        ASSERT_EQ(KResourceRegistry::addArchive(pak().c_str(), 0, password), K_RESOURCE_OK);
        for (const auto& [name, data] : files) {
            Bytes got;
            ASSERT_TRUE(load(name, got)) << name;
            EXPECT_EQ(got, data) << name;
        }
        KResourceFileInfo info;
        // The folder is asked for in lower case with a trailing slash, although its files were
        // written as "Pictures/Hall".
        ASSERT_TRUE(KResourceRegistry::getFileInfo(KPlatform::makeDataPath("pictures/hall/"), info));
        EXPECT_TRUE(info.bIsFolder);
    }

    std::vector<std::pair<std::string, Bytes>> files;
};

TEST_F(MakepakTest, PakWithTheBuildPasswordReadsBackByteForByte) {
    std::string printed;
    ASSERT_EQ(run("", printed), 0) << printed;
    // The tool's output must not contain the build password it used.
    EXPECT_EQ(printed.find(build::kArchivePassword), std::string::npos);
    expectReadsBack(build::kArchivePassword);
    EXPECT_FALSE(testsupport::logContains(build::kArchivePassword));
}

TEST_F(MakepakTest, EveryFileIsDeflatedAndEncrypted) {
    std::string printed;
    ASSERT_EQ(run("", printed), 0) << printed;
    unzFile zip = unzOpen64(pak().c_str());
    ASSERT_NE(zip, nullptr);
    int nFiles = 0;
    for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        // The buffer starts zeroed and one byte short is passed, so the name is always terminated.
        char name[260] = {};
        ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0), UNZ_OK);
        // Folder entries, named with a trailing slash, are skipped, so only files are counted and
        // checked.
        if (std::string(name).back() == '/') continue;
        ++nFiles;
        EXPECT_EQ(info.compression_method, 8u) << name;
        // Bit 0 of the general-purpose flag marks an encrypted entry.
        EXPECT_EQ(info.flag & 1u, 1u) << name;
    }
    unzClose(zip);
    // All four files, the empty one included.
    EXPECT_EQ(nFiles, 4);
}

TEST_F(MakepakTest, PasswordFromAFileIsUsedAndNeverPrinted) {
    std::string password = "Zq8Testing0nly4Password7";
    // The file ends with a newline, yet reading back with the bare password must work.
    std::string file = temp.write("password.txt", password + "\n");
    std::string printed;
    ASSERT_EQ(run("--password-file '" + file + "'", printed), 0) << printed;
    EXPECT_EQ(printed.find(password), std::string::npos);
    expectReadsBack(password.c_str());
}

TEST_F(MakepakTest, WrongPasswordCannotReadThePak) {
    std::string printed;
    ASSERT_EQ(run("", printed), 0) << printed;
    // Adding succeeds even with the wrong password; the failure appears only when a file is read.
    ASSERT_EQ(KResourceRegistry::addArchive(pak().c_str(), 0, "WrongPassword"), K_RESOURCE_OK);
    Bytes got;
    EXPECT_FALSE(load("sounds/click.ogg", got));
}

TEST_F(MakepakTest, MissingFolderFailsAndLeavesNoArchive) {
    std::filesystem::remove_all(temp.path() / "data");
    std::string printed;
    EXPECT_EQ(run("", printed), 1);
    EXPECT_FALSE(std::filesystem::exists(pak()));
    EXPECT_FALSE(std::filesystem::exists(pak() + ".partial"));
}

}  // namespace
