/*
 * Adds to the story player a settle that dismisses message boxes, a way to give up an open puzzle,
 * and the 50 ms frame options.
 */
#include "tests/house4/UpstairsDriver.h"

#include <gtest/gtest.h>

#include "game/scene/ESceneDirector.h"

namespace upstairstest {

void Upstairs::settle(int nMaxFrames) {
    // At most eight rounds. Each round settles, then stops if there is no director, no box is
    // shown, or a scene change is under way; otherwise it closes the box and tries again.
    for (int i = 0; i < 8; i++) {
        Story::settle(nMaxFrames);
        ESceneDirector* lpDirector = game_.director();
        if (!lpDirector || !lpDirector->_bMessageBoxShown || lpDirector->_bChangingScene) return;
        lpDirector->CloseMessageBox();
    }
}

bool Upstairs::puzzleOpen() { return game_.director()->_lpMiniGameScene != nullptr; }

void Upstairs::abandonPuzzle() {
    ASSERT_TRUE(puzzleOpen()) << "no puzzle open over " << game_.sceneId();
    game_.director()->CloseMiniGame();
    ASSERT_TRUE(game_.runUntil([&] { return !puzzleOpen(); }, 600));
    settle();
}

gamedriver::Options options() {
    gamedriver::Options options;
    options.fFrameMs = 50;
    options.bWaitForLoaders = true;
    return options;
}

}  // namespace upstairstest
