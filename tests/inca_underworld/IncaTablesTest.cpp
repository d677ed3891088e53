// The Inca world's tables: which wonder works where, the statuette's close-up, the altar's
// places and the states of the final scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/KGame.h"
#include "engine/core/KLock.h"
#include "engine/core/KPlatform.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/locations/worlds/IncaFrescos.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/StorySight.h"

namespace {

using storytest::Story;

class IncaTables : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::longFrames()};
    Story story{game};
};

const char* const kEffects[] = {"statuette_effect_earthquake", "statuette_effect_light", "statuette_effect_dark",
                                "statuette_effect_raise"};

// Each place's target and the one effect that works there. Every other effect sent to it,
// and its own effect sent to another object of the place, only gives the no-effect line and
// leaves the place as it was.
struct Target {
    const char* szScene;
    const char* szTarget;
    const char* szWorks;
    const char* szOtherObject;
    const char* szWonderFlag;  // what the working wonder sets; it must stay unset
};
const Target kTargets[] = {
    {"inca_mainscreen", "inca_main_door", "statuette_effect_raise", "inca_main_guard_spear", "task_inca_opendoor"},
    {"inca_stairs", "inca_stairs_darkness", "statuette_effect_light", "inca_stairsfresco1_zone",
     "task_inca_stairslight"},
    {"inca_passage", "inca_passage_blocks_ceiling", "statuette_effect_earthquake", "inca_stairsfresco3_zone",
     "task_inca_fillhole"},
    {"inca_final", "inca_final_skyzone", "statuette_effect_dark", "inca_final_inty_lie", "task_inca_godsign"},
};

TEST_F(IncaTables, EachWonderWorksOnlyOnItsTarget) {
    story.start("inca_mainscreen", {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")},
                                    {"inca_zezezutalkintro", "1"},
                                    {"task_inca_givespear", "1"},
                                    {"task_inca_godsign", "0"}});
    for (const Target& target : kTargets) {
        SCOPED_TRACE(target.szScene);
        if (game.sceneId() != target.szScene) story.enter(target.szScene);
        const std::string before = story.value(target.szWonderFlag);
        for (const char* szEffect : kEffects) {
            const bool bWorks = std::string(szEffect) == target.szWorks;
            // The working pair is played through the close-up in the story tests.
            const char* szObject = bWorks ? target.szOtherObject : target.szTarget;
            story.forget();
            EXPECT_TRUE(game.scene()->ItemUsed(szEffect, szObject)) << szEffect << " on " << szObject;
            story.settle();
            EXPECT_TRUE(story.heard("INCA_MAIN_YUMANCO_STATUETTE_NOEFFECT")) << szEffect << " on " << szObject;
            EXPECT_EQ(story.value(target.szWonderFlag), before) << szEffect << " on " << szObject;
        }
    }
}

// A lost cube game leaves the box shut (piece 6 unseen); the casual mode's ritual keeps its
// three core lines.
TEST_F(IncaTables, TheLostCubesAndTheCasualRitual) {
    story.start("inca_mainscreen",
                {{"__inventory__", storytest::inventory({"inv_inca_statuette", "inv_inca_spearrepaired"}, "inca")},
                 {"inca_zezezutalkintro", "1"},
                 {"__mode_casual__", "1"}});
    story.forget();
    game.scene()->MiniGameDone("cubes", false);
    story.settle();
    EXPECT_TRUE(story.heard("MIDDLEAGE_MONK_GATHERFAILED"));
    EXPECT_TRUE(story.shown("inca_main_cubesclosed"));
    EXPECT_FALSE(story.shown("inca_spear[6]"));
    EXPECT_NE(story.value("task_inca_opencube"), "1");

    story.forget();
    story.use("inv_inca_spearrepaired", "inca_main_guard_nospear");
    for (const char* szLine : {"INCA_GUARD_RITUAL2", "INCA_GUARD_RITUAL3", "INCA_GUARD_RITUAL6"})
        EXPECT_TRUE(story.heard(szLine)) << szLine;
    for (const char* szLine : {"INCA_GUARD_RITUAL1", "INCA_GUARD_RITUAL4", "INCA_GUARD_RITUAL5",
                               "INCA_YUMANCO_HOWENTER", "INCA_GUARD_RITUAL7", "INCA_GUARD_RITUAL8"})
        EXPECT_FALSE(story.heard(szLine)) << szLine;
    EXPECT_EQ(story.value("task_inca_opendoor"), "0");
    EXPECT_EQ(story.value("objective_inca_enter"), "0");
}

