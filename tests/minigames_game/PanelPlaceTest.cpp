// What each game of the extras menu draws at its start stands in sight: no piece, text or
// caption of it lies under the mini-game panel, and none is cut by or pressed against the
// screen's top, left or right edge. Read off captured frames of one moment: with and
// without the game's pieces, with and without the panel (MiniGameSight.h).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESmartImage.h"
#include "game/director/ESceneDirector.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSight.h"

namespace panel_place_test {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;

// Closer to the edge than this, a piece reads as touching it.
constexpr int kEdgeBand = 8;
// The panel is drawn from this row down.
constexpr int kPanelTop = 561;

// The panel's pictures, as the bank shares them with the games: drawn clear, or as they are.
void clearPanel(bool bClear) {
    for (const char* szName : {"mg_ihm", "mg_ihm_submit", "mg_ihm_halo", "mg_ihm_submit_halo"})
        if (KGraphic* lpPicture = EImageBank::getImage(szName, "png", false, false, false, "pictures/"))
            lpPicture->setTint(1, 1, 1, bClear ? 0.0f : 1.0f);
}

minigamesight::Moment capture(MiniGameHarness& h) {
    minigamesight::Moment m;
    h.game()->SetPiecesHidden(true);
    m.bare = h.driver().captureSameMoment();
    h.game()->SetPiecesHidden(false);
    m.shown = h.driver().captureSameMoment();
    h.game()->SetPiecesHidden(true);
    m.bareAgain = h.driver().captureSameMoment();
    h.game()->SetPiecesHidden(false);
    m.shownAgain = h.driver().captureSameMoment();
    return m;
}

// Which edges a game's pieces keep clear of: all, but where a game draws, with its pieces,
// a picture meant to reach the edges.
struct Edges {
    bool bTop = true, bSides = true;
};

Edges edgesOf(int nEntry) {
    if (nEntry == 10) return {false, false};  // the colour code's front: a shade over the whole screen
    if (nEntry == 16) return {true, false};   // the symbol match's hands: a band across the screen
    return {};
}

class PanelPlace : public ::testing::TestWithParam<int> {};

TEST_P(PanelPlace, NothingTheGameDrawsLiesUnderThePanelOrAgainstTheScreensEdge) {
    MiniGameHarness h(HarnessOptions{.nEntry = GetParam(), .nSeed = 3, .fFrameMs = 50});
    ASSERT_NE(h.game(), nullptr);
    h.settleForCapture();
    // The colour code's ripples drift anywhere up to the right edge, by the game's rule, and
    // carry nothing to read.
    if (GetParam() == 10) h.as<EMiniJeuMasterMind>()->_lpWaves.reset();
    h.frame();
    const minigamesight::Moment withPanel = capture(h);
    clearPanel(true);
    const minigamesight::Moment clear = capture(h);
    clearPanel(false);
    int nPanel = 0;  // the panel left out, the frame changes where it was
    for (uint32_t x = 0; x < clear.bare.width; x += 8) nPanel += withPanel.bare.argb(x, 700) != clear.bare.argb(x, 700);
    ASSERT_GT(nPanel, 100) << "the panel was not left out";

    const minigamesight::Spots hidden = minigamesight::hiddenByPanel(withPanel, clear, kPanelTop);
    EXPECT_EQ(hidden.n, 0) << "the panel hides what the game draws: " << hidden.where();
    const Edges edges = edgesOf(GetParam());
    const minigamesight::Spots edge = minigamesight::atScreenEdge(withPanel, kEdgeBand, edges.bTop, edges.bSides);
    EXPECT_EQ(edge.n, 0) << "the game draws within " << kEdgeBand << " pixels of the screen's edge: " << edge.where();
}

INSTANTIATE_TEST_SUITE_P(ExtrasTable, PanelPlace, ::testing::Range(1, 26),
                         [](const auto& info) { return "Entry" + std::to_string(info.param); });

}  // namespace panel_place_test
