// The safe's combination: wheels, their clicks, the win, hints and the skip.
#include "game/minigames/EMiniJeuTresor.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace tresor_test {

// Builds the safe for entry 2 through the factory.
class Tresor : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        t = build<EMiniJeuTresor>(2);
        ASSERT_TRUE(t);
    }
    // Wheels hold 0 to 8. Adding 1 gives the digit the player sees.
    std::vector<int> shown() const {
        std::vector<int> v;
        for (int w : t->_vWheel) v.push_back(w + 1);
        return v;
    }
    EMiniJeuTresor* t = nullptr;
};

TEST_F(Tresor, StartsWithEveryWheelShowingOneAndItsTexts) {
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(t->_szRiddle, "Eight, four, six, two.");
    EXPECT_EQ(t->GetCaption(), "Safe");
    EXPECT_EQ(t->GetMode(), MINIJEU_MODE_AUTO);
    EXPECT_EQ(t->GetGameFlags() & 1, 1);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_2", -1), 0);
}

// The wheels sit 178 pixels apart: a 100-pixel wheel plus the 78-pixel gap that belongs to it.
// Hits count only for y from 143 to 243. So x 276 to 453 turns wheel 0, and x 275 or 911 turns
// nothing.
TEST_F(Tresor, AClickTurnsTheWheelItsColumnFalls) {
    struct Case {
        float x, y;
        int wheel;  // -1: none turns
    } cases[] = {
        {276, 143, 0}, {375, 242, 0}, {453, 200, 0},  // the 78-pixel gap right of a wheel is that wheel's
        {454, 143, 1}, {631, 150, 1}, {700, 150, 2}, {909, 243, 3},
        {275, 150, -1}, {911, 150, -1}, {500, 142, -1}, {500, 244, -1},  // beside or outside the row
    };
    for (const Case& c : cases) {
        std::vector<int> before = t->_vWheel;
        sounds.clear();
        press(c.x, c.y);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(t->_vWheel[i], before[i] + (i == c.wheel ? 1 : 0)) << c.x << "," << c.y << " wheel " << i;
        EXPECT_EQ(sounds.size(), c.wheel < 0 ? 0u : 1u) << c.x << "," << c.y;
    }
}

// Each click advances the shown digit to i % 9 + 1. The ninth click gives 9 % 9 + 1 = 1, so digits
// cycle from 1 to 9 and 0 never appears.
TEST_F(Tresor, NineClicksBringAWheelBackAndZeroNeverShows) {
    for (int i = 1; i <= 9; i++) {
        press(300, 180);
        EXPECT_EQ(shown()[0], i % 9 + 1);
    }
    EXPECT_EQ(shown()[0], 1);
    EXPECT_EQ(count("mg_digit"), 9);
}

// Starting from 1, clicks of 7, 3, 5 and 1 give 8, 4, 6 and 2. The state is checked before each
// press, and the last click wins and sets won flag 2.
TEST_F(Tresor, WonByTheClicksThatSetEightFourSixTwo) {
    const float x[4] = {326, 504, 682, 860};
    const int clicks[4] = {7, 3, 5, 1};
    for (int w = 0; w < 4; w++)
        for (int i = 0; i < clicks[w]; i++) {
            EXPECT_EQ(t->GetState(), MINIJEU_STATE_PLAYING);
            press(x[w], 190);
        }
    EXPECT_EQ(shown(), (std::vector<int>{8, 4, 6, 2}));
    EXPECT_EQ(t->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_2", 0), 1);
    press(x[0], 190);  // a won safe takes no more turns
    EXPECT_EQ(shown()[0], 8);
}

// Each hint shows its text and sets every wheel back to 1. The skip sets 8, 4, 6, 2 and wins, and
// a hint level of 3 aborts.
TEST_F(Tresor, HintsShowTheirTextAndPutTheWheelsBackSkipOpensTheSafe) {
    press(326, 190), press(504, 190);
    hint(1);
    EXPECT_EQ(messages.back(), "Safe hint one");
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1}));
    press(326, 190);
    hint(2);
    EXPECT_EQ(messages.back(), "Safe hint two");
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1}));
    hint(4);
    EXPECT_EQ(shown(), (std::vector<int>{8, 4, 6, 2}));
    EXPECT_EQ(t->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_DEATH(t->GiveHint(3), "");
}

// Once the safe is resolved or failed, the skip leaves the wheels at 1 and the state unchanged.
TEST_F(Tresor, SkipDoesNothingOnceWonOrFailed) {
    for (int state : {MINIJEU_STATE_RESOLVED, MINIJEU_STATE_FAILED}) {
        t->GameReset();
        if (state == MINIJEU_STATE_RESOLVED)
            t->SetResolved();
        else
            t->SetFailed();
        t->GiveHint(4);
        EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1})) << state;
        EXPECT_EQ(t->GetState(), state);
    }
}

}  // namespace tresor_test
