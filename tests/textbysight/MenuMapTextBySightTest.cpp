// Text by sight on two screens of pictures and names: the Mini-games menu, whose locked cells
// show one text each, and the house map, whose hover line names a visited room by the title
// the player reads elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/KGameStrings.h"
#include "engine/render/KGraphic.h"
#include "game/director/ESceneDirector.h"
#include "game/minigames/BoxGameShot.h"
#include "game/minigames/SceneMinigames.h"
#include "game/player/EBox.h"
#include "game/player/EMap.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/TextSight.h"

namespace menu_map_text_by_sight_test {

using textsight::expectReadable;

// A new player's Mini-games menu: every game locked. Its texts are readable, and each locked
// cell shows one text: the plate over the game's faded thumbnail hides the thumbnail's own
// title, so that the middles of all locked cells look alike, whatever game lies under them.
TEST(TextBySight, TheMiniGamesMenuShowsOneTextACell) {
    gamedriver::GameDriver game;
    game.start();
    game.director()->GoToScene("minigames", "", false);
    ASSERT_TRUE(game.runUntilScene("minigames"));
    game.runFor(1500);
    expectReadable(game, "minigames-menu", lookUpString("MOSAIC_TITLE", "Mini-games"));
    auto* lpMenu = dynamic_cast<SceneMinigames*>(game.scene());
    ASSERT_NE(lpMenu, nullptr);
    const platform::d3d9::Image frame = game.captureFrame();
    struct Cell {
        int nGame, x, y;
    };
    std::vector<Cell> locked;
    for (EBox* lpRow : lpMenu->_lpGrid->_lpChildren)
        for (EBox* lpBox : lpRow->_lpChildren) {
            auto* lpShot = static_cast<BoxGameShot*>(lpBox);
            if (!lpShot->_bWon) locked.push_back({lpShot->_nGameNumber, int(lpShot->_fX + 8), int(lpShot->_fY + 5)});
        }
    ASSERT_EQ(locked.size(), 25u);
    // The thumbnail's middle: 120 by 70 of its 154 by 110 pixels.
    const Cell& first = locked.front();
    for (const Cell& cell : locked) {
        int nDiffering = 0;
        for (int dy = 20; dy < 90; dy++)
            for (int dx = 17; dx < 137; dx++)
                nDiffering += frame.argb(uint32_t(cell.x + dx), uint32_t(cell.y + dy)) !=
                              frame.argb(uint32_t(first.x + dx), uint32_t(first.y + dy));
        EXPECT_EQ(nDiffering, 0) << "game " << cell.nGame << "'s locked cell shows more than game " << first.nGame
                                 << "'s: its own title shows under the plate";
    }
}

// The house map opened on the porch by a player who has seen the kitchen: over the kitchen the
// hover line says "Kitchen", the room's title, not its id.
TEST(TextBySight, TheHouseMapNamesAVisitedRoomByItsTitle) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(
        storytest::profile("parvis", {{"__gotmap__", "1"}, {"__map__", "z:kitchen,1;"}})));
    ASSERT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }));
    game.clickAt(950, 755);  // the Map button
    ASSERT_TRUE(game.runUntil([&] { return game.director()->getMap()->getBackgroundY() == 0; }));
    const EMapZone& kitchen = game.director()->getMap()->_zones.at("kitchen");
    ASSERT_TRUE(kitchen.bVisited);
    game.moveTo(kitchen.x + kitchen.w / 2, kitchen.y + kitchen.h / 3);
    game.runFor(300);
    const std::string title = lookUpString("mo_kitchen", "");
    ASSERT_EQ(title, "Kitchen");
    expectReadable(game, "map-hover", title);
    const textsight::Look look = textsight::lookAt(game);
    for (const textsight::DrawnText& text : look.texts)
        EXPECT_EQ(text.text.find("kitchen"), std::string::npos) << "the room's id is shown: " << text.text;
}

}  // namespace menu_map_text_by_sight_test
