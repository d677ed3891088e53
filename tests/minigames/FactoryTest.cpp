// The game factory's table.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/EMiniJeuFactory.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace {

using Factory = minigametest::FrameworkTest;

// Every number from 1 to 39 outside the gaps has an entry, hosted by the mini-game host except 37,
// and 0 finds nothing.
TEST_F(Factory, TableCoversTheExtrasAndTheSecondSet) {
    for (int n = 1; n <= 39; n++) {
        const EMiniJeuFactory::Entry* e = EMiniJeuFactory::Find(n);
        if ((n >= 26 && n <= 29) || n == 33 || n == 34) {  // no game has these numbers
            EXPECT_EQ(e, nullptr) << n;
            continue;
        }
        ASSERT_NE(e, nullptr) << n;
        EXPECT_STREQ(e->szHost, n == 37 ? "poltergeist" : "minijeu") << n;
    }
    EXPECT_EQ(EMiniJeuFactory::Find(0), nullptr);
    EXPECT_EQ(EMiniJeuFactory::Find(20)->nWinsNeeded, 3);
    EXPECT_STREQ(EMiniJeuFactory::Find(11)->szGameName, "jigsaw book");
    EXPECT_EQ(EMiniJeuFactory::Find(25)->nMusic, 13);
}

// Only one built game may live at a time, so each game is reset before the next Build.
TEST_F(Factory, BuildsByNumberOneGameAtATime) {
    std::unique_ptr<EMiniJeuBase> g(EMiniJeuFactory::Build(6, hooks));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GetGameNumber(), 6);
    EXPECT_EQ(EMiniJeuFactory::Build(14, hooks), nullptr);  // refused while the bonsai lives
    g.reset();
    g.reset(EMiniJeuFactory::Build(14, hooks));
    EXPECT_EQ(g->GetGameNumber(), 14);
    // Game 14, the cubes, is answered in submit mode.
    EXPECT_EQ(g->GetMode(), MINIJEU_MODE_SUBMIT);
    g.reset();
    // 27 is one of the gaps, so nothing is built.
    EXPECT_EQ(EMiniJeuFactory::Build(27, hooks), nullptr);
}

}  // namespace
