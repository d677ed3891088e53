// The interface test bench hosted on the running game: its tutorial arrow dragged and turned
// with the mouse; it is neither won nor lost.
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuTest.h"
#include "game/scene/ETutoBox.h"
#include "game/scene/ETutoBoxArrow.h"
#include "tests/puzzles_p29b/HostedSupport.h"

namespace {

class TestBenchHosted : public puzzletest::HostedPuzzle {
protected:
    EMiniJeuBase* build() override { return EMiniJeuFactory::Build(39); }
    EMiniJeuTest& g() { return as<EMiniJeuTest>(); }
    ETutoBoxArrow& arrow() { return *g()._lpTutoBox->_lpArrow; }
};

TEST_F(TestBenchHosted, TheArrowFollowsALeftDragStartedOnTheBox) {
    // The bench's own box must be the one ETutoBox shows, or the drag below would not reach it.
    ASSERT_EQ(ETutoBox::_lpShown, g()._lpTutoBox.get());
    EXPECT_EQ(g()._szCaption, "Connect the colored wires");
    const float x0 = arrow()._fTargetX, y0 = arrow()._fTargetY;
    // The press point sits 40 pixels right of and below the box's top-left corner, so it starts on
    // the box.
    const int bx = int(g()._lpTutoBox->_fX) + 40, by = int(g()._lpTutoBox->_fY) + 40;
    game_->press(bx, by);
    frame();
    // Four moves of (10, 5) end at the release point (bx + 40, by + 20), so the arrow's target
    // must shift by exactly that offset.
    for (int step = 1; step <= 4; step++) {
        game_->moveTo(bx + 10 * step, by + 5 * step);
        frame();
    }
    game_->release(bx + 40, by + 20);
    frame();
    EXPECT_FLOAT_EQ(arrow()._fTargetX, x0 + 40);
    EXPECT_FLOAT_EQ(arrow()._fTargetY, y0 + 20);
    // After the release _ptPress reads (-1, -1).
    EXPECT_EQ(g()._ptPress, EPoint(-1, -1));
    game_->moveTo(bx + 200, by + 200);  // released: the arrow stays
    frames(2);
    EXPECT_FLOAT_EQ(arrow()._fTargetX, x0 + 40);
}

TEST_F(TestBenchHosted, TheSkipLeavesItPlayingAndRecordsNothing) {
    zone("skipzone");
    frames(5);
    EXPECT_EQ(g()._nState, MINIJEU_STATE_PLAYING);
    // The global is read with the default "none", so this passes only if the skip never wrote it.
    EXPECT_EQ(game_->global("mg_gameresolved_39", "none"), "none");
    EXPECT_EQ(closes_, 0);
}

}  // namespace
