// Sound is suspended while the window has lost the focus: a sound the game asks for meanwhile
// cannot load then, and loads once the focus is back, so that it plays when it is played again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/media/KSound.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/TestSupport.h"

namespace suspended_sound_test {

using gamedriver::soundBankEntry;

bool playing(const char* szName) {
    ESoundBank* lpEntry = soundBankEntry(szName);
    return lpEntry && lpEntry->_lpSound && lpEntry->_lpSound->isPlaying();
}

// The car's door slams as the player gets in: the window loses the focus as the player clicks
// the car, which sets out for the car's scene, and comes back as the next frame would wait for
// it (the first frame after the loss does not wait). The door's sound was asked for while sound
// was suspended; it is not spent for that, and back outside the door slams on the next click.
TEST(SuspendedSound, ASoundAskedForDuringASuspensionAcrossASceneChangePlaysAfterIt) {
    std::function<void()> atPresent;
    gamedriver::Options options;
    options.presentHook = [&] {
        if (atPresent) atPresent();
    };
    gamedriver::GameDriver game(options);
    ASSERT_TRUE(game.startFromProfile(
        storytest::profile("house_out", {{"__mode_adventure__", "1"}, {"__reply_tutorial__", "1"},
                                         {"__tutorial__", "0"}, {"task_out_firstvisit", "1"}})));
    ASSERT_TRUE(game.runUntilIdle());
    ASSERT_EQ(soundBankEntry("cardoor"), nullptr) << "the door's sound was asked for before the test";

    EScene* lpOut = game.scene();
    SceneObjectImage* lpZone = lpOut->GetImageObject("out_car_zone");
    ASSERT_NE(lpZone, nullptr);
    const int x = static_cast<int>(lpZone->GetX() + lpZone->GetWidth() / 2.0f);
    const int y = static_cast<int>(lpZone->GetY() + lpZone->GetHeight() / 2.0f);
    int nSuspendedFrames = 0;
    atPresent = [&] {
        ++nSuspendedFrames;
        EXPECT_TRUE(KSound::isSuspended());
        // The second frame would wait for the focus: it comes back, the scene change under way.
        if (nSuspendedFrames < 2) return;
        EXPECT_TRUE(game.director()->isChangingScene());
        game.focus(true);
    };
    game.press(x, y);
    game.focus(false);
    game.frame();
    game.release(x, y);
    game.frame();
    atPresent = nullptr;
    ASSERT_EQ(nSuspendedFrames, 2);
    ASSERT_TRUE(testsupport::logContains("Sound suspended, not loaded yet: sounds/cardoor.ogg"))
        << "the door's sound was not asked for while suspended";
    game.frame();
    ASSERT_FALSE(KSound::isSuspended());
    ASSERT_TRUE(game.runUntilScene("house_out_car"));

    ASSERT_TRUE(game.runUntilIdle());
    ASSERT_TRUE(game.clickObject("back"));
    ASSERT_TRUE(game.runUntilScene("house_out"));
    ASSERT_TRUE(game.runUntilIdle());
    ASSERT_TRUE(game.clickObject("out_car_zone"));
    EXPECT_TRUE(game.runUntil([] { return playing("cardoor"); }, 120)) << "the door's sound did not play";
    ESoundBank* lpEntry = soundBankEntry("cardoor");
    ASSERT_NE(lpEntry, nullptr);
    EXPECT_TRUE(lpEntry->_bLoaded);
    EXPECT_FALSE(testsupport::logContains("unable to load file: sounds/cardoor.ogg"));
    game.quit();
}

}  // namespace suspended_sound_test
