#pragma once
// Shared fixture of the resource tests: a temporary folder, a clean log, and the registry
// put back to its start-up state (no archive, the file system only) after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "tests/resource/ArchiveBuilders.h"
#include "tests/support/TestSupport.h"

namespace restest {

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::clearLog(); }
    void TearDown() override {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }

    std::string writeArchive(const std::string& name, const Bytes& bytes) { return temp.write(name, bytes); }

    // Loads through the registry as the game does: a full path under the data folder.
    static bool load(const std::string& dataName, Bytes& out) {
        unsigned char* lpBuffer = nullptr;
        uint32_t nSize = 0;
        if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(dataName.c_str()), lpBuffer, nSize)) return false;
        out.assign(lpBuffer, lpBuffer + nSize);
        delete[] lpBuffer;
        return true;
    }

    testsupport::TempDir temp;
};

}  // namespace restest
