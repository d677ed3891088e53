// The mini-game base class without a window: texts, won flags, the win test, restarts, the
// end sequence's timeline and the hints on demand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdio>
#include <cstdlib>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"

namespace {

class TextsGame : public KGame {
public:
    const char* getGameName() override { return "Test"; }
    const char* getGameShortName() override { return "Test"; }
    const char* getDeveloperName() override { return "Test"; }
    const char* getGameVersion() override { return "1"; }
    KWindow* createGameWindow() override { return nullptr; }
    void Run() override {}
    void destroyGameWindow(KWindow*) override {}
};

// A game won by setting a flag.
class FlagGame : public EMiniJeuBase {
public:
    bool solved = false;
    int resets = 0;
    std::vector<int> hints;
    void GameCheck() override {}
    void GameLogic() override {}
    void GameDraw() override {}
    bool IsResolved() override { return solved; }
    void Resolve() override { solved = true; }
    void GiveHint(int nLevel) override {
        hints.push_back(nLevel);
        if (nLevel == 4 && _nState < 4) {
            Resolve();
            TestResolved();
        } else if (nLevel != 4) {
            ShowHint(nLevel);
        }
    }
    void GameReset() override { resets++, solved = false; }
};

class MiniJeuBase : public ::testing::Test {
protected:
    void SetUp() override {
        std::string table =
            "CAPTION_T\tThe caption\nRULES_T\tThe rules\nHINT1_T\tFirst hint\nHINTQUERY1_T\tQuery one\n"
            "CAPTION_N\tNo hints\nRULES_N\tRules\nHINT1_N\t\n";
        game.readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), uint32_t(table.size()));
        EGlobalBank::CleanUp();
        saved = {EMiniJeuBase::_playSound, EMiniJeuBase::_playEndSound, EMiniJeuBase::_stopMusic,
                 EMiniJeuBase::_showMessage};
        EMiniJeuBase::_playSound = [this](const char* s) { sounds.push_back(s); };
        EMiniJeuBase::_playEndSound = [this](KSound*) { sounds.push_back("end"); };
        EMiniJeuBase::_stopMusic = [this] { musicStops++; };
        EMiniJeuBase::_showMessage = [this](const char* s) { messages.push_back(s); };
    }
    void TearDown() override {
        EMiniJeuBase::_playSound = saved.play;
        EMiniJeuBase::_playEndSound = saved.end;
        EMiniJeuBase::_stopMusic = saved.stop;
        EMiniJeuBase::_showMessage = saved.show;
        EGlobalBank::CleanUp();
    }
    // Runs the end screen's drawn time by hand (no window here).
    static void runEndScreen(EMiniJeuBase& g, double ms) {
        if (g._lpEndCounter) g._lpEndCounter->move(ms);
    }

    TextsGame game;
    std::vector<std::string> sounds, messages;
    int musicStops = 0;
    struct {
        std::function<void(const char*)> play;
        std::function<void(KSound*)> end;
        std::function<void()> stop;
        std::function<void(const char*)> show;
    } saved;
};

TEST_F(MiniJeuBase, TextsBelongToTheGameAndQueriesCarryOver) {
    {
        FlagGame g;
        g.LoadTexts("T");
        EXPECT_EQ(g._szCaption, "The caption");
        EXPECT_EQ(g._szRules, "The rules");
        EXPECT_EQ(g._szHint2, "");
        EXPECT_EQ(g._szHintQuery1, "Query one");
        EXPECT_STREQ(g.GetHintText(), "First hint");
    }
    FlagGame g;
    g.LoadTexts("N");
    EXPECT_EQ(g._szHintQuery1, "");  // an earlier game's query is not seen by a new game
}

// The dying child prints its log at exit, so the test sees what was logged before the end.
void dumpLogAtExit() {
    std::atexit([] { fprintf(stderr, "%s", KPlatform::getLog().c_str()); });
}

TEST_F(MiniJeuBase, MissingTextsLogTheirNameBeforeTheAssertion) {
    EXPECT_EXIT(
        {
            dumpLogAtExit();
            FlagGame g;
            g.LoadTexts("NOPE");
        },
        testing::ExitedWithCode(1), "missing text CAPTION_NOPE");
}

