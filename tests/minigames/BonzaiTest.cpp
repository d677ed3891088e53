// The bonsai game: cuts, a cut into the tree, hints, skip and the branch animation.
#include <gtest/gtest.h>

#include "game/minigames/EMiniJeuBonzai.h"
#include "game/assets/EPointer.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace {

class Bonzai : public minigametest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        g = std::make_unique<EMinijeuBonzai>(hooks);
    }
    void TearDown() override {
        g.reset();
        FrameworkTest::TearDown();
    }
    // A fresh left press at (x, y) handled by the game.
    void cut(float x, float y) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(0, true, false);
        g->Check();
        EPointer::SetButton(0, false, false);
    }
    EPoint centre(int i) const {
        const EBonzaiPart& b = *g->_branches[i];
        return EPoint(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
    }
    // Runs the animations: logic, then the parts' draws with the elapsed time.
    void run(double ms) {
        for (double t = 0; t < ms; t += 10) {
            g->Logic();
            for (auto& b : g->_branches) b->_fPendingElapsed = 10, b->Draw();
            for (auto& s : g->_snips)
                if (s) s->_fPendingElapsed = 10, s->Draw();
        }
    }
    std::unique_ptr<EMinijeuBonzai> g;
};

TEST_F(Bonzai, EveryBranchCentreIsInsideTheOutline) {
    for (int i = 0; i < 7; i++) EXPECT_TRUE(g->_outline.IsInside(centre(i).x, centre(i).y)) << i;
    EXPECT_FALSE(g->_outline.IsInside(100, 100));
    // The column of the outline's top corner reads inside below it, outside above it.
    EXPECT_TRUE(g->_outline.IsInside(522, 75));
    EXPECT_FALSE(g->_outline.IsInside(522, 65));
}

TEST_F(Bonzai, WonByItsSevenCuts) {
    // Branches 3 and 4 overlap nothing here; cut in index order.
    for (int i = 0; i < 7; i++) {
        cut(centre(i).x, centre(i).y);
        EXPECT_EQ(g->CutCount(), i + 1);
    }
    EXPECT_EQ(g->GetState(), 4);  // the win counts when the last cut is asked
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_6", 0), 1);
    run(1000);
    for (auto& b : g->_branches) EXPECT_TRUE(b->ShowsCut());
    EXPECT_EQ(g->_branches[0]->_fY, 505);
}

TEST_F(Bonzai, ACutIntoTheTreeLosesThenTheGameStartsAgain) {
    cut(centre(0).x, centre(0).y);
    run(1000);  // branch 0 now lies cut below the tree
    cut(700, 200);  // inside the outline, no branch
    EXPECT_EQ(g->GetState(), 5);
    EXPECT_EQ(sounds.back(), "mg_cut");
    EXPECT_FALSE(g->UpdateEndSequence());
    runEndScreen(*g, 3000);
    EXPECT_FALSE(g->UpdateEndSequence());
    EXPECT_EQ(g->GetState(), 0);
    run(1000);
    EXPECT_FALSE(g->_branches[0]->ShowsCut());  // back on the tree
    EXPECT_EQ(g->CutCount(), 0);
}

TEST_F(Bonzai, ClicksOutsideTheOutlineAreIgnored) {
    cut(10, 10);
    EXPECT_EQ(g->GetState(), 0);
    EXPECT_TRUE(sounds.empty());
    for (auto& s : g->_snips) EXPECT_FALSE(s);
}

TEST_F(Bonzai, SnipsFadeAndFreeTheirSlots) {
    cut(centre(1).x, centre(1).y);
    ASSERT_TRUE(g->_snips[0]);
    EXPECT_FLOAT_EQ(g->_snips[0]->_fX, centre(1).x - 20);
    run(600);
    EXPECT_FALSE(g->_snips[0]);
}

TEST_F(Bonzai, HintsCutTheLastBranchesAndUndoTheOthers) {
    cut(centre(0).x, centre(0).y);
    run(1000);  // a branch still being cut would keep its toggle and end cut
    g->SetHintLevel(1);
    g->GiveHint(1);
    EXPECT_EQ(g->_nHintCount, 6);
    EXPECT_TRUE(g->_branches[6]->FinallyCut());
    EXPECT_FALSE(g->_branches[0]->FinallyCut());  // the player's cut is undone
    EXPECT_EQ(messages.back(), "One branch");
    g->SetHintLevel(2);
    g->GiveHint(2);
    EXPECT_TRUE(g->_branches[5]->FinallyCut());
    EXPECT_EQ(g->CutCount(), 2);
    EXPECT_DEATH(g->GiveHint(3), "");
}

TEST_F(Bonzai, SkipWinsAtOnceAndBranchesFallWithSnips) {
    cut(centre(2).x, centre(2).y);
    g->SetHintLevel(4);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), 4);
    for (auto& b : g->_branches) {
        EXPECT_FALSE(b->ShowsCut());
        EXPECT_TRUE(b->_bTogglePending);
    }
    for (auto& s : g->_snips) EXPECT_TRUE(s);
    run(1100);
    for (auto& b : g->_branches) EXPECT_TRUE(b->ShowsCut());
    for (auto& s : g->_snips) EXPECT_TRUE(s);  // not faded
    g->GiveHint(4);  // a second skip is harmless
    EXPECT_EQ(g->GetState(), 4);
}

}  // namespace
