// The skeleton game: carrying its picture, and wins that record nothing.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/EMiniJeuTemplate.h"
#include "game/assets/ESmartImage.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace template_test {

// Sizes the carried picture at 101.5 by 81, so the truncation of the fractional width can be
// checked.
class Template : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        auto& p = pictures["EConnectBRT.png"];
        p = std::make_unique<testsupport::RecordingGraphic>();
        p->width = 101.5f, p->height = 81;
        g = std::make_unique<EMiniJeuTemplate>(hooks);
    }
    void TearDown() override {
        g.reset();
        PuzzleTest::TearDown();
    }
    std::unique_ptr<EMiniJeuTemplate> g;
};

// The carry rectangle is 101 pixels wide, and its right and bottom edges count as inside. While
// carried, it is centred on the pointer with integer halves: 500 - 101/2 = 450 and 300 - 81/2 =
// 260. After it is put down, Logic leaves it where it was.
TEST_F(Template, ThePictureIsPickedUpInsideItsRectangleCarriedAndPutDown) {
    EXPECT_EQ(g->_lpCarryRect->width, 101);  // truncated
    press(*g, 102, 30);                       // beyond the right edge
    EXPECT_FALSE(g->_lpCarryRect->carried);
    press(*g, 101, 111);  // the bottom-right corner, edges included
    EXPECT_TRUE(g->_lpCarryRect->carried);
    EXPECT_TRUE(g->_lpCarriedImage->isRotating());
    EPointer::setPosition(500, 300);
    g->Logic();
    EXPECT_EQ(g->_lpCarryRect->x, 500 - 50);  // integer halves
    EXPECT_EQ(g->_lpCarryRect->y, 300 - 40);
    EXPECT_EQ(g->_lpCarriedImage->getX(), 450);
    press(*g, 900, 600);  // anywhere: put down
    EXPECT_FALSE(g->_lpCarryRect->carried);
    EXPECT_FALSE(g->_lpCarriedImage->isRotating());
    g->Logic();
    EXPECT_EQ(g->_lpCarryRect->x, 450);
}

// The game is in submit mode, and any submit wins. Its game number is MINIJEU_NONE, so no won flag
// appears, neither under 0 nor under 38.
TEST_F(Template, AnySubmitWinsAndNoWonFlagIsRecorded) {
    EXPECT_EQ(g->GetMode(), MINIJEU_MODE_SUBMIT);
    EXPECT_TRUE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->GetGameNumber(), MINIJEU_NONE);
    EXPECT_FALSE(EGlobalBank::hasValue("mg_gameresolved_0"));
    EXPECT_FALSE(EGlobalBank::hasValue("mg_gameresolved_38"));
}

// Hint 1 shows no message and only puts the rectangle back at (0, 0). Hint 4 wins without a flag,
// and level 5 aborts.
TEST_F(Template, HintsOnlyResetAndTheSkipWins) {
    press(*g, 10, 40);
    g->Logic();
    g->SetHintLevel(1);
    g->GiveHint(1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(g->_lpCarryRect->x, 0);
    EXPECT_EQ(g->_lpCarryRect->y, 0);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_FALSE(EGlobalBank::hasValue("mg_gameresolved_0"));
    EXPECT_DEATH(g->GiveHint(5), "");
}

}  // namespace template_test