TEST_F(MiniJeuBase, WonFlagsCountWinsAcrossRebuilds) {
    for (int i = 0; i < 4; i++) {
        FlagGame g;
        g.SetGameNumber(20, 3);
        g.solved = true;
        EXPECT_TRUE(g.TestResolved());
        EXPECT_EQ(g._nState, 4);
        const int expected[4] = {-1, 0, 1, 1};
        EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_20", 99), expected[i]) << "win " << i + 1;
    }
    // A game without a number records nothing.
    FlagGame g;
    g.solved = true;
    g.TestResolved();
    EXPECT_FALSE(EGlobalBank::hasValue("mg_gameresolved_0"));
}

TEST_F(MiniJeuBase, SubmitModeLosesOnAWrongAnswer) {
    FlagGame g;
    g.SetMode(MINIJEU_MODE_SUBMIT);
    EXPECT_FALSE(g.TestResolved());
    EXPECT_EQ(g._nState, 5);
    FlagGame* none = nullptr;
    (void)none;
}

TEST_F(MiniJeuBase, SuccessTimelineSoundOnceThreeSecondsThenEnd) {
    FlagGame g;
    g.SetGameNumber(6, 1);
    g.solved = true;
    g.TestResolved();
    EXPECT_FALSE(g.UpdateEndSequence());
    EXPECT_EQ(sounds, std::vector<std::string>{"end"});
    EXPECT_EQ(musicStops, 1);
    ASSERT_TRUE(g._lpEndCounter);
    runEndScreen(g, 2999);
    EXPECT_FALSE(g.UpdateEndSequence());
    runEndScreen(g, 1);
    EXPECT_TRUE(g.UpdateEndSequence());
    EXPECT_TRUE(g.UpdateEndSequence());
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(musicStops, 1);
    g.Reset();  // a won game is never restarted
    EXPECT_EQ(g.resets, 0);
    EXPECT_EQ(g._nState, 4);
}

TEST_F(MiniJeuBase, LossRestartsAfterItsScreenUnlessFailEnds) {
    FlagGame g;
    g._nState = 5;
    EXPECT_FALSE(g.UpdateEndSequence());
    g.Reset();  // refused while the ending runs
    EXPECT_EQ(g.resets, 0);
    runEndScreen(g, 3000);
    EXPECT_FALSE(g.UpdateEndSequence());  // the screen is over: the game starts again at once
    EXPECT_EQ(g._nState, 0);
    EXPECT_EQ(g.resets, 1);
    EXPECT_EQ(musicStops, 0);
    FlagGame* lpNone = nullptr;
    (void)lpNone;
}

TEST_F(MiniJeuBase, FailEndsClosesWithTheMusicStopped) {
    FlagGame g;
    g._bFailEnds = true;
    g._nState = 5;
    EXPECT_FALSE(g.UpdateEndSequence());
    runEndScreen(g, 3000);
    EXPECT_TRUE(g.UpdateEndSequence());
    EXPECT_EQ(musicStops, 1);
    EXPECT_EQ(g.resets, 0);
}

TEST_F(MiniJeuBase, HintsOnDemand) {
    FlagGame g;
    g.LoadTexts("T");
    g.ShowHint(1);  // not bought yet
    EXPECT_EQ(sounds, std::vector<std::string>{"mg_forbid"});
    g._nHintLevel = 1;
    g.GiveHint(1);
    EXPECT_EQ(messages, std::vector<std::string>{"First hint"});
    g._nHintLevel = 2;
    g.ShowHint(2);  // no second hint and no second query
    EXPECT_EQ(sounds.back(), "mg_forbid");
    EXPECT_STREQ(g.GetHintText(), "");
    g._nHintLevel = 4;
    size_t n = sounds.size();
    g.ShowHint(1);  // skipped: nothing at all
    EXPECT_EQ(sounds.size(), n);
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
    FlagGame g;
    EXPECT_EQ(EMiniJeuBase::Current(), &g);
    EXPECT_DEATH(FlagGame second, "");
}

}  // namespace
