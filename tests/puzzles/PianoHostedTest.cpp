// The rune piano hosted on the running game, played on its keys with the mouse. The piano is
// opened by its close-up, not by the game factory, so it is hosted here directly.
#include "game/minigames/EMiniJeuPiano.h"
#include "tests/support/HostedMiniGame.h"

namespace piano_hosted_test {

class PianoHosted : public testsupport::HostedMiniGame {
protected:
    EMiniJeuBase* build(EMiniJeuHooks hooks) override { return new EMiniJeuPiano(std::move(hooks)); }
    EMiniJeuPiano& piano() { return as<EMiniJeuPiano>(); }
    void rune(int n) { click(int(piano()._vRuneKeys[n - 1].x), int(piano()._vRuneKeys[n - 1].y)); }
};

TEST_F(PianoHosted, TheTunePlayedOnTheKeysWinsAndTheHostCloses) {
    for (int r : {1, 4, 3, 2, 4, 2}) rune(r);
    EXPECT_TRUE(host_->IsGameResolved());
    EXPECT_EQ(game_->global("mg_gameresolved_11"), "1");
    EXPECT_TRUE(runUntil([this] { return closes_ > 0; }));
}

TEST_F(PianoHosted, AWrongKeyLosesThenTheTuneCanBePlayedAgain) {
    rune(1);
    rune(3);
    EXPECT_EQ(piano().GetState(), MINIJEU_STATE_FAILED);
    ASSERT_TRUE(runUntil([this] { return piano().GetState() == MINIJEU_STATE_PLAYING; }));
    EXPECT_EQ(closes_, 0);
    EXPECT_EQ(game_->global("mg_gameresolved_11"), "0");
    for (int r : {1, 4, 3, 2, 4, 2}) rune(r);
    EXPECT_TRUE(host_->IsGameResolved());
}

TEST_F(PianoHosted, SkippedMidTune) {
    rune(1);
    rune(4);
    zone("skipzone");
    EXPECT_TRUE(host_->IsGameResolved());
    EXPECT_EQ(piano()._nNotesPlayed, 6);
}

}  // namespace piano_hosted_test
