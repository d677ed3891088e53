// Cube counting and the digit selector.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/assets/EPointer.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace {

class Cubes : public minigametest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The fixed seed is set before the game is built, so any draws its constructor makes, and
        // the counts such as 39 that these tests expect, come out the same on every run.
        KMersenneTwister::seed(1234);
        g = std::make_unique<EMiniJeuCubes>(hooks);
    }
    void TearDown() override {
        // The game is destroyed before the base teardown clears the global bank.
        g.reset();
        FrameworkTest::TearDown();
    }
    // Only sets the pointer state, with no Check, so each test decides whether the digit or the
    // whole game handles the press.
    static void pressAt(float x, float y) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(0, true, false);
    }
    std::unique_ptr<EMiniJeuCubes> g;
};

// The count starts at 39, becomes 45 after the first hint, and stays 45 at level 2 while the pile
// itself changes.
TEST_F(Cubes, CountsByHintLevel) {
    EXPECT_EQ(g->_nCount, 39);
    g->SetHintLevel(1);
    g->GiveHint(1);
    EXPECT_EQ(g->_nCount, 45);
    g->SetHintLevel(2);
    g->GiveHint(2);
    EXPECT_EQ(g->_nCount, 45);
    EXPECT_EQ(g->_nPile[1][3][1], 1);  // the level-2 pile differs from level 1 here
    EXPECT_EQ(g->_nPile[2][3][1], 0);
    // Level 3 is outside the hints this game takes, and the call dies.
    EXPECT_DEATH(g->GiveHint(3), "");
}

TEST_F(Cubes, PileBoxFromTheFirstColoursSize) {
    EXPECT_FLOAT_EQ(g->_fX0, 539);
    EXPECT_FLOAT_EQ(g->_fY0, 286);
    // The pile's box is measured from the first colour's picture, and every test picture is 40 by
    // 40 through the framework's getPicture hook, hence the added 40 on the right and bottom
    // edges.
    EXPECT_FLOAT_EQ(g->_fLeft, 323);
    EXPECT_FLOAT_EQ(g->_fTop, 94);
    EXPECT_FLOAT_EQ(g->_fRight, 723 + 40);
    EXPECT_FLOAT_EQ(g->_fBottom, 422 + 40);
}

// Forty resets must never pick the same picture for both colours, and more than one distinct first
// colour shows that the choice varies.
TEST_F(Cubes, ColoursAlwaysDiffer) {
    std::set<KGraphic*> firsts;
    for (int i = 0; i < 40; i++) {
        g->Reset();
        EXPECT_NE(g->_lpFirstColour, g->_lpSecondColour);
        firsts.insert(g->_lpFirstColour);
    }
    EXPECT_GT(firsts.size(), 1u);
}

TEST_F(Cubes, WonWithThirtyNineLostWithNinetyThree) {
    // 3 tens and 9 units give 39, the count of the seeded pile.
    g->_lpTens->SetValue(3), g->_lpUnits->SetValue(9);
    EXPECT_TRUE(g->TestResolved());
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_14", 0), 1);

    g.reset();
    // A second game built from the same hooks, without clearing the global bank or reseeding.
    g = std::make_unique<EMiniJeuCubes>(hooks);
    g->_lpTens->SetValue(9), g->_lpUnits->SetValue(3);
    EXPECT_FALSE(g->TestResolved());
    EXPECT_EQ(g->GetState(), 5);
    EXPECT_EQ(g->_nAnswer, 93);
    // The first call starts the failure screen; once the counter has been run by hand, the second
    // call starts the new try.
    g->UpdateEndSequence();
    runEndScreen(*g, 3000);
    g->UpdateEndSequence();  // a new try: same pile, values kept, answer cleared
    EXPECT_EQ(g->GetState(), 0);
    EXPECT_EQ(g->_nAnswer, 0);
    EXPECT_EQ(g->_lpTens->GetValue(), 9);
}

TEST_F(Cubes, SkipSetsTheSelectorsAndWins) {
    g->SetHintLevel(4);
    g->GiveHint(4);
    // The skip sets the selectors to the digits of 39 and wins.
    EXPECT_EQ(g->_lpTens->GetValue(), 3);
    EXPECT_EQ(g->_lpUnits->GetValue(), 9);
    EXPECT_EQ(g->GetState(), 4);
}

TEST_F(Cubes, DigitSelectorWrapsAndSoundsOncePerPress) {
    EMiniJeuDigit& d = *g->_lpUnits;
    // Starting at 9 lets the plus button show the wrap to 0, and the minus button the wrap back to
    // 9.
    d.SetValue(9);
    // The plus button: above the digit.
    float bx = d._fPlusX + 1 + (d._lpPlus->getWidth() - d._nButtonWidth) / 2;
    // Half a button height above the margin over the digit's top is the plus button's vertical
    // middle.
    float plusY = d.GetDigitTop() - d._nMargin - d._nButtonHeight / 2.0f;
    pressAt(bx + 1, plusY);
    d.Check();
    EXPECT_EQ(d.GetValue(), 0);
    // wasDown stays true when Check took the press, which is the opposite of the miss case below.
    EXPECT_TRUE(EPointer::wasDown(0));
    EXPECT_EQ(sounds.size(), 1u);
    // The minus button: below it.
    float minusY = d._fY + d._nLineHeight + d._nMargin + d._nButtonHeight / 2.0f;
    // Below the digit's line and margin, half a button height down, is the minus button's middle.
    pressAt(bx + 1, minusY);
    d.Check();
    EXPECT_EQ(d.GetValue(), 9);
    // The digit itself adds one.
    pressAt(d._fX + 1, d.GetDigitTop() + 1);
    d.Check();
    EXPECT_EQ(d.GetValue(), 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"mg_digit", "mg_digit", "mg_digit"}));
    // Elsewhere: nothing, and the press is left for others.
    pressAt(d._fX - 50, d._fY);
    d.Check();
    EXPECT_FALSE(EPointer::wasDown(0));
    // 10 is outside the 0 to 9 a digit holds, so SetValue dies.
    EXPECT_DEATH(d.SetValue(10), "");
}

TEST_F(Cubes, SubmitThroughTheGamesInput) {
    // Units up nine times through the game's input: 0 -> 9, then tens to 3.
    EMiniJeuDigit& u = *g->_lpUnits;
    EMiniJeuDigit& t = *g->_lpTens;
    // Each pass presses again before Check, since a selector reacts once per press.
    for (int i = 0; i < 9; i++) {
        pressAt(u._fX + 1, u.GetDigitTop() + 1);
        g->Check();
    }
    for (int i = 0; i < 3; i++) {
        pressAt(t._fX + 1, t.GetDigitTop() + 1);
        g->Check();
    }
    // Nine steps from 0 on the units and three on the tens give 10 * 3 + 9 = 39.
    EXPECT_EQ(10 * t.GetValue() + u.GetValue(), 39);
    EXPECT_TRUE(g->TestResolved());
}

}  // namespace
