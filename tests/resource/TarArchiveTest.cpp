/*
 * Tests the tar reader through the resource registry. Each test builds a tar in memory with the
 * fixture's helpers, writes it to a temporary file and registers it. It then looks entries up by
 * data path, loading them whole or opening them through a handle. The cases cover how names are
 * formed from the prefix, GNU and long-link headers, where zero blocks end the walk, folder
 * entries, reads outside an entry and refused headers or files. The log line with the entry count
 * is the main evidence of how many headers were accepted.
 */
#include <gtest/gtest.h>

#include "engine/core/KResourceArchiveTar.h"
#include "engine/core/KResourceHandle.h"
#include "tests/resource/ResourceFixture.h"

using namespace restest;

namespace {

class TarArchiveTest : public ResourceTest {
protected:
    // Registers with no flags and no password. A failed registration is only an EXPECT, so the
    // path is still returned and the test's own checks still run.
    std::string addTar(const Bytes& tar) {
        std::string path = writeArchive("files.tar", tar);
        EXPECT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, nullptr), K_RESOURCE_OK);
        return path;
    }
    // Uses getFileInfo as a presence test: it works for folders as well as files and reads no
    // entry data.
    static bool has(const std::string& name) {
        KResourceFileInfo info;
        return KResourceRegistry::getFileInfo(KPlatform::makeDataPath(name.c_str()), info);
    }
};

// Five headers give four entries. The POSIX prefix is joined with '/'. GNU magic makes the prefix
// field be ignored. The long-link member supplies the name of the member after it and is not
// itself an entry.
TEST_F(TarArchiveTest, NamesFromPrefixGnuHeaderAndLongLink) {
    // The name is 5 + 150 + 19 = 174 characters, longer than the 100-byte name field, so only the
    // long-link header can carry it.
    std::string longName = "data/" + std::string(150, 'x') + "/very_long_name.png";
    TarEntry posix{"a.png", bytesOf("posix")};
    posix.prefix = "data/pictures";
    TarEntry gnu{"b.png", bytesOf("gnu")};
    gnu.prefix = "ignored";
    gnu.gnuMagic = true;
    TarEntry afterLong{"short-name-not-used", bytesOf("long")};
    TarEntry next{"next.txt", bytesOf("next")};
    std::string path = addTar(concat({tarMember(posix), tarMember(gnu), tarLongName(longName), tarMember(afterLong),
                                      tarMember(next), zeroBlock(), zeroBlock()}));
    EXPECT_TRUE(testsupport::logHas("Resource: added archive '" + path + "' with 4 entries"));
    Bytes got;
    // Requesting the name in upper case still finds "data/pictures/a.png", so lookup ignores case.
    ASSERT_TRUE(load("data/pictures/A.PNG", got));
    EXPECT_EQ(got, bytesOf("posix"));
    ASSERT_TRUE(load("b.png", got));
    EXPECT_EQ(got, bytesOf("gnu"));
    ASSERT_TRUE(load(longName, got));
    EXPECT_EQ(got, bytesOf("long"));
    ASSERT_TRUE(load("next.txt", got));
    EXPECT_EQ(got, bytesOf("next"));
    // The name in the header after the long link is replaced by the long name, not kept as a
    // second name.
    EXPECT_FALSE(has("short-name-not-used"));
}

// A single zero block is stepped over, but two in a row end the walk. "three" is in the file but
// is never indexed.
TEST_F(TarArchiveTest, OneZeroBlockIsSkippedTwoEndTheWalk) {
    std::string path = addTar(concat({tarMember({"one", bytesOf("1")}), zeroBlock(), tarMember({"two", bytesOf("2")}),
                                      zeroBlock(), zeroBlock(), tarMember({"three", bytesOf("3")})}));
    EXPECT_TRUE(has("one"));
    EXPECT_TRUE(has("two"));
    EXPECT_FALSE(has("three"));
    EXPECT_TRUE(testsupport::logHas("Resource: added archive '" + path + "' with 2 entries"));
}

TEST_F(TarArchiveTest, OneEntryIsLoggedInTheSingular) {
    // The archive has no closing zero blocks and is still accepted, with its one entry.
    std::string path = addTar(tarMember({"only", bytesOf("x")}));
    EXPECT_TRUE(testsupport::logHas("Resource: added archive '" + path + "' with 1 entry"));
}

TEST_F(TarArchiveTest, FolderEntryHasInformationButNoData) {
    // Typeflag '5' marks a folder entry, which carries no data.
    TarEntry folder{"pictures/", {}, '5'};
    addTar(concat({tarMember(folder), tarMember({"pictures/a.png", bytesOf("a")})}));
    KResourceFileInfo info;
    ASSERT_TRUE(KResourceRegistry::getFileInfo(KPlatform::makeDataPath("pictures/"), info));
    EXPECT_TRUE(info.bIsFolder);
    EXPECT_TRUE(info.bInArchive);
    ASSERT_TRUE(KResourceRegistry::getFileInfo(KPlatform::makeDataPath("pictures/a.png"), info));
    EXPECT_EQ(info.nSize, 1u);
    // Equals the time the builder writes into the header, so the header's time field is taken as
    // plain seconds.
    EXPECT_EQ(info.nModificationTime, 1700000000);
    Bytes got;
    EXPECT_FALSE(load("pictures/", got));
    KResourceHandle handle;
    // A handle refuses a folder with K_RESOURCE_OPEN_FAILED, while load merely returns false.
    EXPECT_EQ(handle.open(KPlatform::makeDataPath("pictures/")), K_RESOURCE_OPEN_FAILED);
}

