#include "tests/egypt/EgyptDriver.h"

#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceTalk.h"

namespace egypttest {

namespace {
constexpr int kReadOnX = 512, kReadOnY = 110;
}  // namespace

void Egypt::settle(int nMaxFrames) {
    // A player reads a line and clicks on: after a few frames each line is clicked away, at a
    // point where no place of Egypt has an object.
    constexpr int kReadFrames = 5;
    const ESequenceBase* lpLastStep = nullptr;
    int nFramesOnStep = 0;
    for (int i = 0; i < nMaxFrames && game_.running(); i++) {
        listen();
        ESceneDirector* lpDirector = game_.director();
        ESceneSequencer* lpSequencer = lpDirector ? lpDirector->_lpSceneSequencer : nullptr;
        ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
        if (game_.isIdle()) return;
        nFramesOnStep = lpStep == lpLastStep ? nFramesOnStep + 1 : 0;
        lpLastStep = lpStep;
        if (dynamic_cast<ESequenceTalk*>(lpStep) && nFramesOnStep >= kReadFrames) {
            game_.clickAt(kReadOnX, kReadOnY);
            nFramesOnStep = 0;
        } else {
            game_.frame();
        }
    }
    ADD_FAILURE() << "the game did not settle in " << game_.sceneId();
}

void Egypt::enter(const std::string& scene, const std::string& additional) {
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), false);
    // The director only renames a scene entered again under its own id.
    ASSERT_TRUE(game_.director()->_bChangingScene) << "already in " << scene;
    settle();
    ASSERT_EQ(game_.sceneId(), scene);
}

gamedriver::Options options() {
    gamedriver::Options options;
    options.fFrameMs = kFrameMs;
    options.bWaitForLoaders = true;
    return options;
}

}  // namespace egypttest
