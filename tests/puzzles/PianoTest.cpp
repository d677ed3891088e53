// The rune piano: the tune, a wrong key, clicks beside the keys, hints and the skip.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/EMiniJeuPiano.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace piano_test {

class Piano : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        g = std::make_unique<EMiniJeuPiano>(hooks);
    }
    void TearDown() override {
        g.reset();
        PuzzleTest::TearDown();
    }
    // Presses the key of a rune (1 to 4) at its centre.
    void rune(int n) { press(*g, g->_vRuneKeys[n - 1].x, g->_vRuneKeys[n - 1].y); }
    // Runs the notes' fades as their drawing would.
    void run(double ms) {
        for (auto& n : g->_vNotes) n->_fPendingElapsed = ms, n->Draw();
        g->_lpCluster->_fPendingElapsed = ms, g->_lpCluster->Draw();
    }
    std::unique_ptr<EMiniJeuPiano> g;
};

TEST_F(Piano, EveryKeyCentreLiesInsideTheKeyboardZone) {
    for (const EPoint& k : g->_vRuneKeys) EXPECT_TRUE(g->_lpKeyboard.IsInside(k.x, k.y)) << k.x << "," << k.y;
}

TEST_F(Piano, TheTuneWinsOnItsLastNoteWithEachNotesOwnSample) {
    const int tune[] = {1, 4, 3, 2, 4};
    for (int r : tune) rune(r);
    EXPECT_EQ(g->_nNotesPlayed, 5);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    rune(2);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(sounds, (std::vector<std::string>{"pianocode_1", "pianocode_4_1", "pianocode_3", "pianocode_2_1",
                                                "pianocode_4_2", "pianocode_2_2"}));
    // Counted under the book jigsaw's number, with the game's flag bit.
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_11", 0), 1);
    EXPECT_EQ(g->GetGameFlags() & 4, 4);
    run(700);
    for (auto& n : g->_vNotes) EXPECT_FLOAT_EQ(n->_fAlpha, 1);
}

TEST_F(Piano, AWrongFirstKeyShowsTheExpectedRuneInRedAndTheTuneStartsAgain) {
    run(300);  // the marker's opening fade-out is over
    rune(2);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    EXPECT_EQ(sounds.back(), "mg_pianocluster");
    EXPECT_EQ(g->_lpCluster->_lpGraphic, pictures["mg_piano_rune1_on"].get());
    EXPECT_EQ(g->_lpCluster->_lpOffPicture, pictures["mg_piano_rune1_off"].get());
    EXPECT_FLOAT_EQ(g->_lpCluster->_fX, g->_vNotes[0]->_fX);
    EXPECT_FLOAT_EQ(g->_lpCluster->_fY, 140);  // where rune 2 would stand
    run(300);
    EXPECT_FLOAT_EQ(g->_lpCluster->_fAlpha, 1);
    EXPECT_FALSE(g->FailEnds());
    endFailure(*g);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(g->_nNotesPlayed, 0);
    run(300);
    EXPECT_FLOAT_EQ(g->_lpCluster->_fAlpha, 0);
    rune(1);
    EXPECT_EQ(g->_nNotesPlayed, 1);
}

TEST_F(Piano, AWrongKeyLaterFadesTheNotesOut) {
    run(300);
    for (int r : {1, 4, 3}) rune(r);
    run(700);
    rune(1);  // rune 2 was expected
    EXPECT_FLOAT_EQ(g->_lpCluster->_fX, g->_vNotes[3]->_fX);
    EXPECT_FLOAT_EQ(g->_lpCluster->_fY, 150);
    EXPECT_EQ(g->_lpCluster->_lpGraphic, pictures["mg_piano_rune2_on"].get());
    run(450);
    EXPECT_GT(g->_vNotes[0]->_fAlpha, 0);  // note 0 fades over 800 ms
    run(400);
    for (auto& n : g->_vNotes) EXPECT_FLOAT_EQ(n->_fAlpha, 0);
}

TEST_F(Piano, ClicksBesideTheKeys) {
    struct Case {
        float x, y;
        bool forbid;
    } cases[] = {
        {319 + 20, 565, false},  // on the key's 20-pixel circle: a key
        {600, 480, true},        // in the keyboard, between keys
        {319 + 21, 565, true},   // just off the circle
        {50, 50, false},         // outside the keyboard: nothing at all
        {1020, 390, false},
    };
    for (const Case& c : cases) {
        sounds.clear();
        int before = g->_nNotesPlayed;
        press(*g, c.x, c.y);
        if (c.forbid) {
            EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"}) << c.x << "," << c.y;
            EXPECT_EQ(g->_nNotesPlayed, before);
        } else if (c.x > 100 && c.x < 1000) {
            EXPECT_EQ(g->_nNotesPlayed, before + 1) << c.x;
        } else {
            EXPECT_TRUE(sounds.empty()) << c.x << "," << c.y;
        }
        EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    }
}

TEST_F(Piano, AHintAfterThreeNotesShowsItsTextAndRestartsTheTuneAtOnce) {
    for (int r : {1, 4, 3}) rune(r);
    run(300);  // the third note is still lighting up
    g->SetHintLevel(1);
    g->GiveHint(1);
    EXPECT_EQ(messages.back(), "Rune one");
    EXPECT_EQ(g->_nNotesPlayed, 0);
    for (auto& n : g->_vNotes) EXPECT_FLOAT_EQ(n->_fAlpha, 0);
    run(700);
    for (auto& n : g->_vNotes) EXPECT_FLOAT_EQ(n->_fAlpha, 0);  // no note left lit
    rune(1);
    EXPECT_EQ(g->_nNotesPlayed, 1);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_DEATH(g->GiveHint(0), "");
}

TEST_F(Piano, SkipLightsTheScoreAndWinsButNotOnceFailedOrWon) {
    rune(3);
    ASSERT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    EXPECT_EQ(g->_nNotesPlayed, 0);
    endFailure(*g);
    rune(1);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(g->_nNotesPlayed, 6);
    run(700);
    for (auto& n : g->_vNotes) EXPECT_FLOAT_EQ(n->_fAlpha, 1);
    g->GiveHint(4);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_11", 0), 1);
}

}  // namespace piano_test
