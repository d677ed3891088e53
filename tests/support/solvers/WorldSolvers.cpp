// The riddle, memory and skill games' solvers: the answer each game holds, given by the
// clicks a player makes.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "engine/render/KGraphic.h"
#include "game/minigames/EBonzaiPart.h"
#include "game/minigames/EMemoryPlantCellQuery.h"
#include "game/minigames/EMikadoPart.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuDigit.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
#include "game/minigames/EMiniJeuPiano.h"
#include "game/minigames/EMiniJeuPlantAddition.h"
#include "game/minigames/EMiniJeuPoltergeist.h"
#include "game/minigames/EMiniJeuPropositions.h"
#include "game/minigames/EMiniJeuSearchgrid.h"
#include "game/minigames/EMiniJeuSimonShark.h"
#include "game/minigames/EMiniJeuSymbolMatch.h"
#include "game/minigames/EMiniJeuTemplate.h"
#include "game/minigames/EMiniJeuTresor.h"
#include "game/minigames/EMiniJeuUnscrew.h"
#include "game/minigames/EMissingPart.h"
#include "game/minigames/EPhotoCompPart.h"
#include "game/minigames/EPoltergeist.h"
#include "game/minigames/EUnScrewPart.h"
#include "game/minigames/QueryVariante2.h"
#include "tests/support/MiniGameSolvers.h"
#include "tests/support/solvers/SolverSupport.h"

