// The story's sight judges what a player sees of the hall at the end of the first chapter: a
// door drawn with its caption is found and leads where its caption says; a bare zone, a hidden
// picture, a missing object and a caption naming another place are not. And the texts of a
// moment are read where they lie, the pointer's line and the bar's item name too.
#include <gtest/gtest.h>

#include <string>

#include "game/director/ESceneDirector.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/playthrough/PlayThrough.h"
#include "tests/support/StorySight.h"
#include "tests/support/TextOverlap.h"
#include "tests/support/TextSight.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(StorySight, JudgesTheHallAsAPlayerSeesIt) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("house_hall", storytest::endOfHouseFirstChapter());
    ASSERT_EQ(game.sceneId(), "house_hall");

    EXPECT_EQ(storysight::captionOf("pictures/house/hall_corridordoor.png"), "Corridor door");
    EXPECT_EQ(storysight::placeCaptions("corridor"), "The corridor");
    EXPECT_EQ(storysight::universeOf("corridor"), "house");
    EXPECT_EQ(storysight::exitOf("corridor"), "corridor");

    EXPECT_EQ(storysight::undrawnReason("corridor"), "");
    EXPECT_EQ(storysight::undrawnReason("corridor", "corridor"), "");
    EXPECT_EQ(storysight::undrawnReason("house_hall_plant"), "");
    const std::string elsewhere = storysight::undrawnReason("corridor", "house_livingroom");
    EXPECT_TRUE(has(elsewhere, "does not say it leads to house_livingroom")) << elsewhere;
    EXPECT_TRUE(has(storysight::undrawnReason("parvis"), "bare zone")) << storysight::undrawnReason("parvis");
    EXPECT_EQ(storysight::undrawnReason("hall_rope"), "it is hidden");
    EXPECT_EQ(storysight::undrawnReason("no_such_thing"), "no such object");
    EXPECT_EQ(storysight::exitOf("house_hall_plant"), "");
}

// The texts of a moment as the play-through reads them: with the pointer over the kitchen's
// way back its hover line is drawn, over an item of the bar the item's name; neither lies over
// the way back's caption or any other.
TEST(TextOverlap, ReadsTheKitchenWithThePointerOverItsWayBackAndItsItems) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("kitchen", storytest::endOfHouseFirstChapter());
    ASSERT_EQ(game.sceneId(), "kitchen");
    SceneObjectImage* lpBack = game.scene()->GetImageObject("back");
    ASSERT_NE(lpBack, nullptr);
    game.moveTo(int(lpBack->GetX()) + lpBack->GetWidth() / 2, int(lpBack->GetY()) + lpBack->GetHeight() / 2);
    const std::string hover = [&] {
        for (const textsight::InkedText& t : textsight::textsNow(game))
            if (t.text.text == game.scene()->_szInfoText) return t.text.text;
        return std::string();
    }();
    EXPECT_FALSE(hover.empty()) << "no line under the pointer over the way back";
    game.moveTo(EInventory::CellX(0) + EInventoryCell::kSize / 2, EInventory::CellY() + EInventoryCell::kSize / 2);
    bool bName = false;
    for (const textsight::InkedText& t : textsight::textsNow(game))
        bName = bName || (t.text.text == "Empty lighter" && !t.ink.empty());
    EXPECT_TRUE(bName) << "no name of the hovered item";
    std::string found;
    for (const textoverlap::Finding& f : textoverlap::lookAround(game)) found += f.what + "\n";
    for (const textoverlap::Finding& f : textoverlap::lookNow(game)) found += f.what + "\n";
    EXPECT_EQ(found, "");
}

// The companion's portrait stands on the bar's left end: the pictures in the scenes' bottom
// left corner (the car's way back, the basement's toolbox, the cubes of the Inca world's
// square under its tall companion) keep their captions in sight while it is drawn.
TEST(StorySight, TheCompanionsPortraitHidesNoCaption) {
    for (const char* szScene : {"house_out_car", "basement", "inca_mainscreen"}) {
        SCOPED_TRACE(szScene);
        gamedriver::GameDriver game(storytest::longFrames());
        storytest::Story story(game);
        story.start(szScene, storytest::endOfHouseFirstChapter());
        ASSERT_EQ(game.sceneId(), szScene);
        ASSERT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }, 300));
        game.runFor(1500);  // the bar and the companion faded in
        storysight::Overlays overlays;
        storysight::addDrawnPortraits(overlays, *game.director());
        ASSERT_FALSE(overlays.sheets.empty()) << "no portrait drawn";
        std::string found;
        for (const storysight::Covered& c : storysight::coveredCaptions(szScene, overlays))
            found += c.object + " \"" + c.caption + "\" under " + c.over + "\n";
        EXPECT_EQ(found, "");
    }
}

}  // namespace
