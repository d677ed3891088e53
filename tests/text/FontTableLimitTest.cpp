// A font description larger than the limit is refused before it is read.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "tests/support/TestSupport.h"

namespace font_table_limit_test {

// A valid one-glyph description is written as is; padding the same text with newlines to one byte
// past the limit makes a second file that differs only in its size.
TEST(FontTableLimit, ADescriptionOverTheLimitIsRefused) {
    KResourceRegistry::createFileSystemArchive();
    testsupport::TempDir dir;
    std::string description = "%ktext 1 1 1\n65 1 2 10 22 11 24 0 1 -2\n";
    const std::string fits = dir.write("fits.txt", description);
    description.resize(KText::kMaxDescriptionBytes + 1, '\n');
    const std::string over = dir.write("over.txt", description);

    KText font;
    int nPages = -1, nGlyphs = -1;
    EXPECT_TRUE(font.loadFontTable(fits.c_str(), &nPages, &nGlyphs));
    // Clearing the log first means the check below can only match a message from the refused load.
    testsupport::clearLog();
    EXPECT_FALSE(font.loadFontTable(over.c_str(), &nPages, &nGlyphs));
    EXPECT_TRUE(testsupport::logContains("more than the 8388608 its kind may hold, ERROR"));
}

}  // namespace font_table_limit_test