TEST_F(IncaTables, TheCloseUpStartsOnTheLightAndClosesWithOrWithoutAWonder) {
    story.start("inca_stairs", {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")},
                                {"task_inca_entertemple", "1"}});
    story.use("inv_inca_statuette", "inca_stairs_darkness");
    ASSERT_NE(story.closeUp(), nullptr);
    EXPECT_EQ(story.closeUp()->GetAdditionalName(), "inca_stairs_darkness");
    EXPECT_EQ(story.value("inca_statuette_slot1"), "inca_statuette_symbol_blue1");
    EXPECT_EQ(story.value("inca_statuette_slot2"), "inca_statuette_symbol_red2");
    EXPECT_TRUE(story.shown("inca_statuette_symbol_blue1"));
    EXPECT_TRUE(story.shown("inca_statuette_symbol_red2"));
    EXPECT_FALSE(story.shown("inca_statuette_symbol_red1"));

    // Turning a symbol swaps it in its slot; "back" leaves without a wonder.
    story.click("inca_statuette_symbol_blue1");
    EXPECT_EQ(story.value("inca_statuette_slot1"), "inca_statuette_symbol_red1");
    EXPECT_TRUE(story.shown("inca_statuette_symbol_red1"));
    EXPECT_FALSE(story.shown("inca_statuette_symbol_blue1"));
    story.click("back");
    ASSERT_TRUE(game.runUntil([&] { return story.closeUp() == nullptr; }, 200));
    story.settle();
    EXPECT_FALSE(story.heard("INCA_MAIN_YUMANCO_STATUETTE_NOEFFECT"));
    EXPECT_NE(story.value("task_inca_stairslight"), "1");

    // The symbols stay as they were left: red1 and red2 raise doors, not the darkness.
    story.forget();
    story.use("inv_inca_statuette", "inca_stairs_darkness");
    EXPECT_EQ(story.value("inca_statuette_slot1"), "inca_statuette_symbol_red1");
    story.click("inca_statuette_eye_zone");
    ASSERT_TRUE(game.runUntil([&] { return story.closeUp() == nullptr; }, 200));
    story.settle();
    EXPECT_TRUE(story.heard("INCA_MAIN_YUMANCO_STATUETTE_NOEFFECT"));
    EXPECT_TRUE(story.shown("inca_stairs_darkness"));
    EXPECT_NE(story.value("task_inca_stairslight"), "1");
}

TEST_F(IncaTables, EachThingLiesOnlyOnItsPlaceOfTheAltar) {
    struct Place {
        const char* szItem;
        const char* szZone;
        const char* szPicture;
        const char* szFlag;
    };
    const Place places[] = {
        {"inv_inca_artefact1", "inca_autel_artefact3zone", "inca_autel_artefact1", "task_inca_placeartefact1"},
        {"inv_inca_artefact2", "inca_autel_artefact4zone", "inca_autel_artefact2", "task_inca_placeartefact2"},
        {"inv_inca_artefact3", "inca_autel_artefact2zone", "inca_autel_artefact3", "task_inca_placeartefact3"},
        {"inv_inca_artefact4", "inca_autel_artefact1zone", "inca_autel_artefact4", "task_inca_placeartefact4"},
        {"inv_inca_statuette", "inca_autel_statuettezone", "inca_autel_statuette", "task_inca_placekapangya"},
    };
    story.start("inca_autel", {{"__inventory__",
                                storytest::inventory({"inv_inca_statuette", "inv_inca_artefact1", "inv_inca_artefact2",
                                                      "inv_inca_artefact3", "inv_inca_artefact4"},
                                                     "inca")}});
    for (const Place& place : places) {
        SCOPED_TRACE(place.szItem);
        // Every other place still open refuses it, the one of its own number included.
        for (const Place& other : places) {
            if (&other == &place || story.value(other.szFlag) == "1") continue;
            story.forget();
            EXPECT_TRUE(game.scene()->ItemUsed(place.szItem, other.szZone)) << other.szZone;
            story.settle();
            EXPECT_TRUE(story.heard("INCA_YUMANCO_NOTHERE")) << other.szZone;
            EXPECT_TRUE(game.hasItem(place.szItem));
        }
        EXPECT_EQ(story.value(place.szFlag), "(none)");
        if (&place == &places[4]) break;  // the last one ends the altar: played below
        story.use(place.szItem, place.szZone);
        EXPECT_EQ(story.value(place.szFlag), "1");
        EXPECT_TRUE(story.shown(place.szPicture));
        EXPECT_FALSE(story.shown(place.szZone));
        EXPECT_FALSE(game.hasItem(place.szItem));
    }
    // An item that has no place on the altar is no altar matter.
    EXPECT_FALSE(game.scene()->ItemUsed("inv_hell_coin", "inca_autel_statuettezone"));

    // Four placed: coming back changes nothing; the fifth leads on after a second.
    story.enter("inca_final");
    story.enter("inca_autel");
    EXPECT_EQ(game.sceneId(), "inca_autel");
    EXPECT_TRUE(story.shown("inca_autel_artefact4"));
    ASSERT_TRUE(game.useItemOn("inv_inca_statuette", "inca_autel_statuettezone"));
    game.runFor(700);
    EXPECT_EQ(game.sceneId(), "inca_autel");
    ASSERT_TRUE(story.runUntilScene("inca_final", 100));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "done");
}

