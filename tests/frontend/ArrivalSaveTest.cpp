// A scene's arrival is saved without the frame after the fade waiting for the disk: the
// profile's flushes run on a thread of their own, and the save is on disk once it ends.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "game/director/ESceneDirector.h"
#include "game/player/DurableFileLayer.h"
#include "game/player/UserProfileMgt.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

// Counts the flushes made on the game's thread and on others; passes every call on.
class FlushCounter : public durable::FileLayer {
public:
    int fsync(int nFd) override {
        (std::this_thread::get_id() == game_ ? onGameThread : elsewhere)++;
        return FileLayer::fsync(nFd);
    }
    std::atomic<int> onGameThread{0}, elsewhere{0};

private:
    const std::thread::id game_ = std::this_thread::get_id();
};

TEST(ArrivalSave, TheFrameAfterTheFadeLeavesTheFlushesToTheSavesThread) {
    gamedriver::GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    fetest::runToMenu(game);
    FinishBackgroundSave(true);
    FlushCounter counter;
    durable::setFileLayer(&counter);
    game.director()->GoToScene("house_out", "", false);
    const bool bArrived = game.runUntilScene("house_out", 600);
    FinishBackgroundSave(true);
    durable::setFileLayer(nullptr);
    ASSERT_TRUE(bArrived);
    EXPECT_EQ(counter.onGameThread.load(), 0);
    EXPECT_GE(counter.elsewhere.load(), 2) << "the new file and the folder";
    EXPECT_NE(game.readStateFile("Ada.pro").find("__lastscene__ house_out"), std::string::npos);
}

}  // namespace
