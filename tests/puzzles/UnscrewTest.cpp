// The screw grid: the link rule, refused turns, the shortest solution, hints and the skip.
#include "game/minigames/EMiniJeuUnscrew.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace unscrew_test {

class Unscrew : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        size("eunscrew_sidescrew", 40, 120);
        u = build<EMiniJeuUnscrew>(7);
        ASSERT_TRUE(u);
    }
    // A press on screw i's foot, inside its rectangle at every position.
    void turn(int i, int nButton) {
        const EPoint& p = u->_vSidePoints[i];
        press(p.x + 20, p.y + 6, nButton);
    }
    void set(std::vector<int> v) {
        for (int i = 0; i < 4; i++) u->_vScrews[i]->_nState = v[i];
    }
    std::vector<int> positions() const {
        std::vector<int> v;
        for (auto& s : u->_vScrews) v.push_back(s->Position());
        return v;
    }
    EMiniJeuUnscrew* u = nullptr;
};

TEST_F(Unscrew, SidePointsAndTheRiseOfAScrew) {
    EXPECT_EQ(u->_vSidePoints[0], EPoint(313, 186));
    EXPECT_EQ(u->_vSidePoints[3], EPoint(762, 356));
    EXPECT_EQ(positions(), (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(u->Rise(0), 48);  // (120 - 12) / 9 x 4
    set({9, 0, 4, 4});
    EXPECT_EQ(u->Rise(0), 108);
    EXPECT_EQ(u->Rise(1), 0);
    EXPECT_TRUE(u->IsOverScrew(0, 313, 186 - 108));
    EXPECT_FALSE(u->IsOverScrew(0, 313, 186 - 109));
    EXPECT_FALSE(u->IsOverScrew(1, 697, 185));
    EXPECT_TRUE(u->IsOverScrew(1, 697, 198));
}

TEST_F(Unscrew, TurnsAndTheirLinks) {
    struct Case {
        std::vector<int> start;
        int screw, button;
        std::vector<int> end;
        std::vector<std::string> sounds;
    } cases[] = {
        {{4, 4, 4, 4}, 2, 1, {4, 4, 5, 3}, {"mg_bruit_de_vis", "mg_bruit_de_vis"}},  // out: the next goes in
        {{4, 4, 4, 4}, 0, 0, {3, 5, 4, 4}, {"mg_bruit_de_vis", "mg_bruit_de_vis"}},  // in: the next goes out
        {{4, 4, 4, 4}, 3, 1, {4, 4, 4, 5}, {"mg_bruit_de_vis"}},                     // the last turns alone
        {{4, 4, 4, 9}, 3, 1, {4, 4, 4, 9}, {"mg_forbid"}},                           // already fully out
        {{4, 4, 0, 4}, 2, 0, {4, 4, 0, 4}, {"mg_forbid"}},                           // already fully in
        {{4, 0, 4, 4}, 0, 1, {4, 0, 4, 4}, {"mg_forbid"}},                           // the linked one cannot go in
        {{4, 4, 9, 4}, 1, 0, {4, 4, 9, 4}, {"mg_forbid"}},                           // the linked one cannot go out
    };
    for (const Case& c : cases) {
        set(c.start);
        sounds.clear();
        turn(c.screw, c.button);
        EXPECT_EQ(positions(), c.end) << c.screw << " button " << c.button;
        EXPECT_EQ(sounds, c.sounds) << c.screw << " button " << c.button;
    }
    sounds.clear();
    press(100, 100, 1);  // on no screw
    EXPECT_TRUE(sounds.empty());
}

// The side screw's picture, its draws recorded with the tint they were made with.
struct DrawnScrews : testsupport::RecordingGraphic {
    struct Draw {
        int x, y;
        bool red;
    };
    std::vector<Draw> draws;
    void drawRegionBlended(float, float, float, float, int16_t x, int16_t y, bool, bool) override {
        draws.push_back({x, y, tint[0] > 0.9f && tint[1] < 0.5f && tint[2] < 0.5f});
    }
};

TEST_F(Unscrew, ARefusedTurnShowsRedAndShakenOnTheScrewThatStopsIt) {
    g.reset();  // one game at a time: built again over the recording picture
    auto lpPicture = std::make_unique<DrawnScrews>();
    DrawnScrews* lpDrawn = lpPicture.get();
    pictures["eunscrew_sidescrew"] = std::move(lpPicture);
    size("eunscrew_sidescrew", 40, 120);
    u = build<EMiniJeuUnscrew>(7);
    ASSERT_TRUE(u);
    // The screws drawn red by one frame, and whether each stands off its place.
    auto frame = [&] {
        lpDrawn->draws.clear();
        u->Draw();
        std::vector<int> red;
        for (int i = 0; i < int(lpDrawn->draws.size()); i++) {
            if (!lpDrawn->draws[i].red) continue;
            red.push_back(i);
            EXPECT_NE(lpDrawn->draws[i].x, u->_vSidePoints[i].x) << "screw " << i << " red but not shaken";
        }
        EXPECT_EQ(lpDrawn->draws.size(), 4u);
        return red;
    };
    struct Case {
        std::vector<int> start;
        int screw, button;
        std::vector<int> red;
    } cases[] = {
        {{4, 4, 4, 9}, 3, 1, {3}},  // already fully out: the clicked screw
        {{4, 4, 0, 4}, 2, 0, {2}},  // already fully in
        {{4, 0, 4, 4}, 0, 1, {1}},  // the linked one cannot go in: that one
        {{4, 4, 9, 4}, 1, 0, {2}},  // the linked one cannot go out
        {{4, 4, 4, 4}, 2, 1, {}},   // a turn that goes through shows nothing
    };
    for (const Case& c : cases) {
        set(c.start);
        turn(c.screw, c.button);
        EXPECT_EQ(frame(), c.red) << c.screw << " button " << c.button;
    }
    // The sign lasts a moment, and a turn that goes through ends it at once.
    set({4, 4, 4, 9});
    turn(3, 1);
    u->_refusal.move(EMiniJeuUnscrew::kRefusalMs / 2);
    EXPECT_EQ(frame(), std::vector<int>{3});
    u->_refusal.move(EMiniJeuUnscrew::kRefusalMs / 2);
    EXPECT_TRUE(frame().empty());
    turn(3, 1);
    turn(2, 1);
    EXPECT_TRUE(frame().empty());
}

TEST_F(Unscrew, BothButtonsInOneFrameTurnInThenOut) {
    const EPoint& p = u->_vSidePoints[1];
    EPointer::setPosition(p.x + 20, p.y + 6);
    EPointer::SetButton(0, true, false);
    EPointer::SetButton(1, true, false);
    u->Check();
    release();
    EXPECT_EQ(positions(), (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(count("mg_bruit_de_vis"), 4);
}

TEST_F(Unscrew, WonByTheShortestFiftyTurnsOut) {
    // Turns left for each screw: 5, 10, 15 and 20; take the first screw that may turn.
    int left[4] = {5, 10, 15, 20}, nTurns = 0;
    while (u->GetState() == MINIJEU_STATE_PLAYING && nTurns < 60) {
        auto v = positions();
        int i = 0;
        for (; i < 4; i++)
            if (left[i] > 0 && v[i] < 9 && (i == 3 || v[i + 1] > 0)) break;
        ASSERT_LT(i, 4) << "stuck at turn " << nTurns;
        turn(i, 1);
        left[i]--, nTurns++;
    }
    EXPECT_EQ(nTurns, 50);
    EXPECT_EQ(positions(), (std::vector<int>{9, 9, 9, 9}));
    EXPECT_EQ(u->GetState(), MINIJEU_STATE_RESOLVED);
    EXPECT_EQ(count("mg_forbid"), 0);
    EXPECT_EQ(EGlobalBank::getIntValue("mg_gameresolved_7", 0), 1);
}

TEST_F(Unscrew, HintsRestartTheThirdRestartsOthersDoNothingSkipWins) {
    struct Case {
        int level;
        bool restarts;
        const char* message;
    } cases[] = {{1, true, "Screw hint one"}, {2, true, "Screw hint two"}, {3, true, nullptr},
                 {0, false, nullptr},         {5, false, nullptr}};
    for (const Case& c : cases) {
        set({7, 1, 2, 3});
        messages.clear();
        hint(c.level);
        std::vector<int> expected = c.restarts ? std::vector<int>{4, 4, 4, 4} : std::vector<int>{7, 1, 2, 3};
        EXPECT_EQ(positions(), expected) << c.level;
        if (c.message) {
            EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.level;
        }
        EXPECT_EQ(u->GetState(), MINIJEU_STATE_PLAYING);
    }
    hint(4);
    EXPECT_EQ(positions(), (std::vector<int>{9, 9, 9, 9}));
    EXPECT_EQ(u->GetState(), MINIJEU_STATE_RESOLVED);
}

}  // namespace unscrew_test
