// The window's focus lost and given back quicker than a frame (a box answered at once, a quick
// minimize and restore): the activation is queued behind the deactivation and is handled
// inside the deactivation's own flip, before anything is suspended. Sound and videos follow
// the focus as it stands once the handling ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/KSound.h"
#include "game/assets/ESoundBank.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestSupport.h"

namespace focus_return_test {
namespace {

class FocusReturn : public ::testing::Test {
protected:
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        options.presentHook = [this] { ++nPresents_; };
        game_ = std::make_unique<gamedriver::GameDriver>(options);
        game_->start();
        game_->director()->GoToScene("pirate", "", false);
        ASSERT_TRUE(game_->runUntilScene("pirate"));
        game_->clearLog();
    }
    void TearDown() override {
        if (KSound::isSuspended()) KSound::resumeAll();
    }
    // The focus changes, all queued before one frame.
    void changeFocus(const std::vector<bool>& changes) {
        for (const bool bGained : changes) game_->focus(bGained);
        game_->frame();
    }
    // With the focus, each frame presents and a sound asked for now loads.
    void expectTheGameRuns(const char* szSound) {
        EXPECT_FALSE(KSound::isSuspended()) << "sound suspended while the window has the focus";
        const int nBefore = nPresents_;
        game_->frame(3);
        EXPECT_EQ(nPresents_ - nBefore, 3) << "the game does not draw";
        ASSERT_NE(ESoundBank::getSound(szSound, false, true, false), nullptr);
        EXPECT_TRUE(game_->runUntil(
            [szSound] {
                ESoundBank* lpEntry = gamedriver::soundBankEntry(szSound);
                return lpEntry && lpEntry->_bLoaded;
            },
            300))
            << szSound << " never loaded";
    }

    std::unique_ptr<gamedriver::GameDriver> game_;
    int nPresents_ = 0;
};

// Quick cycles within one frame, each activation handled inside a deactivation's flip (nested
// when several are queued): focused at the end, the game plays; unfocused, it is suspended
// (the flip, the videos, then the sounds, as for any loss) until the focus is back.
TEST_F(FocusReturn, QuickCyclesEndSuspendedExactlyWhenTheFocusStaysAway) {
    const struct {
        const char* szLabel;
        std::vector<bool> changes;
        const char* szSound;
    } kCases[] = {
        {"lost and given back", {false, true}, "cardoor"},
        {"three cycles, ending focused", {false, true, false, true, false, true}, "earthquake"},
        {"two cycles and a loss", {false, true, false, true, false}, "island_wind"},
        {"lost", {false}, "mg_dig"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.szLabel);
        testsupport::clearLog();
        changeFocus(c.changes);
        ASSERT_TRUE(game_->logHas("K_EVENT_DEACTIVATED"));
        if (!c.changes.back()) {
            EXPECT_TRUE(KSound::isSuspended()) << "sound plays while the window has lost the focus";
            EXPECT_FALSE(game_->logHas("K_EVENT_DEACTIVATED -- the focus is back: nothing suspended"));
            changeFocus({true});
        }
        expectTheGameRuns(c.szSound);
    }
}

// A looping sound paused by a loss plays again when the focus comes back inside the same
// frame's handling, and one that the game never paused keeps playing.
TEST_F(FocusReturn, ALossAndReturnInOneFrameLeavesPlayingSoundsPlaying) {
    KSound* lpLoop = ESoundBank::getSound("ghost_energy", true, false, false);
    ASSERT_NE(lpLoop, nullptr);
    ASSERT_TRUE(game_->runUntil([] {
        ESoundBank* lpEntry = gamedriver::soundBankEntry("ghost_energy");
        return lpEntry && lpEntry->_bLoaded;
    }));
    lpLoop->playSample();
    ASSERT_TRUE(lpLoop->isPlaying());
    changeFocus({false, true});
    EXPECT_FALSE(KSound::isSuspended());
    EXPECT_TRUE(lpLoop->isPlaying());
    changeFocus({false});
    EXPECT_TRUE(KSound::isSuspended());
    EXPECT_FALSE(lpLoop->isPlaying());
    changeFocus({true});
    EXPECT_TRUE(lpLoop->isPlaying());
    lpLoop->stopSample();
}

}  // namespace
}  // namespace focus_return_test
