#pragma once
// The puzzles built on their own (no running game) over the framework's recording fixture:
// their texts, pictures sized before a game asks for them, the sounds they play counted, and
// the pointer driven by hand. Each family of puzzles has its fixture below, with its texts
// and its seed.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KRandom15.h"
#include "game/assets/EPointer.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuPart.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace puzzletest {

class PuzzleBase : public minigametest::FrameworkTest {
protected:
    // The puzzles' strings table, read as the game reads its own.
    void texts(const std::string& table) {
        game.readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), uint32_t(table.size()));
    }
    // Sizes a picture before a game asks for it (a fresh picture when bFresh).
    void size(const char* szName, float w, float h, bool bFresh = false) {
        auto& p = pictures[szName];
        if (!p || bFresh) p = std::make_unique<testsupport::RecordingGraphic>();
        p->width = w, p->height = h;
    }
    // How many times the sound was played.
    size_t played(const std::string& sound) const {
        size_t n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }
};

}  // namespace puzzletest

// ---- The jigsaw, the code and the match-3 ------------------------------------------------

namespace puzzles_jigsaw_code_match3 {

// The pointer driven by hand: a fresh press or a release handed to the game.
class PuzzleTest : public puzzletest::PuzzleBase {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        texts("CAPTION_JIGSAWMG\tJigsaw\nRULES_JIGSAWMG\tSwap.\nHINT1_JIGSAWMG\tLarger\nHINT2_JIGSAWMG\tLargest\n"
              "CAPTION_MASTERMINDMG\tCode\nRULES_MASTERMINDMG\tGuess.\nHINT1_MASTERMINDMG\tSeven\n"
              "HINT2_MASTERMINDMG\tFive\nCOLORBLIND_MASTERMINDMG\tSwitch on\nCOLORBLIND_MASTERMINDMG_DISABLE\tSwitch off\n"
              "RULES1_MASTERMINDMG\tRight place\nRULES2_MASTERMINDMG\t" + std::string(300, 'x') + "\n"
              "CAPTION_MATCH3\tMatch\nRULES_MATCH3\tSlide.\nHINT1_MATCH3\tHigher\nHINT2_MATCH3\tHigher still\n");
        EPointer::SetButton(0, false, false);
    }
    void TearDown() override {
        EPointer::SetButton(0, false, false);
        FrameworkTest::TearDown();
    }
    void size(const char* szName, float w, float h) { PuzzleBase::size(szName, w, h, true); }
    // A fresh left press at (x, y) handed to the game; the button stays down.
    static void press(EMiniJeuBase& g, float x, float y) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(0, true, false);
        g.Check();
    }
    static void release(EMiniJeuBase& g, float x, float y) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(0, false, true);
        g.Check();
        EPointer::SetButton(0, false, false);
    }
    static void click(EMiniJeuBase& g, float x, float y) {
        press(g, x, y);
        release(g, x, y);
    }
    int count(const std::string& sound) const { return int(played(sound)); }
};

}  // namespace puzzles_jigsaw_code_match3

// ---- The riddles and the grids -------------------------------------------------------------

