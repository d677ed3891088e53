// Every scene opened in turn on a young game, twice: none ends the program and each is reached
// (a passage then hands over to where it leads). What a scene loads goes when it is left: after
// a second settled round the banks hold the same entries as after the first, and a sanitizer
// build finds nothing of the program's left allocated once the game has ended.
// (bench_scene_tour measures the resident size of the same tour.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LeakCheck.h"
#include "tests/support/SceneTour.h"

namespace scenetourtest {

// Runs `nRounds` rounds; the banks' entries after each.
std::vector<scenetour::BankEntries> tour(int nRounds, bool bSettle) {
    std::vector<scenetour::BankEntries> rounds;
    scenetour::Tour tour(bSettle);
    EXPECT_TRUE(tour.start());
    EXPECT_GT(tour.scenes().size(), 40u);
    for (int round = 1; round <= nRounds; round++) {
        std::vector<std::string> problems;
        const bool bOk = tour.round(problems);
        for (const std::string& problem : problems) ADD_FAILURE() << "round " << round << ": " << problem;
        if (!bOk && !tour.game().running()) break;
        rounds.push_back(scenetour::bankEntries());
    }
    tour.quit();
    return rounds;
}

TEST(SceneTour, EverySceneOpensTwice) { EXPECT_EQ(tour(2, false).size(), 2u); }

// Set TOUR_TRACE=1 to see the banks' sizes after each scene.
TEST(SceneTour, TheSecondRoundLeavesTheBanksAsTheFirstDid) {
    const std::vector<scenetour::BankEntries> rounds = tour(2, true);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_GT(rounds[0].pictures.size(), 0u);
    EXPECT_TRUE(rounds[0] == rounds[1]) << "the second round left the banks otherwise:\n"
                                        << scenetour::differences(rounds[0], rounds[1]);
    // The graphics stack keeps a few blocks of its own; none may come from this program's code.
    if (testsupport::hasLeakChecker()) {
        EXPECT_EQ(testsupport::leaksOfThisProgram(), "");
    }
}

}  // namespace scenetourtest
