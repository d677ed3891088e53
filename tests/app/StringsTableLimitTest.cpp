// The strings table has a size limit: a larger file is refused before it is read, with
// the same fatal report as a missing one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/KGame.h"
#include "platform/system/Dialogs.h"
#include "tests/support/StubGame.h"
#include "tests/support/TestSupport.h"

namespace strings_table_limit_test {

// A strings table of that many bytes: lines of "ID<tab>text".
std::string tableOf(size_t nBytes) {
    std::string table;
    for (int n = 0; table.size() < nBytes; ++n) table += "ID_" + std::to_string(n) + "\tsome text of the game\n";
    table.resize(nBytes, 'x');
    return table;
}

TEST(StringsTableLimit, AtTheLimitItLoadsAboveItTheGameStopsWithTheFileError) {
    testsupport::TempDir dir;
    testsupport::StubGame game;
    const std::string fits = dir.write("l10n/fits.txt", tableOf(KGame::kMaxStringsTableBytes));
    game.loadStringsTable(fits.c_str());
    EXPECT_GT(game.getStringCount(), 100000);

    const std::string over = dir.write("l10n/tradfile.txt", tableOf(KGame::kMaxStringsTableBytes + 1));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::dialogs::setHandler([](const platform::dialogs::Request& r) {
                fprintf(stderr, "ALERT %s: %s\n", r.caption.c_str(), r.text.c_str());
                return 0;
            });
            game.loadStringsTable(over.c_str());
        },
        ::testing::ExitedWithCode(EXIT_FAILURE),
        "Game: error opening file: .*tradfile\\.txt\nALERT Test: Error opening file: ");
}

}  // namespace strings_table_limit_test