namespace minigamesolvers {

using namespace support;

namespace {

// A digit selector clicked up (one step a click) to its value: by sight on its plus button,
// otherwise on the digit's corner.
void setDigit(MiniGameHarness& h, EMiniJeuDigit& d, int nValue) {
    float x = d._fX + 1, y = d.GetDigitTop() + 2;
    if (h.bySight()) {
        x = std::trunc(d._fX + float((d._nWidestDigit - d._nButtonWidth) / 2)) + float(d._nButtonWidth) / 2;
        y = d.GetDigitTop() - float(d._nMargin) - float(d._nButtonHeight) / 2;
    }
    for (int i = 0; i < 10 && d.GetValue() != nValue; i++) h.click(int(x), int(y));
}

}  // namespace

// ---- Safe: each wheel clicked round to its digit of the combination.

bool solveTresor(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuTresor>();
    for (int w = 0; w < g->_nWheelCount; w++) {
        const int nClicks = (g->_vCombination[size_t(w)] - 1 - g->_vWheel[size_t(w)] + 9) % 9;
        for (int i = 0; i < nClicks; i++) clickCell(h, *g->_lpGrid, w, 0);
    }
    return waitWon(h);
}

// ---- Dig grid: the pearl's cell dug (a cell the background shows: the game draws nothing on
// it before it is dug).

bool solveSearchgrid(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuSearchgrid>();
    h.nextIsPlace(int(g->_lpGrid->_fCellWidth / 2));
    clickCell(h, *g->_lpGrid, int(g->_ptPearl.x), int(g->_ptPearl.y));
    return waitWon(h);
}

// ---- Pick-up sticks: the top stick taken each time, on a point of it.

bool solveMikado(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMikado>();
    for (int nGuard = 0; nGuard < 100 && playing(h); nGuard++) {
        EMikadoPart* s = nullptr;
        for (auto it = g->_vSticks.rbegin(); it != g->_vSticks.rend() && !s; ++it)
            if (!(*it)->_bRemoved) s = it->get();
        if (!s) break;
        const float mx = (s->_fEnd1X + s->_fEnd2X) / 2, my = (s->_fEnd1Y + s->_fEnd2Y) / 2;
        if (s->IsUnder(mx, my))
            h.click(mx, my);
        else
            h.click(s->_fX, s->_fY);
    }
    return waitWon(h);
}

// ---- Path memory: the shown route replayed after each show, Start pressed when it stands.

bool solveSimonShark(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuSimonShark>();
    for (int nGuard = 0; nGuard < 30 && playing(h); nGuard++) {
        if (g->StartVisible()) {
            h.runUntil([g] { return !g->_lpStartButton->_bFading; }, framesFor(h, 3000));
            // The button's lower part lies under the panel: by sight it is pressed on its part
            // above it.
            EPoint c = centre(*g->_lpStartButton);
            if (h.bySight()) c.y = std::max(g->_lpStartButton->_fY + 4, std::min(c.y, float(kPanelTop - 12)));
            clickAt(h, c);
        }
        if (!h.runUntil([g] { return !g->_bShowing && !g->StartVisible(); }, framesFor(h, 30000))) return false;
        const int n = g->_nLength;  // the last click lengthens the route
        for (int i = 0; i <= n && playing(h); i++) clickCentre(h, *g->_vSequence[size_t(i)]);
        if (h.state() == MINIJEU_STATE_FAILED && !waitPlaying(h)) return false;
    }
    return waitWon(h);
}

// ---- Bonsai: every branch still standing cut.

bool solveBonsai(MiniGameHarness& h) {
    auto* g = h.as<EMinijeuBonzai>();
    for (auto& b : g->_branches)
        if (playing(h) && !b->FinallyCut()) clickCentre(h, *b);
    return waitWon(h);
}

// ---- Screw grid: the fewest turns to stand all four screws out, by a search over their
// positions (a turn moves the next screw the other way). Searched again whenever a turn did
// something else.

namespace {
using Screws = std::vector<int>;

std::vector<std::pair<int, int>> screwTurns(const Screws& start) {
    const int n = int(start.size());
    auto turned = [n](Screws s, int i, int d) {
        s[size_t(i)] += d;
        if (i + 1 < n) s[size_t(i + 1)] -= d;
        for (int p : s)
            if (p < 0 || p >= EUnScrewPart::kPositions) return Screws();
        return s;
    };
    const Screws goal(size_t(n), EUnScrewPart::kPositions - 1);
    std::map<Screws, std::pair<Screws, std::pair<int, int>>> seen{{start, {start, {-1, 0}}}};
    std::deque<Screws> open{start};
    while (!open.empty()) {
        Screws s = open.front();
        open.pop_front();
        if (s == goal) {
            std::vector<std::pair<int, int>> turns;
            for (Screws at = s; at != start; at = seen[at].first) turns.insert(turns.begin(), seen[at].second);
            return turns;
        }
        for (int i = 0; i < n; i++)
            for (int d : {-1, 1}) {
                Screws t = turned(s, i, d);
                if (t.empty() || seen.count(t)) continue;
                seen[t] = {s, {i, d}};
                open.push_back(t);
            }
    }
    return {};
}

Screws screwPositions(EMiniJeuUnscrew& g) {
    Screws s;
    for (auto& lpScrew : g._vScrews) s.push_back(lpScrew->Position());
    return s;
}

bool screwsStill(EMiniJeuUnscrew& g) {
    for (auto& lpScrew : g._vScrews)
        if (lpScrew->_bRotating) return false;
    return true;
}
}  // namespace

bool solveUnscrew(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuUnscrew>();
    for (int nRound = 0; nRound < 4 && playing(h); nRound++) {
        for (auto [i, d] : screwTurns(screwPositions(*g))) {
            h.runUntil([g] { return screwsStill(*g); }, framesFor(h, 3000));
            Screws expect = screwPositions(*g);
            expect[size_t(i)] += d;
            if (i + 1 < int(expect.size())) expect[size_t(i + 1)] -= d;
            // By sight, the middle of the part of the screw standing out, as drawn.
            const EPoint& p = g->_vSidePoints[size_t(i)];
            int x = int(p.x) + 10, y = int(p.y) + 6;
            if (h.bySight()) x = int(p.x + g->_lpSideScrew->getWidth() / 2), y = int(p.y) + 6 - g->Rise(i) / 2;
            if (d > 0)
                h.rightClick(x, y);
            else
                h.click(x, y);
            if (!playing(h) || screwPositions(*g) != expect) break;
        }
    }
    return waitWon(h);
}

// ---- Propositions (stones, zen garden): the answer selected and submitted.

bool solvePropositions(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPropositions>();
    if (g->Selected() != g->_nAnswer) clickCentre(h, *g->_vPropositions[size_t(g->_nAnswer)]);
    h.clickSubmit();
    return won(h);
}

// ---- Fresco missing parts: the true pieces selected and submitted.

bool solveMissingParts(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMissingParts>();
    for (auto& p : g->_vParts)
        if (p && p->_bMissing != p->_bSelected) clickCentre(h, *p);
    h.clickSubmit();
    return won(h);
}

// ---- Fresco photographs: each piece pinned on its target and submitted.

bool solvePhotoComp(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPhotoComp>();
    for (auto& p : g->_vParts) {
        if (p->PointOnTarget()) continue;
        const EPoint t = p->TargetCentre();
        carry(h, centre(*p), t);
    }
    h.clickSubmit();
    return won(h);
}

// ---- Cube count: the count set with the two selectors and submitted.

bool solveCubes(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuCubes>();
    setDigit(h, *g->_lpTens, g->_nCount / 10);
    setDigit(h, *g->_lpUnits, g->_nCount % 10);
    h.clickSubmit();
    return won(h);
}

// ---- Symbol matching: each tile carried to its card's place, then submitted.

bool solveSymbolMatch(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuSymbolMatch>();
    for (const auto& [card, tile] : g->_vPairs) {
        auto it = std::find(g->_vTray.begin(), g->_vTray.end(), tile);
        if (it == g->_vTray.end()) continue;  // laid already (a hint's tile)
        clickCell(h, *g->_lpTrayGrid, int(it - g->_vTray.begin()), 0);
        h.moveTo(600, 300);
        clickCell(h, *g->_lpCardGrid, g->PlaceOf(tile), 0);  // a card stands for its place
    }
    h.clickSubmit();
    return won(h);
}

// ---- Mirror grid: each mirror of the solution carried from the stock to its cell.

bool solveMirorBeam(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMirorBeam>();
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8 && playing(h); c++) {
            const int v = g->_vSolution[r][c];
            if (v >= 0) continue;
            size_t nSlot = 0;
            while (nSlot < g->_vStock.size() && (!g->_vStock[nSlot] || g->KindOf(*g->_vStock[nSlot]) != -v)) nSlot++;
            if (nSlot == g->_vStock.size()) continue;  // laid already
            clickCell(h, *g->_lpStockGrid, 0, int(nSlot));
            clickCell(h, *g->_lpGrid, c, r);
        }
    return waitWon(h);
}

