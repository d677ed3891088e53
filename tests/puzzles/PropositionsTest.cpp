// The two riddle games of propositions (stones, zen garden): choosing, submitting, the
// hints' eliminations and the skip, over both sets.
#include "game/minigames/EMiniJeuStones.h"
#include "game/minigames/EMiniJeuZenGarden.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace propositions_test {

struct SetCase {
    int entry, number, count, firstOut, secondOut;
    const char* hint1;
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << "entry " << c.entry; }
// The columns are the factory entry, the won-flag number, the proposition count, the propositions
// removed by the first and second hints, and the first hint's text.
const SetCase kSets[] = {{8, 8, 7, 0, 4, "Stones hint one"}, {9, 9, 6, 4, 1, "Garden hint one"}};

class Propositions : public puzzletest::PuzzleFixture, public ::testing::WithParamInterface<SetCase> {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        size("estones_propositions_1", 220, 130);  // others stay 40 by 40
        p = build<EMiniJeuPropositions>(GetParam().entry);
        ASSERT_TRUE(p);
    }
    void choose(int i) {
        // The fixture's press releases the button right after the game handles it, so each choose
        // is one full click at the proposition's centre.
        EPoint c = p->_vPropositions[i]->GetCenter();
        press(c.x, c.y);
    }
    int choosable() const {
        int n = 0;
        // Counts the propositions that no hint has eliminated.
        for (auto& q : p->_vPropositions) n += !q->_bEliminated;
        return n;
    }
    // Calls the judging step directly instead of clicking anything.
    void submit() { p->TestResolved(); }
    EMiniJeuPropositions* p = nullptr;
};

TEST_P(Propositions, BuiltFromItsTable) {
    const SetCase& s = GetParam();
    EXPECT_EQ(int(p->_vPropositions.size()), s.count);
    EXPECT_EQ(p->GetMode(), MINIJEU_MODE_SUBMIT);
    EXPECT_EQ(p->GetGameFlags() & 4, 4);
    // The answer is index 2, the third proposition, which the win and skip tests rely on.
    EXPECT_EQ(p->_nAnswer, 2);
    // A default of -1 tells an unset flag apart from 0, so this checks that building the game
    // wrote the won flag as 0.
    EXPECT_EQ(EGlobalBank::getIntValue(EMiniJeuBase::WonFlagKey(s.number).c_str(), -1), 0);
    EPoint first = s.entry == 8 ? EPoint(141, 48) : EPoint(81, 91);
    EXPECT_EQ(EPoint(p->_vPropositions[0]->_fX, p->_vPropositions[0]->_fY), first);
    EXPECT_FALSE(p->_vPropositions[0]->_bDraggable);
}

TEST_P(Propositions, OneClickMakesTheOnlyChoiceAndASecondTakesItBack) {
    choose(0);
    EXPECT_EQ(p->Selected(), 0);
    EXPECT_EQ(sounds.back(), "mg_select_deselect");
    choose(3);
    EXPECT_EQ(p->Selected(), 3);
    EXPECT_FALSE(p->_vPropositions[0]->_bSelected);
    press(5, 5);  // between propositions: the choice stays
    EXPECT_EQ(p->Selected(), 3);
    choose(3);
    EXPECT_EQ(p->Selected(), -1);
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_PLAYING);  // judged only on submit
}

TEST_P(Propositions, SubmittingNothingOrAWrongChoiceFailsTheAttempt) {
    submit();
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_FAILED);
    endScreen();
    // After the end screen has run, a failed attempt goes back to playing.
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_PLAYING);
    choose(1);
    submit();
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_FAILED);
    endScreen();
    EXPECT_EQ(p->Selected(), -1);  // the next attempt starts with no choice
}

TEST_P(Propositions, TheThirdPropositionWins) {
    choose(2);
    submit();
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(EGlobalBank::getIntValue(EMiniJeuBase::WonFlagKey(GetParam().number).c_str(), 0), 1);
}

TEST_P(Propositions, HintsEliminateForTheWholeGame) {
    const SetCase& s = GetParam();
    // The proposition the first hint will eliminate is chosen first, so the test can see the hint
    // also clear the choice.
    choose(s.firstOut);
    hint(1);
    EXPECT_EQ(messages.back(), s.hint1);
    EXPECT_TRUE(p->_vPropositions[s.firstOut]->_bEliminated);
    EXPECT_EQ(p->Selected(), -1);
    choose(2);
    sounds.clear();
    choose(s.firstOut);  // refused: the choice stays
    // Only the refusal sound plays and no selection sound follows it.
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
    EXPECT_EQ(p->Selected(), 2);
    hint(2);
    EXPECT_TRUE(p->_vPropositions[s.secondOut]->_bEliminated);
    EXPECT_EQ(choosable(), s.count - 2);
    submit();  // the reset of the second hint cleared the choice
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_FAILED);
    endScreen();
    EXPECT_EQ(choosable(), s.count - 2);
    // Only two hint levels eliminate propositions, and GiveHint(3) must end the process; the empty
    // pattern accepts any message.
    EXPECT_DEATH(p->GiveHint(3), "");
}

TEST_P(Propositions, TheDimmingAndHaloRunOverHalfASecond) {
    hint(1);
    choose(2);
    auto& out = *p->_vPropositions[GetParam().firstOut];
    auto& chosen = *p->_vPropositions[2];
    // Both fades last 500 ms: 250 ms brings each to half, and 300 ms more passes the end, where
    // each stops at 1 and the elimination fade's pointer is cleared.
    out._fPendingElapsed = chosen._fPendingElapsed = 250;
    out.Draw(), chosen.Draw();
    EXPECT_NEAR(out._fEliminationAlpha, 0.5f, 1e-4);
    EXPECT_NEAR(chosen._fSelectionAlpha, 0.5f, 1e-4);
    out._fPendingElapsed = chosen._fPendingElapsed = 300;
    out.Draw(), chosen.Draw();
    EXPECT_FLOAT_EQ(out._fEliminationAlpha, 1);
    EXPECT_FALSE(out._lpEliminationFade);
    EXPECT_FLOAT_EQ(chosen._fSelectionAlpha, 1);
}

TEST_P(Propositions, SkipChoosesTheAnswerAndWins) {
    choose(0);
    // Level 4 is the skip. It selects the answer and resolves even though another choice was made,
    // and a second skip leaves the game resolved.
    hint(4);
    EXPECT_EQ(p->Selected(), 2);
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_RESOLVED);
    hint(4);
    EXPECT_EQ(p->GetState(), MINIJEU_STATE_RESOLVED);
}

// Names each instance after its set so the two rows read as Stones and ZenGarden in the test list.
INSTANTIATE_TEST_SUITE_P(BothSets, Propositions, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return info.param.entry == 8 ? "Stones" : "ZenGarden"; });

}  // namespace propositions_test
