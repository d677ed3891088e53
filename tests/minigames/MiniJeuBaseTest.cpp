// The mini-game base class without a window: texts, won flags, the win test, restarts, the
// end sequence's timeline and the hints on demand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <cstdio>
#include <cstdlib>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace minijeubase_test {

// A game whose hints are recorded; its skip is the base's (solve at once).
class HintedGame : public EMiniJeuBase {
public:
    explicit HintedGame(EMiniJeuHooks hooks = {}) : EMiniJeuBase(std::move(hooks)) {}
    bool solved = false;
    std::vector<int> given;
    void GameCheck() override {}
    void GameLogic() override {}
    void GameDraw() override {}
    bool IsResolved() override { return solved; }
    void Resolve() override { solved = true; }
    void GameReset() override {}

protected:
    bool GameHint(int nLevel) override {
        given.push_back(nLevel);
        return true;
    }
};

// A game that gives no hints at all.
class NoHintGame : public HintedGame {
public:
    using HintedGame::HintedGame;

protected:
    bool GameHint(int nLevel) override { return EMiniJeuBase::GameHint(nLevel); }
};

}  // namespace minijeubase_test

namespace {

using minigametest::FlagGame;
using MiniJeuBase = minigametest::FrameworkTest;

// The dying child prints its log at exit, so the test sees what was logged before the end.
void dumpLogAtExit() {
    std::atexit([] { fprintf(stderr, "%s", KPlatform::getLog().c_str()); });
}

TEST_F(MiniJeuBase, MissingTextsLogTheirNameBeforeTheAssertion) {
    EXPECT_EXIT(
        {
            dumpLogAtExit();
            FlagGame g(hooks);
            g.LoadTexts("NOPE");
        },
        testing::ExitedWithCode(1), "missing text CAPTION_NOPE");
}

TEST_F(MiniJeuBase, WonFlagsCountWinsAcrossRebuilds) {
    for (int i = 0; i < 4; i++) {
        FlagGame g(hooks);
        g.SetGameNumber(20, 3);
        g.solved = true;
        EXPECT_TRUE(g.TestResolved());
        EXPECT_EQ(g.GetState(), 4);
        const int expected[4] = {-1, 0, 1, 1};
        EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_20", 99), expected[i]) << "win " << i + 1;
    }
    // A game without a number records nothing.
    FlagGame g(hooks);
    g.solved = true;
    g.TestResolved();
    EXPECT_FALSE(EGlobalBank::hasValue("mg_gameresolved_0"));
}

TEST_F(MiniJeuBase, SubmitModeLosesOnAWrongAnswer) {
    FlagGame g(hooks);
    g.SetMode(MINIJEU_MODE_SUBMIT);
    EXPECT_FALSE(g.TestResolved());
    EXPECT_EQ(g.GetState(), 5);
    FlagGame* none = nullptr;
    (void)none;
}

TEST_F(MiniJeuBase, SuccessTimelineSoundOnceThreeSecondsThenEnd) {
    FlagGame g(hooks);
    g.SetGameNumber(6, 1);
    g.solved = true;
    g.TestResolved();
    EXPECT_FALSE(g.UpdateEndSequence());
    EXPECT_EQ(sounds, std::vector<std::string>{"end"});
    EXPECT_EQ(musicStops, 1);
    ASSERT_TRUE(g.GetEndCounter());
    runEndScreen(g, 2999);
    EXPECT_FALSE(g.UpdateEndSequence());
    runEndScreen(g, 1);
    EXPECT_TRUE(g.UpdateEndSequence());
    EXPECT_TRUE(g.UpdateEndSequence());
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(musicStops, 1);
    g.Reset();  // a won game is never restarted
    EXPECT_EQ(g.resets, 0);
    EXPECT_EQ(g.GetState(), 4);
}

TEST_F(MiniJeuBase, LossRestartsAfterItsScreenUnlessFailEnds) {
    FlagGame g(hooks);
    g.SetFailed();
    EXPECT_FALSE(g.UpdateEndSequence());
    g.Reset();  // refused while the ending runs
    EXPECT_EQ(g.resets, 0);
    runEndScreen(g, 3000);
    EXPECT_FALSE(g.UpdateEndSequence());  // the screen is over: the game starts again at once
    EXPECT_EQ(g.GetState(), 0);
    EXPECT_EQ(g.resets, 1);
    EXPECT_EQ(musicStops, 0);
    FlagGame* lpNone = nullptr;
    (void)lpNone;
}

TEST_F(MiniJeuBase, FailEndsClosesWithTheMusicStopped) {
    FlagGame g(hooks);
    g.SetFailEnds(true);
    g.SetFailed();
    EXPECT_FALSE(g.UpdateEndSequence());
    runEndScreen(g, 3000);
    EXPECT_TRUE(g.UpdateEndSequence());
    EXPECT_EQ(musicStops, 1);
    EXPECT_EQ(g.resets, 0);
}

TEST_F(MiniJeuBase, HintsOnDemand) {
    FlagGame g(hooks);
    g.LoadTexts("T");
    g.ShowHint(1);  // not bought yet
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
    g.SetHintLevel(1);
    g.GiveHint(1);
    EXPECT_EQ(messages, std::vector<std::string>{"First hint"});
    g.SetHintLevel(2);
    g.ShowHint(2);  // no second hint and no second query
    EXPECT_EQ(sounds.back(), "mg_forbid");
    EXPECT_STREQ(g.GetHintText(), "");
    g.SetHintLevel(4);
    size_t n = sounds.size();
    g.ShowHint(1);  // skipped: nothing at all
    EXPECT_EQ(sounds.size(), n);
}

TEST_F(MiniJeuBase, HintLevelsOneAndTwoGoToTheGameAndFourSkipsOnce) {
    minijeubase_test::HintedGame g(hooks);
    g.GiveHint(MINIJEU_HINT_FIRST);
    g.GiveHint(MINIJEU_HINT_SECOND);
    EXPECT_EQ(g.given, (std::vector<int>{1, 2}));
    EXPECT_FALSE(g.solved);
    g.GiveHint(MINIJEU_HINT_SKIP);
    EXPECT_TRUE(g.solved);
    EXPECT_EQ(g.GetState(), MINIJEU_STATE_RESOLVED);
    // A solved game is not solved again by a second skip.
    g.solved = false;
    g.GiveHint(MINIJEU_HINT_SKIP);
    EXPECT_FALSE(g.solved);
    EXPECT_EQ(g.given.size(), 2u);
}

TEST_F(MiniJeuBase, AnyOtherHintLevelLogsTheGameThenStops) {
    for (int nLevel : {-1, 0, 3, 5}) {
        EXPECT_EXIT(
            {
                dumpLogAtExit();
                minijeubase_test::HintedGame g(hooks);
                g.GiveHint(nLevel);
            },
            testing::ExitedWithCode(1), "HintedGame: hint level " + std::to_string(nLevel));
    }
    // A game without hints refuses the hint levels too; its skip still works.
    EXPECT_EXIT(
        {
            dumpLogAtExit();
            minijeubase_test::NoHintGame g(hooks);
            g.GiveHint(MINIJEU_HINT_FIRST);
        },
        testing::ExitedWithCode(1), "NoHintGame: hint level 1");
    minijeubase_test::NoHintGame g(hooks);
    g.GiveHint(MINIJEU_HINT_SKIP);
    EXPECT_TRUE(g.solved);
}

TEST_F(MiniJeuBase, RulesFitShrinksToTheFloorThenClips) {
    // A measure where each point of size is 10 pixels of height.
    auto measure = [](int nSize) { return float(nSize * 10); };
    bool bClipped = true;
    EXPECT_EQ(EMiniJeuBase::FitFontSize(measure, 17, 10, 170, bClipped), 17);
    EXPECT_FALSE(bClipped);
    EXPECT_EQ(EMiniJeuBase::FitFontSize(measure, 17, 10, 125, bClipped), 12);
    EXPECT_FALSE(bClipped);
    EXPECT_EQ(EMiniJeuBase::FitFontSize(measure, 17, 10, 50, bClipped), 10);
    EXPECT_TRUE(bClipped);
}

TEST_F(MiniJeuBase, OneGameAtATime) {
    FlagGame g(hooks);
    EXPECT_EQ(EMiniJeuBase::Current(), &g);
    EXPECT_DEATH(FlagGame second(hooks), "");
}

}  // namespace
