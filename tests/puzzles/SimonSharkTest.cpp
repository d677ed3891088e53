// The path memory: the route, START, the show's timeline, the player's turn, the win by
// replaying, failures, hints and the skip.
#include <set>

#include "game/minigames/EMiniJeuSimonShark.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace simon_shark_test {

class SimonShark : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        size("mg_memorygrid_start_bouton", 280, 90);
        size("mg_simon_pirate", 60, 90);
        size("mg_simon_cross_inter", 50, 50);
        size("mg_simon_cross_final", 50, 50);
        s = build<EMiniJeuSimonShark>(5);
        ASSERT_TRUE(s);
    }
    // Frames of 10 ms: the logic, then the drawing that advances the parts and the show.
    void run(double ms) {
        for (double t = 0; t < ms; t += 10) {
            s->Logic();
            for (auto& c : s->_vCrossings) c->_fPendingElapsed = 10;
            s->_lpStartButton->_fPendingElapsed = s->_lpPirate->_fPendingElapsed = 10;
            s->Draw();
            if (!s->StartVisible() && s->_lpStepTimer) s->_lpStepTimer->move(10);
        }
    }
    // Runs until the player's turn; false when it does not come within a minute.
    bool untilPlayerTurn() {
        for (int i = 0; i < 6000 && (s->_bShowing || s->StartVisible()); i++) run(10);
        return !s->_bShowing && !s->StartVisible();
    }
    EPoint centre(const EMiniJeuPart& p) const { return EPoint(p._fX + p._fWidth / 2, p._fY + p._fHeight / 2); }
    void clickStep(int i) {
        EPoint c = centre(*s->_vSequence[i]);
        press(c.x, c.y);
    }
    void pressStart() {
        EMiniJeuPart& b = *s->_lpStartButton;
        press(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
    }
    // A crossing that is not on the route, else the route's crossing j.
    EMiniJeuPart* offRoute() const {
        std::set<EMiniJeuPart*> route(s->_vSequence.begin(), s->_vSequence.end());
        for (auto& c : s->_vCrossings)
            if (!route.count(c.get())) return c.get();
        return nullptr;
    }
    EMiniJeuSimonShark* s = nullptr;
};

TEST_F(SimonShark, TheRouteVisitsDistinctCrossingsAndEndsOnTheFinalCross) {
    EMiniJeuPart& b = *s->_lpStartButton;
    EXPECT_EQ(EPoint(b._fX, b._fY), EPoint(372, 528));
    EXPECT_TRUE(s->StartVisible());
    for (uint32_t seed : {1u, 2u, 3u, 9u}) {
        KMersenneTwister::seed(seed);
        s->GameReset();
        ASSERT_EQ(s->_vSequence.size(), 9u);
        ASSERT_EQ(s->_vCrossings.size(), 12u);
        std::set<EMiniJeuPart*> distinct(s->_vSequence.begin(), s->_vSequence.end());
        EXPECT_EQ(distinct.size(), 9u);
        int nFinal = 0;
        for (auto& c : s->_vCrossings) nFinal += c->_lpGraphic == s->_lpFinalPicture;
        EXPECT_EQ(nFinal, 1);
        EXPECT_EQ(s->_vSequence.back()->_lpGraphic, s->_lpFinalPicture);
        EXPECT_FLOAT_EQ(s->_vSequence.back()->_fAlpha, 0.6f);
        EXPECT_EQ(centre(*s->_vCrossings[5]), EPoint(446, 306));
    }
}

TEST_F(SimonShark, TheShowStartsAfterTheDelayAndWalksTheRoute) {
    pressStart();
    // The delay runs on the drawn time of the map, which is drawn once START has faded
    // out (200 ms): the pirate shows up 600 ms after the press.
    run(590);
    EXPECT_EQ(s->_nShown, -1);
    EXPECT_FLOAT_EQ(s->_lpPirate->_fAlpha, 0);
    run(20);
    ASSERT_EQ(s->_nShown, 0);
    run(10);  // the pirate's zero-length fade-in
    EXPECT_FLOAT_EQ(s->_lpPirate->_fAlpha, 1);
    EXPECT_EQ(EPoint(s->_lpPirate->_fX, s->_lpPirate->_fY), s->PirateSpot(*s->_vSequence[0]));
    EXPECT_EQ(sounds.back(), "mg_dig");
    run(1400);  // a step lasts 1500 - 100 x 1 ms
    EXPECT_EQ(s->_nShown, 1);
    EXPECT_EQ(sounds.back(), "mg_put_flag");
    run(600);
    EXPECT_EQ(EPoint(s->_lpPirate->_fX, s->_lpPirate->_fY), s->PirateSpot(*s->_vSequence[1]));
    ASSERT_TRUE(untilPlayerTurn());
    EXPECT_EQ(sounds.back(), "mg_dig");
    EXPECT_EQ(s->_nPlayed, -1);
}

