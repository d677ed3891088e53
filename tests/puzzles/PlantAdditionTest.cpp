// The plant sums: the drawn board, the number boxes, hints, submit and skip.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/minigames/EMiniJeuPlantAddition.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace plant_addition_test {

// The case picture is registered at 170 by 180 before the game is built, so the game is
// constructed with that picture in place.
class PlantAddition : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        pictures["mg_plant_addition_case_distrib"] = std::make_unique<testsupport::RecordingGraphic>();
        pictures["mg_plant_addition_case_distrib"]->width = 170;
        pictures["mg_plant_addition_case_distrib"]->height = 180;
        g = std::make_unique<EMiniJeuPlantAddition>(hooks);
    }
    void TearDown() override {
        g.reset();
        PuzzleTest::TearDown();
    }
    // box(k) is the pixel of digit box k. The plus press at (110, 40) and the minus press at (110,
    // 130) land inside the button squares whose edges OnlyTheButtonSquaresReact checks.
    EPoint box(int k) const { return g->_lpDigitGrid->CellToPixel(k, 0); }
    void plus(int k) { press(*g, box(k).x + 110, box(k).y + 40); }
    void minus(int k) { press(*g, box(k).x + 110, box(k).y + 130); }
    // Digits are one less than values, so plus is pressed until digit + 1 equals the value.
    // Because plus wraps and values lie in 1 to 8, the loop ends. It does not submit.
    void setRight() {
        for (int k = 0; k < 4; k++)
            while (g->_vDigits[k] + 1 != g->_vValues[k]) plus(k);
    }
    std::unique_ptr<EMiniJeuPlantAddition> g;
};

TEST_F(PlantAddition, EachGameDrawsFourDistinctPlantsWithDistinctValuesAndTheirSums) {
    // The random generator is reseeded before each build, so every seed deals its own plants and
    // values.
    for (uint32_t seed : {1u, 2u, 3u, 11u, 99u, 12345u}) {
        g.reset();
        KMersenneTwister::seed(seed);
        g = std::make_unique<EMiniJeuPlantAddition>(hooks);
        std::set<KGraphic*> plants(g->_vPlants.begin(), g->_vPlants.end());
        std::set<int> values(g->_vValues.begin(), g->_vValues.end());
        EXPECT_EQ(plants.size(), 4u) << seed;
        EXPECT_EQ(values.size(), 4u) << seed;
        EXPECT_EQ(g->_vPlantPool.size(), 4u) << seed;
        for (int v : g->_vValues) EXPECT_TRUE(v >= 1 && v <= 8) << seed;
        for (KGraphic* p : g->_vPlantPool) EXPECT_EQ(plants.count(p), 0u) << seed;
        const int a = g->_vValues[0], b = g->_vValues[1], c = g->_vValues[2], d = g->_vValues[3];
        EXPECT_EQ(g->_vRowSums, (std::vector<int>{a + 2 * b, a + c + d, d + 2 * c})) << seed;
        EXPECT_EQ(g->_vColumnSums, (std::vector<int>{a + c + d, a + b + c, b + c + d})) << seed;
    }
}

// Nine presses bring the digit round to 0, each with a sound. Eight more show 9, one more shows 1
// again, and minus from 1 shows 9. Box 0 is never touched.
TEST_F(PlantAddition, TheButtonsTurnTheNumberRoundNineValues) {
    for (int i = 0; i < 9; i++) plus(1);
    EXPECT_EQ(g->_vDigits[1], 0);  // nine presses come back to 1
    EXPECT_EQ(count("mg_digit"), 9);
    for (int i = 0; i < 8; i++) plus(1);
    EXPECT_EQ(g->_vDigits[1] + 1, 9);
    plus(1);
    EXPECT_EQ(g->_vDigits[1] + 1, 1);  // after 9 comes 1
    minus(1);
    EXPECT_EQ(g->_vDigits[1] + 1, 9);
    EXPECT_EQ(g->_vDigits[0], 0);
}

// The squares include their edges: plus spans x 100–132 and y 28–60, minus spans y 114–146, and a
// pixel beyond any edge does nothing. The expected digit is (before + delta + 9) % 9, so minus
// from digit 0 gives 8, which shows 9.
TEST_F(PlantAddition, OnlyTheButtonSquaresReact) {
    struct Case {
        float dx, dy;
        int delta;
    } cases[] = {
        {100, 28, 1},  {132, 60, 1},   // the plus square, edges included
        {100, 114, -1}, {132, 146, -1},  // the minus square
        {99, 40, 0},   {133, 40, 0},  {110, 61, 0}, {110, 113, 0}, {40, 80, 0},  // beside them
    };
    for (const Case& c : cases) {
        int before = g->_vDigits[2];
        sounds.clear();
        press(*g, box(2).x + c.dx, box(2).y + c.dy);
        EXPECT_EQ(g->_vDigits[2], (before + c.delta + 9) % 9) << c.dx << "," << c.dy;
        EXPECT_EQ(sounds.size(), c.delta ? 1u : 0u) << c.dx << "," << c.dy;
    }
}

TEST_F(PlantAddition, RightNumbersWinOnSubmit) {
    setRight();
    EXPECT_TRUE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_21", 0), 1);
}

// Box 3 is raised first so the hint's reset of the other boxes can be seen. The revealed box then
// ignores both buttons without a sound, keeps its value across a failed submit and restart, and a
// hint above the level reached aborts.
TEST_F(PlantAddition, AHintRevealsAPlantWhoseBoxThenIgnoresClicksAndAWrongSubmitKeepsIt) {
    plus(3);
    g->SetHintLevel(1);
    g->GiveHint(1);
    EXPECT_EQ(g->_nRevealed, 1);
    EXPECT_EQ(messages.back(), "First plant");
    EXPECT_EQ(g->_vDigits[0] + 1, g->_vValues[0]);
    EXPECT_EQ(g->_vDigits[3], 0);  // the others went back to 1
    const int nDigitSounds = count("mg_digit");
    plus(0);
    minus(0);
    EXPECT_EQ(g->_vDigits[0] + 1, g->_vValues[0]);
    EXPECT_EQ(count("mg_digit"), nDigitSounds);
    // A wrong answer fails the attempt; the restart keeps the revealed plant right.
    EXPECT_FALSE(g->TestResolved());
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_FAILED);
    endFailure(*g);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_PLAYING);
    EXPECT_EQ(g->_vDigits[0] + 1, g->_vValues[0]);
    g->SetHintLevel(2);
    g->GiveHint(2);
    EXPECT_EQ(g->_nRevealed, 2);
    EXPECT_EQ(g->_vDigits[1] + 1, g->_vValues[1]);
    EXPECT_DEATH(g->GiveHint(3), "");
}

// A second skip after the win leaves the won flag at 1.
TEST_F(PlantAddition, SkipSetsEveryBoxAndWinsOnce) {
    plus(2);
    g->SetHintLevel(4);
    g->GiveHint(4);
    EXPECT_EQ(g->GetState(), MINIJEU_STATE_RESOLVED);
    for (int k = 0; k < 4; k++) EXPECT_EQ(g->_vDigits[k] + 1, g->_vValues[k]);
    g->GiveHint(4);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_21", 0), 1);
}

}  // namespace plant_addition_test
