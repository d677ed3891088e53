// The pentagram riddle: its fixed answers, the selectors kept through a failure, the hint
// picture held in view, and the easier riddle.
#include "game/minigames/EMiniJeuPentagram.h"
#include "tests/puzzles/RunningPuzzleFixture.h"

namespace pentagram_test {

class Pentagram : public puzzles_frescoes_sticks_mirrors::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        g = build<EMiniJeuPentagram>(23);
        ASSERT_NE(g, nullptr);
    }
    // Clicks on a selector's digit until it shows n (each click adds one).
    void set(EMiniJeuDigit& d, int n) {
        for (int i = 0; i < 10 && d.GetValue() != n; i++) press(d._fX + 1, d.GetDigitTop() + 2);
    }
    void answer(int n) {
        set(*g->_lpTensDigit, n / 10);
        set(*g->_lpUnitsDigit, n % 10);
    }
    EMiniJeuPentagram* g = nullptr;
};

TEST_F(Pentagram, ThirtyWinsAndTheFinalPentagramFadesIn) {
    EXPECT_EQ(g->GetMode(), MINIJEU_MODE_SUBMIT);
    answer(30);
    EXPECT_EQ(g->Value(), 30);
    EXPECT_TRUE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(g->_lpFinalPart->_bFading);
    EXPECT_EQ(driver_->global("mg_gameresolved_23"), "1");
}

TEST_F(Pentagram, AWrongNumberFailsAndTheSelectorsKeepIt) {
    answer(29);
    EXPECT_FALSE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    finishEndSequence();
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(g->Value(), 29);
    EXPECT_FALSE(g->_lpFinalPart->_bFading);
}

TEST_F(Pentagram, TheSecondHintMakesTenTheAnswer) {
    hint(1);
    hint(2);
    EXPECT_EQ(g->_nAnswer, 10);
    answer(30);
    EXPECT_FALSE(g->TestResolved());
    finishEndSequence();
    answer(10);
    EXPECT_TRUE(g->TestResolved());
}

TEST_F(Pentagram, AfterTheFirstHintHoldingTheButtonShowsTheHintPicture) {
    EMiniJeuPart& h = *g->_lpHintPart;
    auto advance = [&h](double ms) { h._fPendingElapsed = ms, h.Draw(); };
    auto down = [this](bool bDown) {
        EPointer::setPosition(EMiniJeuPentagram::kPentagramX + 20, EMiniJeuPentagram::kPentagramY + 20);
        EPointer::SetButton(0, bDown, !bDown);
        g->Check();
    };
    down(true);
    EXPECT_FALSE(h._bFading);  // no hint yet: nothing to hold
    down(false);
    hint(1);
    EXPECT_EQ(messages.back(), "Hold the mouse button on the riddle to see the hint again.");
    EXPECT_FLOAT_EQ(h._fAlpha, 1);  // the flash, fading over three seconds
    advance(3000);
    EXPECT_FLOAT_EQ(h._fAlpha, 0);
    down(true);
    advance(500);
    EXPECT_FLOAT_EQ(h._fAlpha, 1);  // held in view
    down(false);
    advance(1500);
    EXPECT_FLOAT_EQ(h._fAlpha, 0);  // released: gone within 1.5 s
    EXPECT_EQ(g->Value(), 0);       // the presses on the picture did not reach the selectors
    hint(2);
    advance(300);
    down(true);
    advance(500);
    EXPECT_FLOAT_EQ(h._fAlpha, 0);  // the easier riddle has no picture to hold
    down(false);
}

TEST_F(Pentagram, SkipSetsTheAnswerAndWins) {
    answer(12);
    hint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->Value(), 30);
}

}  // namespace pentagram_test
