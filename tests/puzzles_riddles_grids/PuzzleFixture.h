#pragma once
// The puzzles of this suite built as the factory builds them, on a seeded generator, with
// their texts, pictures of chosen sizes, and the sounds and messages recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/assets/EPointer.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace puzzletest {

class PuzzleFixture : public minigametest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        std::string table =
            "CAPTION_TREASUREMG\tSafe\nRULES_TREASUREMG\tTurn the wheels.\nHINT1_TREASUREMG\tSafe hint one\n"
            "HINT2_TREASUREMG\tSafe hint two\nENIGME_TREASUREMG\tEight, four, six, two.\n"
            "CAPTION_DIGITMG\tDig\nRULES_DIGITMG\tFind the pearl.\nHINT1_DIGITMG\tDig hint one\n"
            "HINT2_DIGITMG\tDig hint two\nCAPTION_SIMONSHARKMG\tPath\nRULES_SIMONSHARKMG\tRepeat the path.\n"
            "HINT1_SIMONSHARKMG\tPath hint one\nHINT2_SIMONSHARKMG\tPath hint two\nPLANTMEMORY_START\tSTART\n"
            "CAPTION_UNSCREWMG\tScrews\nRULES_UNSCREWMG\tTurn the screws out.\nHINT1_UNSCREWMG\tScrew hint one\n"
            "HINT2_UNSCREWMG\tScrew hint two\nCAPTION_STONES\tStones\nRULES_STONES\tChoose.\n"
            "HINT1_STONES\tStones hint one\nHINT2_STONES\tStones hint two\nCAPTION_ZENGARDEN\tGarden\n"
            "RULES_ZENGARDEN\tChoose.\nHINT1_ZENGARDEN\tGarden hint one\nHINT2_ZENGARDEN\tGarden hint two\n";
        game.readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), uint32_t(table.size()));
        KMersenneTwister::seed(1);
    }
    void TearDown() override {
        g.reset();
        FrameworkTest::TearDown();
    }
    // Sizes a picture before a game asks for it.
    void size(const char* szName, float w, float h) {
        auto& p = pictures[szName];
        if (!p) p = std::make_unique<testsupport::RecordingGraphic>();
        p->width = w, p->height = h;
    }
    template <class T>
    T* build(int nEntry) {
        g.reset(EMiniJeuFactory::Build(nEntry));
        return dynamic_cast<T*>(g.get());
    }
    // A fresh press of a button (0 left, 1 right) at (x, y) handled by the game.
    void press(float x, float y, int nButton = 0) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(nButton, true, false);
        g->Check();
        release();
    }
    static void release() {
        EPointer::ReleaseAll();
    }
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
    int count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }
    std::unique_ptr<EMiniJeuBase> g;
};

}  // namespace puzzletest
