#pragma once
// The board puzzles built on their own (no window): the framework's recording pictures sized
// as the demo data makes them, the puzzles' texts, and the pointer driven by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KRandom15.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/assets/EPointer.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace boardstest {

class BoardsTest : public minigametest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        std::string table =
            "CAPTION_CONNECTMG\tWires\nRULES_CONNECTMG\tJoin them.\nHINT1_CONNECTMG\tRow 0\nHINT2_CONNECTMG\tRows 1, 2\n"
            "CAPTION_FLACONS\tBottles\nRULES_FLACONS\tSlide them.\nHINT1_FLACONS\tBack\nHINT2_FLACONS\tMoved\n"
            "CAPTION_DEMELAGE\tTangle\nRULES_DEMELAGE\tUntangle.\nHINT1_DEMELAGE\tStar\nHINT2_DEMELAGE\tOuter\n"
            "CAPTION_DICE\tDice\nRULES_DICE\tFold it.\nHINT1_DICE\tOne face\nHINT2_DICE\tAnother\n"
            "CAPTION_GARDENING\tGarden\nRULES_GARDENING\tFill it.\nHINT1_GARDENING\tEasier\nHINT2_GARDENING\tMarked\n";
        game.readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), uint32_t(table.size()));
        for (const char* n : {"EConnectBBT", "EConnectRRT", "EConnectBRS", "EConnectBRT", "EConnectRRS", "EConnectBBS"})
            size(n, 71, 71);
        size("mg_flacons_arrow", 112, 112);
        for (int i = 1; i <= 4; i++) {
            size(("mg_flacons_" + std::to_string(i)).c_str(), 96, 96);
            size(("mg_flacons_shadow_" + std::to_string(i)).c_str(), 104, 104);
            size(("mg_flacons_slot_" + std::to_string(i)).c_str(), 112, 112);
        }
        size("mg_demelage_pentagram", 360, 370);
        size("mg_demelage_part1", 40, 40);
        size("mg_demelage_part1_halo", 14, 14);
        size("mg_demelage_link", 1024, 6);
        for (int i = 1; i <= 6; i++) size(("edice" + std::to_string(i)).c_str(), 42, 42);
        for (int i = 1; i <= 5; i++) size(("minigame_middleage_symb0" + std::to_string(i)).c_str(), 64, 64);
        size("minigame_middleage_wrong", 81, 81);
        KMersenneTwister::seed(7);
        KRandom15::seed(7);
        EPointer::SetButton(0, false, false);
        EPointer::SetButton(1, false, false);
    }
    void size(const char* szName, float w, float h) {
        auto& p = pictures[szName];
        if (!p) p = std::make_unique<testsupport::RecordingGraphic>();
        p->width = w, p->height = h;
    }
    // A fresh press of a button (0 left, 1 right) at (x, y), handled by the game, then its release.
    static void click(EMiniJeuBase& g, float x, float y, int nButton = 0) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(nButton, true, false);
        g.Check();
        EPointer::SetButton(nButton, false, true);
        g.Check();
        EPointer::SetButton(nButton, false, false);
    }
    // The pointer moves to (x, y) and the game follows it for one pass.
    static void moveTo(EMiniJeuBase& g, float x, float y) {
        EPointer::setPosition(x, y);
        g.Logic();
    }
    // Advances a part's counters by ms in steps of 10 (its drawing reads no window here).
    static void animate(EMiniJeuPart& p, double ms) {
        for (double t = 0; t < ms; t += 10) {
            p._fPendingElapsed = 10;
            bool bHidden = p._bHidden;
            p.EMiniJeuPart::Draw();
            p._bHidden = bHidden;
        }
    }
    size_t count(const std::string& sound) const {
        size_t n = 0;
        for (const auto& s : sounds) n += s == sound ? 1 : 0;
        return n;
    }
};

}  // namespace boardstest