TEST_F(SimonShark, WonByReplayingRoutesOfTwoToNineCrossings) {
    pressStart();
    std::vector<int> lengths;
    while (s->GetState() == MINIJEU_STATE_PLAYING) {
        ASSERT_TRUE(untilPlayerTurn());
        const int n = s->_nLength;  // the last click lengthens the route
        lengths.push_back(n + 1);
        for (int i = 0; i <= n; i++) clickStep(i);
        ASSERT_LE(lengths.size(), 8u);
    }
    EXPECT_EQ(lengths, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_5", 0), 1);
    EXPECT_EQ(count("mg_forbid"), 0);
}

TEST_F(SimonShark, ARepeatPausesThenShowsTheLongerRouteFromItsStart) {
    pressStart();
    ASSERT_TRUE(untilPlayerTurn());
    clickStep(0), clickStep(1);
    EXPECT_EQ(s->_nLength, 2);
    EXPECT_TRUE(s->_bShowing);
    run(1490);
    EXPECT_EQ(s->_nShown, -1);  // the 1500 ms wait
    run(20);
    EXPECT_EQ(s->_nShown, -1);  // then one pause step
    EXPECT_EQ(s->_nPlayed, -1);
    run(1300);  // 1500 - 100 x 2 ms
    EXPECT_EQ(s->_nShown, 0);
}

TEST_F(SimonShark, ClicksBesideCrossingsCostNothingAndDuringTheShowAreIgnored) {
    pressStart();
    run(500);
    ASSERT_TRUE(s->_bShowing);
    sounds.clear();
    EPoint wrong = centre(*offRoute());
    press(wrong.x, wrong.y);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_PLAYING);
    ASSERT_TRUE(untilPlayerTurn());
    sounds.clear();
    press(30, 700);
    press(600, 30);
    EXPECT_EQ(sounds, (std::vector<std::string>{"mg_forbid", "mg_forbid"}));
    EXPECT_EQ(s->_nPlayed, -1);
    clickStep(0);
    EXPECT_EQ(s->_nPlayed, 0);
}

TEST_F(SimonShark, AWrongCrossingFailsAndANewRouteWaitsForStart) {
    pressStart();
    ASSERT_TRUE(untilPlayerTurn());
    clickStep(0);
    std::vector<EMiniJeuPart*> before = s->_vSequence;
    EPoint c = centre(*s->_vSequence[2]);  // the route's third crossing, out of turn
    press(c.x, c.y);
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_FAILED);
    EXPECT_EQ(sounds.back(), "mg_put_flag");
    endScreen();
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(s->_nLength, 1);
    EXPECT_EQ(s->_nPlayed, -1);
    EXPECT_NE(s->_vSequence, before);  // the crossings were rebuilt
    run(250);
    EXPECT_TRUE(s->StartVisible());
    EXPECT_FLOAT_EQ(s->_lpStartButton->_fAlpha, 1);
}

TEST_F(SimonShark, HintsShortenTheRouteByTwoAndSkipWins) {
    hint(1);
    EXPECT_EQ(messages.back(), "Path hint one");
    EXPECT_EQ(s->_nTargetLength, 7);
    EXPECT_EQ(s->_vSequence.size(), 7u);
    EXPECT_EQ(s->_vSequence.back()->_lpGraphic, s->_lpFinalPicture);
    hint(2);
    EXPECT_EQ(s->_nTargetLength, 5);
    run(200);  // START fades in again
    pressStart();
    ASSERT_TRUE(untilPlayerTurn());
    hint(4);
    EXPECT_EQ(s->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(s->_nLength, 5);
    EXPECT_DEATH(s->GiveHint(3), "");
}

}  // namespace simon_shark_test
