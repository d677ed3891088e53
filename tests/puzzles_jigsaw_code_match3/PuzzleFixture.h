#pragma once
// The three board games' logic fixtures: the framework's test set-up with their texts, and
// the pointer driven by hand (a fresh press or a release handed to the game).
#include <gtest/gtest.h>

#include <string>

#include "game/assets/EPointer.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace puzzles_jigsaw_code_match3 {

class PuzzleTest : public minigametest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        std::string table =
            "CAPTION_JIGSAWMG\tJigsaw\nRULES_JIGSAWMG\tSwap.\nHINT1_JIGSAWMG\tLarger\nHINT2_JIGSAWMG\tLargest\n"
            "CAPTION_MASTERMINDMG\tCode\nRULES_MASTERMINDMG\tGuess.\nHINT1_MASTERMINDMG\tSeven\n"
            "HINT2_MASTERMINDMG\tFive\nCOLORBLIND_MASTERMINDMG\tSwitch on\nCOLORBLIND_MASTERMINDMG_DISABLE\tSwitch off\n"
            "RULES1_MASTERMINDMG\tRight place\nRULES2_MASTERMINDMG\t" + std::string(300, 'x') + "\n"
            "CAPTION_MATCH3\tMatch\nRULES_MATCH3\tSlide.\nHINT1_MATCH3\tHigher\nHINT2_MATCH3\tHigher still\n";
        game.readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), uint32_t(table.size()));
        EPointer::SetButton(0, false, false);
    }
    void TearDown() override {
        EPointer::SetButton(0, false, false);
        FrameworkTest::TearDown();
    }
    void size(const char* szName, float w, float h) {
        auto& p = pictures[szName];
        p = std::make_unique<testsupport::RecordingGraphic>();
        p->width = w, p->height = h;
    }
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
    int count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound ? 1 : 0;
        return n;
    }
};

}  // namespace puzzles_jigsaw_code_match3
