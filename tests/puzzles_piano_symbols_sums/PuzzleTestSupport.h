#pragma once
// The framework's recording fixture with the texts of these puzzles, and a fresh left press
// handed to a game as its input pass sees it.
#include <string>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EPointer.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace puzzletest {

class PuzzleTest : public minigametest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        std::string table =
            "MINIGAME_HINT_NUMBER\t%d hint(s) left\nCAPTION_SYMBOLMATCH\tMatch\nRULES_SYMBOLMATCH\tMatch them.\n"
            "HINT1_SYMBOLMATCH\tSymbol placed\nHINT2_SYMBOLMATCH\tLook at the corners\n"
            "CAPTION_PLANTADDITION\tPlants\nRULES_PLANTADDITION\tAdd them.\nHINT1_PLANTADDITION\tFirst plant\n"
            "HINT2_PLANTADDITION\tSecond plant\nCAPTION_PIANO\tPiano\nRULES_PIANO\tPlay.\nHINT1_PIANO\tRune one\n"
            "HINT2_PIANO\tRises\nCAPTION_TEMPLATEMG\tSkeleton\nRULES_TEMPLATEMG\tCarry.\nHINT1_TEMPLATEMG\tNone\n";
        game.readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), uint32_t(table.size()));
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
    int count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }
};

}  // namespace puzzletest