// The final scene rebuilt from the variables on each entry (the skip zone is never shown).
TEST_F(IncaTables, TheFinalSceneFollowsTheSignAndTheSacrifice) {
    struct Row {
        const char* szGodSign;     // null: never set
        const char* szSacrifice;   // null: never set
        bool bDialogue;            // the priest's first-visit dialogue plays
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const Row rows[] = {
        {nullptr, nullptr, true, {"inca_final_priest_ready", "inca_final_inty_lie", "inca_final_skyzone"},
         {"inca_final_autelzone", "inca_final_eclipse", "inca_final_priest_calm"}},
        {"0", nullptr, false, {"inca_final_priest_ready", "inca_final_inty_lie", "inca_final_skyzone"},
         {"inca_final_autelzone", "inca_final_eclipse", "inca_final_inty_up"}},
        {"1", "0", false,
         {"inca_final_priest_calm", "inca_final_inty_up", "inca_final_eclipse", "inca_final_autelzone"},
         {"inca_final_skyzone", "inca_final_priest_ready", "inca_final_inty_lie"}},
    };
    story.start("inca_passage", {{"__say_deathpassage__", "1"}, {"task_inca_fillhole", "1"}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szGodSign ? row.szGodSign : "(none)");
        for (auto [szKey, szValue] : {std::pair{"task_inca_godsign", row.szGodSign},
                                      std::pair{"task_inca_sacrificekapangya", row.szSacrifice}}) {
            if (szValue)
                EGlobalBank::setValue(szKey, szValue);
            else
                EGlobalBank::removeValue(szKey);
        }
        story.forget();
        story.enter("inca_final");
        EXPECT_EQ(story.heard("INCA_PRIEST_READY"), row.bDialogue);
        for (const char* szObject : row.shown) EXPECT_TRUE(story.shown(szObject)) << szObject;
        for (const char* szObject : row.hidden) EXPECT_FALSE(story.shown(szObject)) << szObject;
        EXPECT_FALSE(story.shown("inca_backtohouse_zone"));
        story.enter("inca_passage");
    }
    EXPECT_EQ(story.value("task_inca_godsign"), "1");
    EXPECT_EQ(story.value("objective_inca_sacrifice"), "0");
}

// The inventory bar names the hovered item from the strings table: every thing of the Inca
// world has a name there (the bar showed "Unknown item" for them).
TEST_F(IncaTables, EveryItemOfTheWorldHasAName) {
    story.start("inca_mainscreen", {{"inca_zezezutalkintro", "1"}});
    for (const char* szItem :
         {"inv_inca_statuette", "inv_inca_spearbroken", "inv_inca_spearrepaired", "inv_inca_fresco1broken",
          "inv_inca_fresco1repaired", "inv_inca_fresco2broken", "inv_inca_fresco2repaired", "inv_inca_cartouche1",
          "inv_inca_cartouche2", "inv_inca_artefact1", "inv_inca_artefact2", "inv_inca_artefact3", "inv_inca_artefact4"})
        EXPECT_NE(g_lpGame->getString(szItem), nullptr) << szItem;
}

// The name in the data ("pictures/x.png") of a picture the picture bank handed out, "" when
// the bank holds no such picture.
std::string bankNameOf(const KGraphic* lpPicture) {
    const std::string folder = KPlatform::makeDataPath("");
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpPicture && lpEntry->_lpPicture == lpPicture)
            return lpEntry->_szPath.rfind(folder, 0) == 0 ? lpEntry->_szPath.substr(folder.size()) : lpEntry->_szPath;
    return "";
}

// A fresco's game, won, shows the artefact it frees, which the player then takes as an item:
// its picture names that item ("Artefact 3" behind fresco 3), not another fresco's
// ("artefact1").
TEST_F(IncaTables, EachFrescosArtefactIsNamedAsTheItemItGives) {
    story.start("inca_stairs", {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")},
                                {"inca_zezezutalkintro", "1"}});
    for (int n = 1; n <= 4; n++) {
        SCOPED_TRACE("fresco " + std::to_string(n));
        const inca::Fresco* lpFresco = inca::fresco(n);
        ASSERT_NE(lpFresco, nullptr);
        std::unique_ptr<EMiniJeuBase> lpGame(inca::buildFrescoGame(n));
        ASSERT_NE(lpGame, nullptr);
        const EMiniJeuPart* lpArtefact = nullptr;
        if (auto* lpPhotos = dynamic_cast<EMiniJeuPhotoComp*>(lpGame.get())) lpArtefact = lpPhotos->_lpArtefact.get();
        if (auto* lpParts = dynamic_cast<EMiniJeuMissingParts*>(lpGame.get())) lpArtefact = lpParts->_lpArtefact.get();
        ASSERT_NE(lpArtefact, nullptr);
        const std::string picture = bankNameOf(lpArtefact->_lpGraphic);
        const char* szItem = g_lpGame->getString(lpFresco->szArtefactItem);
        ASSERT_NE(szItem, nullptr);
        EXPECT_EQ(storysight::captionOf(picture), szItem) << picture;
    }
}

}  // namespace
