/*
 * Tests how KResourceRegistry finds files: loose files in a folder under the real data folder, and
 * archives written to a temporary folder. DataFolder makes a folder named after the process and
 * deletes it afterwards, and the ResourceTest teardown puts the registry back to the file system
 * alone. The cases cover the file system as the only source, archives taking precedence under
 * their data-relative names, a data folder written in other letters, paths outside the data
 * folder, the order of archives, lookups that ignore case, empty files, silent failures, and
 * KResourceHandle's modes, reads and seeks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/KResourceHandle.h"
#include "tests/resource/ResourceFixture.h"

using namespace restest;

namespace {

// A folder under the data folder (the test program's), for loose data files.
class DataFolder {
public:
    // The process id in the name keeps test programs that run at the same time apart.
    DataFolder() : _name("res-test-" + std::to_string(getpid())) {
        std::filesystem::create_directories(full(""));
    }
    ~DataFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(full(""), ec);
    }
    const std::string& name() const { return _name; }
    std::string full(const std::string& relative) const {
        // full("") is the folder itself with a trailing slash.
        return std::string(KPlatform::getDataPath()) + "/" + _name + "/" + relative;
    }
    void write(const std::string& relative, const Bytes& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(full(relative)).parent_path());
        // Parent folders are made first, so nested relative paths can be written directly.
        std::ofstream(full(relative), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

private:
    std::string _name;
};

std::string upper(std::string s) {
    // The cast to unsigned char avoids undefined behaviour in toupper for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

class ResourceRegistryTest : public ResourceTest {
protected:
    DataFolder data;
};

TEST_F(ResourceRegistryTest, WithoutArchivesTheFileSystemAnswers) {
    data.write("loose.txt", bytesOf("loose"));
    Bytes got;
    ASSERT_TRUE(load(data.name() + "/loose.txt", got));
    EXPECT_EQ(got, bytesOf("loose"));
    KResourceFileInfo info;
    ASSERT_TRUE(KResourceRegistry::getFileInfo(data.full("loose.txt").c_str(), info));
    EXPECT_FALSE(info.bInArchive);
    EXPECT_FALSE(info.bIsFolder);
    // Five, the length of "loose".
    EXPECT_EQ(info.nSize, 5u);
    ASSERT_TRUE(KResourceRegistry::getFileInfo(data.full("").c_str(), info));
    EXPECT_TRUE(info.bIsFolder);
}

TEST_F(ResourceRegistryTest, ArchiveIsAskedWithTheDataRelativeNameThenTheFileSystem) {
    std::string inArchive = data.name() + "/pictures/a.png";
    // The archive names the entry by its path relative to the data folder.
    std::string path = writeArchive("files.pak", makeZip({{inArchive, bytesOf("from archive")}}));
    ASSERT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, nullptr), K_RESOURCE_OK);
    // A disk file with the same name shows that the archive takes precedence; b.png exists only on
    // disk.
    data.write("pictures/a.png", bytesOf("from disk"));
    data.write("pictures/b.png", bytesOf("only on disk"));
    Bytes got;
    ASSERT_TRUE(load(inArchive, got));
    EXPECT_EQ(got, bytesOf("from archive"));
    ASSERT_TRUE(load(data.name() + "/pictures/b.png", got));
    EXPECT_EQ(got, bytesOf("only on disk"));
    // The data folder written in other letters is still recognised.
    std::string shouted = upper(KPlatform::getDataPath()) + "/" + inArchive;
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    ASSERT_TRUE(KResourceRegistry::loadFile(shouted.c_str(), lpBuffer, nSize));
    EXPECT_EQ(Bytes(lpBuffer, lpBuffer + nSize), bytesOf("from archive"));
    delete[] lpBuffer;
}

TEST_F(ResourceRegistryTest, PathOutsideTheDataFolderIsPassedWhole) {
    std::string outside = temp.str() + "/outside.txt";
    // The outside path without its leading slash; this entry must not be the one that answers.
    std::string inArchive = outside.substr(1);  // how the archive would have to name it: not at all
    std::string path = writeArchive("files.pak", makeZip({{outside, bytesOf("archive")}, {inArchive, bytesOf("wrong")}}));
    ASSERT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, nullptr), K_RESOURCE_OK);
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    ASSERT_TRUE(KResourceRegistry::loadFile(outside.c_str(), lpBuffer, nSize));
    EXPECT_EQ(Bytes(lpBuffer, lpBuffer + nSize), bytesOf("archive"));
    delete[] lpBuffer;
}

TEST_F(ResourceRegistryTest, ArchivesAreAskedInTheOrderTheyWereAdded) {
    std::string first = writeArchive("first.zip", makeZip({{"a.txt", bytesOf("first")}}));
    // The tar names its member "A.TXT"; the zip added first must answer for "a.txt".
    std::string second = writeArchive("second.tar", tarMember({"A.TXT", bytesOf("second")}) );
    ASSERT_EQ(KResourceRegistry::addArchive(first.c_str(), 0, nullptr), K_RESOURCE_OK);
    ASSERT_EQ(KResourceRegistry::addArchive(second.c_str(), 0, nullptr), K_RESOURCE_OK);
    Bytes got;
    ASSERT_TRUE(load("a.txt", got));
    EXPECT_EQ(got, bytesOf("first"));
}

TEST_F(ResourceRegistryTest, LooseFilesAreFoundWithoutRegardToCase) {
    data.write("Pictures/Hall/Door.PNG", bytesOf("door"));
    // The two names differ only in case. 'D' (0x44) sorts before 'd' (0x64), so Door.PNG comes
    // first in byte order.
    data.write("Pictures/Hall/door.png", bytesOf("exact"));
    Bytes got;
    ASSERT_TRUE(load(data.name() + "/pictures/HALL/dOOR.png", got));
    EXPECT_EQ(got, bytesOf("door"));  // of two candidates, the first in byte order
    // A name spelt exactly as on disk gets that file, not the earlier candidate in byte order.
    ASSERT_TRUE(load(data.name() + "/Pictures/Hall/door.png", got));
    EXPECT_EQ(got, bytesOf("exact"));
    KResourceHandle handle;
    // A handle opened under a data path finds the file in mixed case as well.
    EXPECT_EQ(handle.open(KPlatform::makeDataPath((data.name() + "/PICTURES/hall/door.png").c_str())), K_RESOURCE_OK);
    EXPECT_FALSE(load(data.name() + "/pictures/hall/window.png", got));
}

TEST_F(ResourceRegistryTest, EmptyFileLoadsAsZeroLength) {
    data.write("empty", {});
    // Filled first so that the check shows the output is replaced with an empty buffer.
    Bytes got{1, 2};
    ASSERT_TRUE(load(data.name() + "/empty", got));
    EXPECT_TRUE(got.empty());
}

TEST_F(ResourceRegistryTest, FoldersAndMissingFilesDoNotLoad) {
    data.write("sub/x", bytesOf("x"));
    Bytes got;
    EXPECT_FALSE(load(data.name() + "/sub", got));
    EXPECT_FALSE(load(data.name() + "/missing", got));
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    // A 400-character name outside the data folder fails too.
    EXPECT_FALSE(KResourceRegistry::loadFile(std::string(400, 'a').c_str(), lpBuffer, nSize));
    // None of these failures writes a log message.
    EXPECT_TRUE(testsupport::logMessages().empty());
}

TEST_F(ResourceRegistryTest, HandleModesAndClosedHandles) {
    data.write("f.bin", bytesOf("0123456789"));
    std::string file = data.full("f.bin");
    KResourceHandle handle;
    char buf[4];
    uint32_t nPos = 0;
    EXPECT_EQ(handle.read(buf, 4), K_RESOURCE_NOT_OPEN);
    EXPECT_EQ(handle.seek(K_RESOURCE_SEEK_SET, 0), K_RESOURCE_NOT_OPEN);
    EXPECT_EQ(handle.tell(nPos), K_RESOURCE_NOT_OPEN);
    ASSERT_EQ(handle.open(file.c_str()), K_RESOURCE_OK);
    // An unknown mode is refused, and the file opened before is closed as well.
    EXPECT_EQ(handle.open(file.c_str(), 1001), K_RESOURCE_BAD_MODE);
    EXPECT_EQ(handle.read(buf, 4), K_RESOURCE_NOT_OPEN);  // the earlier file was closed
    EXPECT_EQ(handle.open((file + ".missing").c_str()), K_RESOURCE_OPEN_FAILED);
}

TEST_F(ResourceRegistryTest, LooseFileReadsAndSeeks) {
    data.write("f.bin", bytesOf("0123456789"));
    KResourceHandle handle;
    ASSERT_EQ(handle.open(data.full("f.bin").c_str()), K_RESOURCE_OK);
    char buf[5] = {};
    // Three bytes before the end of ten puts the position at 7.
    ASSERT_EQ(handle.seek(K_RESOURCE_SEEK_END, -3), K_RESOURCE_OK);
    EXPECT_EQ(handle.read(buf, 3), K_RESOURCE_OK);
    EXPECT_EQ(std::string(buf, 3), "789");
    uint32_t nPos = 0;
    EXPECT_EQ(handle.tell(nPos), K_RESOURCE_OK);
    // Reading three bytes from 7 leaves the position at 10, the end.
    EXPECT_EQ(nPos, 10u);
    // A read past the end fails, while a zero-length read at the end succeeds.
    EXPECT_EQ(handle.read(buf, 1), K_RESOURCE_IO_ERROR);
    EXPECT_EQ(handle.read(buf, 0), K_RESOURCE_OK);
    // A negative absolute position is refused.
    EXPECT_EQ(handle.seek(K_RESOURCE_SEEK_SET, -1), K_RESOURCE_IO_ERROR);
}

}  // namespace
