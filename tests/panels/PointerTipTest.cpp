// Every pointer the game draws shows the point a click reaches: in the real game, over a plain
// room, the arrow's tip (the topmost pixel the pointer adds to the frame, the bottommost for
// the back arrow, which points down) lies on the pointer's position, for each pointer as the game shows it: the plain arrow over nothing, each object
// pointer by its name, the exits' walk pointers, and the wait pointer while a cut-scene holds
// the scene's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/director/ESceneDirector.h"
#include "tests/support/GameDriver.h"

namespace pointer_tip_test {

using gamedriver::GameDriver;

constexpr uint32_t kGround = 0xFF304050;

// Zones 120 pixels square, each centred on its pointer's test spot.
const char kRoom[] =
    "object:scene|universe:house|\n"
    "object:image|file:pointer_ground.png|type:image|name:ground|x:0|y:0|disable:true|\n"
    "object:zone|name:take|x:240|y:90|width:120|height:120|mousepointer:arrow_take|\n"
    "object:zone|name:look|x:440|y:90|width:120|height:120|mousepointer:arrow_look|\n"
    "object:zone|name:action|x:640|y:90|width:120|height:120|mousepointer:arrow_action|\n"
    "object:zone|name:door|x:840|y:90|width:120|height:120|mousepointer:arrow_door|\n"
    "object:zone|name:talk|x:40|y:340|width:120|height:120|mousepointer:arrow_talk|\n"
    "object:zone|name:info|x:240|y:340|width:120|height:120|mousepointer:arrow_info|\n"
    "object:zone|name:puzzle|x:440|y:340|width:120|height:120|mousepointer:arrow_puzzle|\n"
    "object:zone|name:walk|x:640|y:340|width:120|height:120|exit:true|exitwalkto:true|destination:parvis|\n"
    "object:zone|name:walkback|x:840|y:340|width:120|height:120|exit:true|exitwalkback:true|destination:parvis|\n";

struct Spot {
    const char* what;
    int x, y;
    bool bPointsDown = false;  // the tip is the pointer's lowest pixel
};

class PointerTip : public ::testing::Test {
protected:
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        // Adventure mode: no object sparkles at its middle, under the pointer.
        options.firstPlayerValues = {{"__mode_adventure__", "1"}};
        options.extraFiles = {{"room1.scn", kRoom},
                              {"pictures/pointer_ground.png", gamedriver::pngFile(1024, 768, kGround)}};
        game_ = std::make_unique<GameDriver>(options);
        game_->start();
        game_->director()->GoToScene("room1", "", false);
        ASSERT_TRUE(game_->runUntilScene("room1"));
        game_->director()->SetSystemCursor(false);
        game_->runFor(500);
    }

    // The topmost pixel within 60 pixels of the spot that is not the room's ground (the
    // bottommost for a pointer that points down, above the hover line written 40 pixels under
    // the spot): the tip. The pointer fades in over half a second first.
    void expectTipAt(const Spot& spot) {
        game_->moveTo(spot.x, spot.y);
        game_->runFor(700);
        const platform::d3d9::Image frame = game_->captureFrame();
        int tipX = -1, tipY = -1;
        for (int row = 0; row <= 120 && tipY < 0; ++row) {
            const int y = spot.bPointsDown ? spot.y + 30 - row : spot.y - 60 + row;
            for (int x = spot.x - 60; x <= spot.x + 60; ++x) {
                const uint32_t c = frame.argb(uint32_t(x), uint32_t(y));
                int nOff = 0;
                for (int shift : {16, 8, 0})
                    nOff = std::max(nOff, std::abs(int((c >> shift) & 0xff) - int((kGround >> shift) & 0xff)));
                if (nOff > 40) {
                    tipX = x, tipY = y;
                    break;
                }
            }
        }
        ASSERT_GE(tipY, 0) << spot.what << ": no pointer drawn near (" << spot.x << ", " << spot.y << ")";
        EXPECT_LE(std::abs(tipX - spot.x) + std::abs(tipY - spot.y), 3)
            << spot.what << ": the tip drawn at (" << tipX << ", " << tipY << "), the click lands at (" << spot.x
            << ", " << spot.y << ")";
    }

    std::unique_ptr<GameDriver> game_;
};

TEST_F(PointerTip, EachPointersTipIsWhereAClickLands) {
    const Spot kSpots[] = {{"plain arrow", 150, 560}, {"take", 300, 150},   {"look", 500, 150},
                           {"action", 700, 150},      {"door", 900, 150},   {"talk", 100, 400},
                           {"info", 300, 400},        {"puzzle", 500, 400}, {"walk", 700, 400},
                           {"walkback", 900, 400, true}};
    for (const Spot& spot : kSpots) expectTipAt(spot);
}

// The cut-scene takes the scene's input: the pointer becomes the wait pointer where it is.
TEST_F(PointerTip, TheWaitPointersTipIsWhereThePointerIs) {
    game_->moveTo(500, 560);
    game_->frame(2);
    game_->director()->BeginCutscene();
    game_->frame(2);
    ASSERT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
    expectTipAt({"wait", 500, 560});
    game_->director()->EndCutscene();
}

// A box that waits for the player opens while the scene takes no click: over the box the
// pointer is the plain one (its buttons take the click), beside it the wait pointer.
TEST_F(PointerTip, OverABoxThatWaitsThePointerIsThePlainOne) {
    game_->moveTo(150, 150);
    game_->frame(2);
    game_->director()->BeginCutscene();
    game_->frame(2);
    ASSERT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
    int nAnswer = -1;
    game_->director()->ShowYesNoBox(&nAnswer, "Shall we?");
    game_->runFor(500);
    EXPECT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_WAIT) << "beside the box";
    game_->moveTo(512, 384);
    game_->frame(2);
    EXPECT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_POINT) << "over the box";
    game_->moveTo(150, 150);
    game_->frame(2);
    EXPECT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_WAIT) << "beside the box again";
    game_->director()->CloseYesNoBox(false);
    game_->director()->EndCutscene();
}

}  // namespace pointer_tip_test
