// State files whose name holds no regular file (a FIFO, a link to a device, a folder, a
// dangling link, a socket): a read fails at once and a save fails without touching the file
// it would replace.
#include <gtest/gtest.h>

#include <string>

#include "game/player/DurableFile.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestSupport.h"

namespace durable_non_file_test {

std::string contents(const std::string& path) {
    const std::vector<uint8_t> b = testsupport::readFile(path);
    return std::string(b.begin(), b.end());
}

TEST(DurableNonFile, ReadsAndSavesMeetingNoFileFailAtOnce) {
    for (const nonfiles::Kind kind : nonfiles::allKinds()) {
        SCOPED_TRACE(nonfiles::name(kind));
        testsupport::TempDir dir;
        {
            // The profile itself: a failed read (never "missing", which would start anew).
            nonfiles::NonFile entry(kind, dir.str() + "/Ada.pro");
            ASSERT_TRUE(entry.made());
            std::string bytes = "left";
            EXPECT_EQ(durable::readFile(dir.str() + "/Ada.pro", 1024, bytes), durable::ReadStatus::Failed);
            EXPECT_EQ(bytes, "");
        }
        {
            // settings.ini's temporary file: the save fails and the settings stay as they were.
            const std::string settings = dir.write("settings.ini", "[settings]\nwindowed=1\n");
            nonfiles::NonFile entry(kind, settings + ".tmp");
            ASSERT_TRUE(entry.made());
            const bool bReplacedAside = nonfiles::isLink(kind);  // a link there is removed, never followed
            EXPECT_EQ(durable::replaceFile(settings, "[settings]\nwindowed=0\n"), bReplacedAside);
            EXPECT_EQ(contents(settings), bReplacedAside ? "[settings]\nwindowed=0\n" : "[settings]\nwindowed=1\n");
        }
    }
}

}  // namespace durable_non_file_test