namespace puzzletest {

// Built as the factory builds them, on a seeded generator.
class PuzzleFixture : public PuzzleBase {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        texts("CAPTION_TREASUREMG\tSafe\nRULES_TREASUREMG\tTurn the wheels.\nHINT1_TREASUREMG\tSafe hint one\n"
              "HINT2_TREASUREMG\tSafe hint two\nENIGME_TREASUREMG\tEight, four, six, two.\n"
              "CAPTION_DIGITMG\tDig\nRULES_DIGITMG\tFind the pearl.\nHINT1_DIGITMG\tDig hint one\n"
              "HINT2_DIGITMG\tDig hint two\nCAPTION_SIMONSHARKMG\tPath\nRULES_SIMONSHARKMG\tRepeat the path.\n"
              "HINT1_SIMONSHARKMG\tPath hint one\nHINT2_SIMONSHARKMG\tPath hint two\nPLANTMEMORY_START\tSTART\n"
              "CAPTION_UNSCREWMG\tScrews\nRULES_UNSCREWMG\tTurn the screws out.\nHINT1_UNSCREWMG\tScrew hint one\n"
              "HINT2_UNSCREWMG\tScrew hint two\nCAPTION_STONES\tStones\nRULES_STONES\tChoose.\n"
              "HINT1_STONES\tStones hint one\nHINT2_STONES\tStones hint two\nCAPTION_ZENGARDEN\tGarden\n"
              "RULES_ZENGARDEN\tChoose.\nHINT1_ZENGARDEN\tGarden hint one\nHINT2_ZENGARDEN\tGarden hint two\n");
        KMersenneTwister::seed(1);
    }
    void TearDown() override {
        g.reset();
        FrameworkTest::TearDown();
    }
    template <class T>
    T* build(int nEntry) {
        g.reset(EMiniJeuFactory::Build(nEntry, hooks));
        return dynamic_cast<T*>(g.get());
    }
    // A fresh press of a button (0 left, 1 right) at (x, y) handled by the game.
    void press(float x, float y, int nButton = 0) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(nButton, true, false);
        g->Check();
        release();
    }
    static void release() { EPointer::ReleaseAll(); }
    // The state the hint dialog leaves before it asks the game for a level.
    void hint(int nLevel) {
        g->SetHintLevel(nLevel);
        g->GiveHint(nLevel);
    }
    // Lets the end screen pass: a failed game starts its next attempt.
    void endScreen() {
        g->UpdateEndSequence();
        runEndScreen(*g, 4000);
        g->UpdateEndSequence();
    }
    int count(const std::string& sound) const { return int(played(sound)); }
    std::unique_ptr<EMiniJeuBase> g;
};

// ---- The piano, the symbols and the sums -------------------------------------------------

// A fresh left press handed to a game as its input pass sees it.
class PuzzleTest : public PuzzleBase {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        texts("MINIGAME_HINT_NUMBER\t%d hint(s) left\nCAPTION_SYMBOLMATCH\tMatch\nRULES_SYMBOLMATCH\tMatch them.\n"
              "HINT1_SYMBOLMATCH\tSymbol placed\nHINT2_SYMBOLMATCH\tLook at the corners\n"
              "CAPTION_PLANTADDITION\tPlants\nRULES_PLANTADDITION\tAdd them.\nHINT1_PLANTADDITION\tFirst plant\n"
              "HINT2_PLANTADDITION\tSecond plant\nCAPTION_PIANO\tPiano\nRULES_PIANO\tPlay.\nHINT1_PIANO\tRune one\n"
              "HINT2_PIANO\tRises\nCAPTION_TEMPLATEMG\tSkeleton\nRULES_TEMPLATEMG\tCarry.\nHINT1_TEMPLATEMG\tNone\n");
        KMersenneTwister::seed(7);
    }
    // A fresh left press at (x, y) through the game's input pass.
    static void press(EMiniJeuBase& g, float x, float y) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(0, true, false);
        g.Check();
        EPointer::SetButton(0, false, false);
    }
    // A failed attempt's end screen run out, and the restart that follows it.
    static void endFailure(EMiniJeuBase& g) {
        g.UpdateEndSequence();
        runEndScreen(g, g.GetEndDuration());
        g.UpdateEndSequence();
    }
    int count(const std::string& sound) const { return int(played(sound)); }
};

}  // namespace puzzletest

// ---- The boards ----------------------------------------------------------------------------

namespace boardstest {

// The recording pictures sized as the demo data makes them, both buttons up.
class BoardsTest : public puzzletest::PuzzleBase {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        texts("CAPTION_CONNECTMG\tWires\nRULES_CONNECTMG\tJoin them.\nHINT1_CONNECTMG\tRow 0\nHINT2_CONNECTMG\tRows 1, 2\n"
              "CAPTION_FLACONS\tBottles\nRULES_FLACONS\tSlide them.\nHINT1_FLACONS\tBack\nHINT2_FLACONS\tMoved\n"
              "CAPTION_DEMELAGE\tTangle\nRULES_DEMELAGE\tUntangle.\nHINT1_DEMELAGE\tStar\nHINT2_DEMELAGE\tOuter\n"
              "CAPTION_DICE\tDice\nRULES_DICE\tFold it.\nHINT1_DICE\tOne face\nHINT2_DICE\tAnother\n"
              "CAPTION_GARDENING\tGarden\nRULES_GARDENING\tFill it.\nHINT1_GARDENING\tEasier\nHINT2_GARDENING\tMarked\n");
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
    size_t count(const std::string& sound) const { return played(sound); }
};

}  // namespace boardstest
