// Emitter presets and paths have size limits suited to them: a larger file is refused
// before it is read, as a missing one is.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KResourceRegistry.h"
#include "game/assets/EmitterTextFile.h"
#include "tests/support/TestSupport.h"

namespace emitter_file_limit_test {

TEST(EmitterFileLimit, PresetsAndPathsAreReadUpToTheirLimits) {
    KResourceRegistry::createFileSystemArchive();
    testsupport::TempDir dir;
    struct Case {
        const char* kind;
        uint32_t nLimit;
    } const cases[] = {{"preset", EmitterTextFile::kMaxPresetBytes}, {"path", EmitterTextFile::kMaxPathBytes}};
    for (const Case& c : cases) {
        const std::string fits = dir.write(std::string(c.kind) + "-fits.txt", std::string(c.nLimit, '1'));
        const std::string over = dir.write(std::string(c.kind) + "-over.txt", std::string(c.nLimit + 1, '1'));
        std::string text;
        EXPECT_TRUE(EmitterTextFile::ReadWholeFile(fits.c_str(), text, c.nLimit)) << c.kind;
        EXPECT_EQ(text.size(), c.nLimit) << c.kind;
        testsupport::clearLog();
        EXPECT_FALSE(EmitterTextFile::ReadWholeFile(over.c_str(), text, c.nLimit)) << c.kind;
        EXPECT_TRUE(text.empty()) << c.kind;
        EXPECT_TRUE(testsupport::logHas("ESceneParser -- Unable to parse scene: " + over)) << c.kind;
    }
}

}  // namespace emitter_file_limit_test
