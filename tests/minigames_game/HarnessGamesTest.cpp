// The bonsai and the cube counting games hosted by the director and played through the
// window stand-in's mouse, the panel's zones and the hint dialog, to the result the scene
// below receives.
#include <gtest/gtest.h>

#include <functional>

#include "game/minigames/EBonzaiPart.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuDigit.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"

namespace {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;

void cutBranch(MiniGameHarness& h, int i) {
    const EBonzaiPart& b = *h.as<EMinijeuBonzai>()->_branches[i];
    h.click(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
}

bool allBranchesDown(MiniGameHarness& h) {
    for (auto& b : h.as<EMinijeuBonzai>()->_branches)
        if (!b->ShowsCut() || b->_bTogglePending) return false;
    return true;
}

// Sets the cube count with the two digit selectors (a click on a digit turns it up by one).
void setCount(MiniGameHarness& h, int nCount) {
    auto* g = h.as<EMiniJeuCubes>();
    for (auto [d, n] : {std::pair{g->_lpTens.get(), nCount / 10}, std::pair{g->_lpUnits.get(), nCount % 10}})
        for (int i = 0; i < 10 && d->GetValue() != n; i++) h.click(int(d->_fX) + 1, int(d->GetDigitTop()) + 2);
}

TEST(HarnessGames, BonsaiLostByAClickInTheTreeRestartsAfterItsScreenAndIsWonOnRetry) {
    MiniGameHarness h;
    h.click(700, 200);
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    // The failure screen, then the game starts over (the host stays).
    EXPECT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 400));
    EXPECT_NE(h.host(), nullptr);
    EXPECT_EQ(h.as<EMinijeuBonzai>()->CutCount(), 0);
    EXPECT_TRUE(minigamesolvers::solveBonsai(h));
    EXPECT_TRUE(h.resolved() || h.state() == MINIJEU_STATE_RESOLVED);
    ASSERT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(HarnessGames, CubesWonWithTheSelectorsAndSubmit) {
    MiniGameHarness h({.nEntry = 14, .nSeed = 5});
    EXPECT_EQ(h.host()->GetName(), "minijeu");
    EXPECT_TRUE(minigamesolvers::solveCubes(h));
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(h.driver().global("mg_gameresolved_14"), "1");
    ASSERT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(h.doneGame(), "EMiniJeuCubes");
}

TEST(HarnessGames, CubesLostWithAWrongCountThenPlayedAgain) {
    MiniGameHarness h({.nEntry = 14, .nSeed = 5});
    const int nAnswer = h.as<EMiniJeuCubes>()->_nCount;
    setCount(h, nAnswer == 99 ? 98 : nAnswer + 1);
    h.clickSubmit();
    EXPECT_EQ(h.state(), MINIJEU_STATE_FAILED);
    EXPECT_EQ(h.driver().global("mg_gameresolved_14"), "0");
    EXPECT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_PLAYING; }, 400));
    EXPECT_EQ(h.doneResult(), -1);
}

// Each way of skipping solves the game, and the director reports it won.
TEST(HarnessGames, SkippedThroughTheZoneOrTheDialogReportsAWin) {
    struct Case {
        int nEntry;
        bool bDialog;
    };
    for (Case c : {Case{6, false}, Case{6, true}, Case{14, false}, Case{14, true}}) {
        SCOPED_TRACE(testing::Message() << "entry " << c.nEntry << (c.bDialog ? " dialog" : " zone"));
        MiniGameHarness h({.nEntry = c.nEntry});
        if (c.bDialog)
            h.buyHint(MINIJEU_HINT_SKIP);
        else
            h.clickSkip();
        EXPECT_EQ(h.game()->GetHintLevel(), MINIJEU_HINT_SKIP);
        EXPECT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_RESOLVED; }, 400));
        ASSERT_TRUE(h.finish());
        EXPECT_EQ(h.doneResult(), 1);
        EXPECT_EQ(h.driver().global(EMiniJeuBase::WonFlagKey(c.nEntry).c_str()), "1");
    }
}

