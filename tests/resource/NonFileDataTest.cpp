// A data file or an archive whose name holds no regular file (a FIFO, a link to a device, a
// folder, a dangling link, a socket): every reader refuses it at once, as a file that cannot
// be read.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KConfigFile.h"
#include "engine/core/KResourceArchiveTar.h"
#include "engine/core/KResourceArchiveZip.h"
#include "engine/core/KResourceHandle.h"
#include "tests/resource/ResourceFixture.h"
#include "tests/support/NonFiles.h"

namespace non_file_data_test {

class NonFileData : public restest::ResourceTest {};

// The archive readers say the file could not be opened (not that it is no archive: they never
// read it), and the registry adds nothing.
TEST_F(NonFileData, AnArchiveThatIsNoFileIsNotOpened) {
    for (const nonfiles::Kind kind : nonfiles::allKinds()) {
        SCOPED_TRACE(nonfiles::name(kind));
        const std::string path = temp.str() + "/files.pak";
        nonfiles::NonFile entry(kind, path);
        ASSERT_TRUE(entry.made());
        KResourceArchiveZip zip;
        EXPECT_EQ(zip.openArchive(path.c_str(), 0, "password"), K_RESOURCE_OPEN_FAILED);
        KResourceArchiveTar tar;
        EXPECT_EQ(tar.openArchive(path.c_str(), 0, nullptr), K_RESOURCE_OPEN_FAILED);
        EXPECT_EQ(KResourceRegistry::addArchive(path.c_str(), K_RESOURCE_ARCHIVE_QUIET, "password"),
                  K_RESOURCE_NO_ARCHIVE);
    }
}

// A loose data file (a scene file, a picture, the settings read through the same layer):
// neither loaded, nor opened, nor read as settings.
TEST_F(NonFileData, ALooseDataFileThatIsNoFileIsNotRead) {
    for (const nonfiles::Kind kind : nonfiles::allKinds()) {
        SCOPED_TRACE(nonfiles::name(kind));
        const std::string path = temp.str() + "/scene.scn";
        nonfiles::NonFile entry(kind, path);
        ASSERT_TRUE(entry.made());
        unsigned char* lpBuffer = nullptr;
        uint32_t nSize = 0;
        EXPECT_FALSE(KResourceRegistry::loadFile(path.c_str(), lpBuffer, nSize));
        delete[] lpBuffer;
        KResourceHandle handle;
        EXPECT_EQ(handle.open(path.c_str()), K_RESOURCE_OPEN_FAILED);
        KConfigFile config;
        EXPECT_FALSE(config.load(path.c_str()));
    }
}

}  // namespace non_file_data_test
