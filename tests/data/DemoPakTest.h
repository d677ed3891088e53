// A test that reads the demo data's files.pak: the pak is the only archive while the test
// runs, and the folder archive comes back after it.
#pragma once

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "engine/core/KResourceRegistry.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace datatest {

class DemoPakTest : public ::testing::Test {
protected:
    void SetUp() override {
        KResourceRegistry::releaseArchives();
        ASSERT_EQ(KResourceRegistry::addArchive(HH_DATA_PAK, 0, build::kArchivePassword), K_RESOURCE_OK);
    }
    void TearDown() override {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }
};

}  // namespace datatest