TEST_F(TarArchiveTest, ReadsOutsideTheEntryGiveZerosAndFail) {
    Bytes data = patternBytes(1000, 7);
    // A neighbour after the entry shows that nothing beyond the entry leaks into reads.
    addTar(concat({tarMember({"e.bin", data}), tarMember({"next", Bytes(600, 0xAB)})}));
    KResourceHandle handle;
    ASSERT_EQ(handle.open(KPlatform::makeDataPath("e.bin")), K_RESOURCE_OK);
    Bytes buf(10, 0xEE);
    // Seeking before the start is accepted. A 10-byte read at -5 gives 5 zeros, then entry bytes
    // 0..4, and reports K_RESOURCE_IO_ERROR because part of it lies outside the entry.
    ASSERT_EQ(handle.seek(K_RESOURCE_SEEK_SET, -5), K_RESOURCE_OK);
    EXPECT_EQ(handle.read(buf.data(), 10), K_RESOURCE_IO_ERROR);
    EXPECT_EQ(buf, concat({Bytes(5, 0), Bytes(data.begin(), data.begin() + 5)}));
    EXPECT_EQ(handle.read(buf.data(), 0), K_RESOURCE_OK);
    ASSERT_EQ(handle.seek(K_RESOURCE_SEEK_END, -4), K_RESOURCE_OK);
    buf.assign(10, 0xEE);
    EXPECT_EQ(handle.read(buf.data(), 10), K_RESOURCE_IO_ERROR);
    EXPECT_EQ(buf, concat({Bytes(data.end() - 4, data.end()), Bytes(6, 0)}));
    uint32_t nPos = 0;
    EXPECT_EQ(handle.tell(nPos), K_RESOURCE_OK);
    // The position is 996 + 10 = 1006: it advances by the full request even though only 4 real
    // bytes were read.
    EXPECT_EQ(nPos, 1006u);
    ASSERT_EQ(handle.seek(K_RESOURCE_SEEK_SET, 100), K_RESOURCE_OK);
    EXPECT_EQ(handle.read(buf.data(), 10), K_RESOURCE_OK);
    EXPECT_EQ(buf, Bytes(data.begin() + 100, data.begin() + 110));
}

// Each case replaces the size field of the middle header. 77777777777 in octal is 2^33 - 1, past
// 32 bits. 00000100000 in octal is 32768, more than the whole 3072-byte archive. The walk stops at
// the refused header, so only "good" is kept, a warning is logged and the archive is still
// registered.
TEST_F(TarArchiveTest, HostileHeadersAreRefusedBeforeTheEntryIsAdded) {
    struct Case {
        const char* what;
        std::string sizeField;
    };
    const Case cases[] = {
        {"negative octal size", "-0000000001"},
        {"negative base-256 size", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 12)},
        {"size beyond 32 bits", "77777777777"},
        {"size beyond the file", "00000100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::clearLog();
        // Every case writes to the same files.tar. Releasing archives keeps a "good" entry from an
        // earlier case from answering this case's lookups.
        KResourceRegistry::releaseArchives();
        TarEntry bad{"bad", bytesOf("data")};
        bad.sizeField = c.sizeField;
        std::string path = addTar(concat({tarMember({"good", bytesOf("ok")}), tarMember(bad), tarMember({"after", bytesOf("a")})}));
        EXPECT_TRUE(testsupport::logHas("Resource: archive '" + path + "' seems to be invalid, WARNING"));
        EXPECT_TRUE(testsupport::logHas("Resource: added archive '" + path + "' with 1 entry"));
        Bytes got;
        EXPECT_TRUE(load("good", got));
        EXPECT_FALSE(has("bad"));
        // "after" is lost because the walk does not resume after a refused header.
        EXPECT_FALSE(has("after"));
    }
}

TEST_F(TarArchiveTest, FileThatIsNoArchiveIsRefused) {
    TarEntry damaged{"a", bytesOf("x")};
    damaged.badChecksum = true;
    // A bad checksum on the first header rejects the whole file, whereas a bad size on a later
    // header keeps the earlier entries. Junk bytes and an empty file are also refused.
    const Bytes notArchives[] = {tarMember(damaged), bytesOf(std::string(2000, 'z')), Bytes{}};
    for (const Bytes& bytes : notArchives) {
        testsupport::clearLog();
        std::string path = writeArchive("junk.pak", bytes);
        EXPECT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, nullptr), K_RESOURCE_NO_ARCHIVE);
        // A file that is not an archive is logged as missing, with the same line as an absent
        // file.
        EXPECT_TRUE(testsupport::logHas("Resource: missing archive '" + path + "'"));
    }
}

// Opens the tar reader directly, without the registry. Only direct children are listed, with names
// relative to the folder. The folder keeps its trailing slash, and pics/sub/b.png does not appear.
TEST_F(TarArchiveTest, FolderListingFollowsTheZipRule) {
    std::string path = writeArchive("list.tar", concat({tarMember({"pics/a.png", bytesOf("a")}), tarMember({"pics/sub/", {}, '5'}),
                                                        tarMember({"pics/sub/b.png", bytesOf("b")})}));
    KResourceArchiveTar archive;
    ASSERT_EQ(archive.openArchive(path.c_str(), 0, nullptr), K_RESOURCE_OK);
    std::vector<std::string> names;
    // Returning true asks the enumeration to go on.
    auto collect = [](const char* lpszName, bool, void* lpUser) {
        static_cast<std::vector<std::string>*>(lpUser)->push_back(lpszName);
        return true;
    };
    EXPECT_TRUE(archive.enumerateFolder("pics/", collect, &names));
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "sub/"}));
}

}  // namespace