// ---- Herb memory: started, its display ended by a click in the countdown, then the asked
// cells or colour given.

bool solveMemoryPlant(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuMemoryPlant>();
    if (g->IsWaitingStart()) clickCentre(h, *g->_lpStartButton);
    if (g->IsDisplaying() && h.bySight()) {
        // A click anywhere would end the display early; a player by sight clicks on things
        // only, so the display runs its time out.
        h.runUntil([g] { return !g->IsDisplaying(); }, framesFor(h, 40000));
    } else if (g->IsDisplaying()) {
        h.runFor(3100);
        for (int i = 0; i < 200 && g->IsDisplaying(); i++) {
            h.click(900, 300);  // in the countdown, a click ends the display at once
            if (g->IsDisplaying()) h.runFor(300);
        }
    }
    h.frame();
    if (!g->IsAsking()) return false;
    if (auto* q = dynamic_cast<QueryVariante2*>(g->_lpQuery.get())) {
        for (size_t i = 0; i < q->_vColours.size(); i++)
            if (q->_vColours[i] == q->AskedColour()) {
                clickCell(h, *q->_lpPalette, int(i), 0);
                break;
            }
        return waitWon(h);
    }
    auto* q = dynamic_cast<EMemoryPlantCellQuery*>(g->_lpQuery.get());
    if (!q) return false;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++)
            if (q->KeyOf(g->Cell(c, r)) == q->_lpAsked) clickCell(h, *g->_lpGrid, c, r);
    h.clickSubmit();
    return won(h);
}

// ---- Plant sums: each box set to its plant's value and submitted.

bool solvePlantAddition(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPlantAddition>();
    for (size_t k = 0; k < g->_vValues.size(); k++) {
        const EPoint box = g->_lpDigitGrid->CellToPixel(int(k), 0);
        for (int n = 0; g->_vDigits[k] + 1 != g->_vValues[k] && n < 9; n++) h.click(int(box.x) + 116, int(box.y) + 44);
    }
    h.clickSubmit();
    return won(h);
}

// ---- Number riddle: the riddle's answer (the easier one's after the second hint) submitted.

bool solvePentagram(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPentagram>();
    setDigit(h, *g->_lpTensDigit, g->_nAnswer / 10);
    setDigit(h, *g->_lpUnitsDigit, g->_nAnswer % 10);
    h.clickSubmit();
    return won(h);
}

// ---- Poltergeist: the ghost shot where it is drawn, once its gauge has settled, until the
// gauge is empty.

bool solvePoltergeist(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPoltergeist>();
    EPoltergeist& ghost = *g->_lpGhost;
    for (int nShots = 0; nShots < 60 && ghost._nHealth > 0 && playing(h); nShots++) {
        if (!h.runUntil([&] { return ghost.DisplayedHealth() <= float(ghost._nHealth) && ghost._fAlpha > 0.4f; },
                        framesFor(h, 10000)))
            return false;
        h.frame();
        EPoint c = ghost.GetCenter();
        h.moveTo(int(c.x), int(c.y));
        c = ghost.GetCenter();
        h.moveTo(int(c.x), int(c.y));
        h.press(int(c.x), int(c.y));
        h.release(int(c.x), int(c.y));
    }
    return waitWon(h, framesFor(h, 5000));
}

// ---- Skeleton: its rectangle carried once, then submitted.

bool solveTemplate(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuTemplate>();
    if (!g->_lpCarryRect->carried) h.click(20, 50);
    h.moveTo(500, 300);
    h.click(500, 300);
    h.clickSubmit();
    return won(h);
}

// ---- Test bench: it has no winning move (the player leaves it through the host).

bool solveTestBench(MiniGameHarness& h) { return won(h); }

// ---- Piano: the rest of the tune played on the rune keys.

bool solvePiano(MiniGameHarness& h) {
    auto* g = h.as<EMiniJeuPiano>();
    if (h.state() == MINIJEU_STATE_FAILED && !waitPlaying(h)) return false;
    for (size_t n = size_t(g->_nNotesPlayed); n < g->_vTune.size() && playing(h); n++) {
        const EPoint& key = g->_vRuneKeys[size_t(g->_vTune[n])];
        // The keys are drawn on the background; the lowest one's lower half lies under the
        // panel, so a player presses the part above it, still within the key's reach.
        const int y = std::min(int(key.y), kPanelTop - 9);
        h.nextIsPlace(10);
        h.click(int(key.x), y);
    }
    return waitWon(h);
}

}  // namespace minigamesolvers