TEST(HarnessGames, ASkipFromMidGameSolvesWithinFiveSecondsAndASecondIsHarmless) {
    MiniGameHarness h;
    cutBranch(h, 1);
    cutBranch(h, 4);
    h.clickSkip();
    int nFrames = 0;
    while (!allBranchesDown(h) && nFrames < 300) h.frame(), nFrames++;
    EXPECT_TRUE(allBranchesDown(h));
    EXPECT_LE(nFrames * h.driver().frameStep(), 5000);
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    h.clickSkip();  // during the success screen: refused
    EXPECT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_TRUE(allBranchesDown(h));
    ASSERT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

TEST(HarnessGames, HintsBoughtThroughTheDialog) {
    MiniGameHarness h({.nEntry = 14});
    EMiniJeuBase* g = h.game();
    h.buyHint(1);
    EXPECT_EQ(g->GetHintLevel(), 1);
    EXPECT_GT(g->GetHintIcon(1)->_fAlpha, 0.9f);  // faded in on the panel
    EXPECT_EQ(g->GetHintIcon(2)->_fAlpha, 0);
    h.buyHint(2);
    EXPECT_EQ(g->GetHintLevel(), 2);
    EXPECT_GT(g->GetHintIcon(2)->_fAlpha, 0.9f);
    // The next opening asks only whether to skip.
    h.clickZone("helpzone");
    h.runFor(500);
    const EMiniJeuHintDlg& dialog = *h.host()->GetHintDialog();
    EXPECT_TRUE(dialog.IsYesNo());
    EXPECT_EQ(dialog.GetQueryText(), "Do you want to skip this puzzle?");
    EXPECT_EQ(h.state(), MINIJEU_STATE_PLAYING);
}

TEST(HarnessGames, ACancelReportsALossAndKeepsTheWonFlag) {
    MiniGameHarness h;
    cutBranch(h, 0);
    h.clickZone("cancelzone");
    ASSERT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 0);
    EXPECT_EQ(h.driver().global("mg_gameresolved_6"), "0");
    EXPECT_EQ(h.game(), nullptr);
}

// The success sound plays once, the screen stays 3000 ms of drawn time, then the host asks
// to close, fades out over 100 ms and the result reaches the scene.
TEST(HarnessGames, TheEndSequenceTimeline) {
    int nSounds = 0;
    MiniGameHarness h({.hooks = [&](EMiniJeuHooks& hooks) { hooks.playEndSound = [&](KSound*) { nSounds++; }; }});
    for (int i = 0; i + 1 < EMinijeuBonzai::kBranches; i++) cutBranch(h, i);
    const EBonzaiPart& last = *h.as<EMinijeuBonzai>()->_branches.back();
    const int x = int(last._fX + last._fWidth / 2), y = int(last._fY + last._fHeight / 2);
    h.moveTo(x, y);
    h.driver().press(x, y);
    ASSERT_TRUE(h.runUntil([&] { return h.state() == MINIJEU_STATE_RESOLVED; }, 3));
    h.driver().release(x, y);
    ESceneDirector* lpDirector = h.driver().director();
    int nScreen = 0;
    while (!lpDirector->isClosingMiniGame() && nScreen < 400) h.frame(), nScreen++;
    const double fStep = h.driver().frameStep();
    EXPECT_NEAR(nScreen * fStep, 3000, 3 * fStep);
    EXPECT_EQ(nSounds, 1);
    EXPECT_EQ(h.doneResult(), -1);
    int nFade = 0;
    while (h.doneResult() == -1 && nFade < 60) h.frame(), nFade++;
    EXPECT_NEAR(nFade * fStep, 100, 2 * fStep);
    EXPECT_EQ(h.doneResult(), 1);
    EXPECT_EQ(nSounds, 1);
}

// The help button's tutorial box is queued once per player, never over the poltergeist.
TEST(HarnessGames, TheTutorialIsShownOncePerPlayer) {
    int nBoxes = 0;
    const auto countBoxes = [&](EMiniJeuHooks& hooks) { hooks.showTutorial = [&](const char*) { nBoxes++; }; };
    {
        MiniGameHarness h({.nEntry = 37, .bTutorialSeen = false, .hooks = countBoxes});
        EXPECT_EQ(h.host()->GetName(), "poltergeist");
        h.frame(10);
        EXPECT_EQ(nBoxes, 0);
        EXPECT_NE(h.driver().global("minijeu_tuto_help"), "1");
    }
    MiniGameHarness h({.nEntry = 6, .bTutorialSeen = false, .hooks = countBoxes});
    h.frame(10);
    EXPECT_EQ(nBoxes, 1);
    EXPECT_EQ(h.driver().global("minijeu_tuto_help"), "1");
    h.clickZone("cancelzone");
    ASSERT_TRUE(h.finish());
    h.launch(14);
    h.frame(10);
    EXPECT_EQ(nBoxes, 1);
}

// A rules text far too long for its box is fitted down to the floor size, clipped with a log
// line, and the game goes on being drawn and played.
TEST(HarnessGames, ARulesTextOf3000CharactersIsClippedNotFatal) {
    MiniGameHarness h;
    std::string rules;
    while (rules.size() < 3000) rules += "Cut every branch of the tree. ";
    rules.resize(3000);
    h.driver().clearLog();
    h.game()->SetRulesText(rules.c_str());
    EXPECT_EQ(h.game()->GetRulesFontSize(), EMiniJeuBase::kRulesFontFloor);
    bool bLogged = false;
    for (const std::string& line : h.driver().log()) bLogged |= line.find("rules text clipped") != std::string::npos;
    EXPECT_TRUE(bLogged);
    h.frame(3);
    cutBranch(h, 0);
    EXPECT_EQ(h.as<EMinijeuBonzai>()->CutCount(), 1);
}

}  // namespace
