/*
 * Generates and runs a Latin-square garden: kSize symbols fill a kSize by kSize grid of beds, each
 * symbol once per row and once per column. Generate adds random clues that break no rule until
 * CountSolutions, a step-wise backtracking search, finds exactly one solution. Solve then stores
 * that solution. The player moves symbols between a stock column and the beds by clicking. Stock
 * counts track the copies that are neither on a bed nor in hand, and IsResolved checks the filled
 * board against the row and column rule.
 */
#include "game/minigames/EMiniJeuGardening.h"

#include <string>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"

namespace {

// A random index below n from a fresh draw (a draw of 1 gives 0).
int draw(int n) { return int(KMersenneTwister::nextFloat() * float(n)) % n; }

}  // namespace

EMiniJeuGardening::EMiniJeuGardening(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("GARDENING");
    SetMode(MINIJEU_MODE_SUBMIT);
    SetGameNumber(kGameNumber, 1);
    _bFailEnds = true;
    _lpBackground = GetPicture("minigame_middleage_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    _lpWrongPicture = GetPicture("minigame_middleage_wrong", "png");
    for (int i = 1; i <= kSize; i++) {
        std::string name = "minigame_middleage_symb0" + std::to_string(i);
        _vSymbolParts.push_back(std::make_unique<EMiniJeuPart>(GetPicture(name.c_str(), "png"), 1, 0, 0, 0, 1, 0, 0));
    }
    // The second symbol's picture sets every bed's size, with 17 added to its width and height.
    KGraphic* lpSecond = _vSymbolParts[1]->_lpGraphic;
    float w = lpSecond->getWidth(), h = lpSecond->getHeight();
    _lpGardenGrid = std::make_unique<EMiniJeuGrid>(0, kSize, kSize, w + 17, h + 17, 0, 0);
    float wg = kSize * (w + 17), hg = kSize * (h + 17);
    _lpGardenGrid->_fX = (_nPlayAreaWidth - wg) / 2 + 30;
    _lpGardenGrid->_fY = (_nPlayAreaHeight - 200 - hg) / 2 + 37;
    _lpStockGrid = std::make_unique<EMiniJeuGrid>(0, 1, kSize, w, h, 0, 17);
    _lpStockGrid->_fX = _lpGardenGrid->_fX - 150, _lpStockGrid->_fY = _lpGardenGrid->_fY;
    // -1 marks an empty bed in all three matrices. The grids must exist before LayoutStock runs,
    // and Generate must fill _vGiven before Reset copies it onto the board.
    _vBoard = _vGiven = _vSolution = Matrix(kSize, std::vector<int>(kSize, -1));
    _vStockCount.assign(kSize, 0);
    _vRowSymbols.assign(kSize, 0);
    _vColumnSymbols.assign(kSize, 0);
    _lpHeldSymbol = nullptr;
    LayoutStock();
    _nMinClues = 0, _nMaxClues = 7;
    Generate();
    // "Well done!" on the beds, between the names of the first two rows.
    SetEndTitleArea({340, 168, 744, 212});
    Reset();
}

EMiniJeuGardening::~EMiniJeuGardening() = default;

void EMiniJeuGardening::Preload() {
    PreloadCommon();
    EImageBank::getImage("minigame_middleage_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("minigame_middleage_wrong", "png", true, true, false, "pictures/");
    for (int i = 1; i <= kSize; i++)
        EImageBank::getImage(("minigame_middleage_symb0" + std::to_string(i)).c_str(), "png", true, true, false,
                             "pictures/");
}

// --- The puzzle logic ---

void EMiniJeuGardening::SetSymbolBit(int nColumn, int nRow, int nSymbol, bool bSet) {
    // An empty bed (-1) sets no bit. Each row and each column has a mask with one bit per symbol
    // in a 32-bit word.
    if (nSymbol < 0) return;
    uint32_t bit = 1u << nSymbol;
    if (bSet) {
        _vColumnSymbols[nColumn] |= bit;
        _vRowSymbols[nRow] |= bit;
    } else {
        _vColumnSymbols[nColumn] &= ~bit;
        _vRowSymbols[nRow] &= ~bit;
    }
}

bool EMiniJeuGardening::IsSymbolUsed(int nRow, int nColumn, int nSymbol) const {
    uint32_t bit = 1u << nSymbol;
    return (_vRowSymbols[nRow] & bit) || (_vColumnSymbols[nColumn] & bit);
}

void EMiniJeuGardening::prepareSearch() {
    _bBacktrack = false;
    _vRowSymbols.assign(kSize, 0);
    _vColumnSymbols.assign(kSize, 0);
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++) {
            _vBoard[r][c] = _vGiven[r][c];
            SetSymbolBit(c, r, _vBoard[r][c], true);
        }
}

void EMiniJeuGardening::searchStep(int& n) {
    // Cells are numbered row by row, so with kSize 4, n = 6 is row 1, column 2. Clue cells are
    // passed over in the current direction. A free cell swaps its symbol for the next higher one
    // its row and column lack, starting from 0 when empty (-1 + 1), and moves forward. When none
    // is left, it empties itself and steps back.
    int r = n / kSize, c = n % kSize;
    if (_vGiven[r][c] >= 0) {
        n += _bBacktrack ? -1 : 1;
        return;
    }
    int v = _vBoard[r][c];
    SetSymbolBit(c, r, v, false);
    for (int w = v + 1; w < symbolCount(); w++) {
        if (IsSymbolUsed(r, c, w)) continue;
        _vBoard[r][c] = w;
        SetSymbolBit(c, r, w, true);
        _bBacktrack = false;
        n++;
        return;
    }
    _bBacktrack = true;
    _vBoard[r][c] = -1;
    n--;
}

int EMiniJeuGardening::CountSolutions() {
    prepareSearch();
    int nCount = 0, n = 0;
    const int kCells = kSize * kSize;
    searchStep(n);
    // n reaches the cell count when a square is full: the square is counted and the search resumes
    // by backtracking from the last cell. Counting stops at 2, which is enough to tell unique from
    // not. n below 0 means everything was tried, so the result is 0, 1 or 2.
    while (n >= 0) {
        if (n == kCells) {
            nCount++;
            _bBacktrack = true;
            n = kCells - 1;
            if (nCount >= 2) break;
        }
        searchStep(n);
    }
    // Leaves the board equal to the clues and the masks matching them; addClue relies on those
    // masks when it tests a new clue.
    _vRowSymbols.assign(kSize, 0);
    _vColumnSymbols.assign(kSize, 0);
    _vBoard = _vGiven;
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++) SetSymbolBit(c, r, _vGiven[r][c], true);
    return nCount;
}

void EMiniJeuGardening::Solve() {
    prepareSearch();
    int n = 0;
    while (n >= 0 && n < kSize * kSize) searchStep(n);
    _vSolution = _vBoard;
}

int EMiniJeuGardening::ClueCount() const {
    int k = 0;
    for (const auto& row : _vGiven)
        for (int v : row) k += v >= 0 ? 1 : 0;
    return k;
}

// One more random clue that breaks no rule; false when none was found in kMaxClueDraws.
bool EMiniJeuGardening::addClue(int& k) {
    for (int nDraw = 0; nDraw < kMaxClueDraws; nDraw++) {
        int cell = draw(kSize * kSize), r = cell / kSize, c = cell % kSize;
        if (_vGiven[r][c] >= 0) continue;
        int s = draw(symbolCount());
        if (IsSymbolUsed(r, c, s)) continue;
        _vGiven[r][c] = _vBoard[r][c] = s;
        SetSymbolBit(c, r, s, true);
        k++;
        return true;
    }
    return false;
}

void EMiniJeuGardening::Generate() {
    Matrix best;
    int nBest = -1;
    for (int nAttempt = 0; nAttempt < kMaxRestarts; nAttempt++) {
        _vGiven.assign(kSize, std::vector<int>(kSize, -1));
        int k = 0, s;
        // Clues are added while several solutions remain. An attempt is discarded if it ends with
        // 0 solutions, when clues that each obey the rule cannot all be completed, or still 2,
        // when no clue could be drawn.
        while ((s = CountSolutions()) == 2)
            if (!addClue(k)) break;
        if (s != 1) continue;
        // A unique puzzle within _nMaxClues is taken at once. Otherwise the one with the fewest
        // clues is kept and the attempts go on.
        if (k <= _nMaxClues) {
            best = _vGiven;
            nBest = k;
            break;
        }
        if (nBest < 0 || k < nBest) best = _vGiven, nBest = k;
    }
    if (nBest < 0) {
        // Nothing unique was drawn: the first square of the search, whole, is the puzzle.
        _vGiven.assign(kSize, std::vector<int>(kSize, -1));
        Solve();
        best = _vSolution;
        nBest = kSize * kSize;
    }
    if (nBest > _nMaxClues)
        KPlatform::writeLog("EMiniJeuGardening: no puzzle of at most %d clues after %d attempts; %d clues taken",
                            _nMaxClues, kMaxRestarts, nBest);
    _vGiven = best;
    // Solve fills _vSolution and leaves the board on the solution. The loop below copies its
    // symbols into random empty cells until _nMinClues is reached; with 6 clues and a minimum of
    // 9, three more beds become clues.
    Solve();
    int k = nBest;
    while (k < _nMinClues) {
        int cell = draw(kSize * kSize), r = cell / kSize, c = cell % kSize;
        if (_vGiven[r][c] != -1) continue;
        _vGiven[r][c] = _vBoard[r][c];
        k++;
    }
}

// --- The game ---

bool EMiniJeuGardening::IsSymbolFree(int nColumn, int nRow, int nSymbol) const {
    // Reads the board directly rather than the masks, because the player's moves do not update the
    // masks.
    for (int k = 0; k < kSize; k++)
        if (_vBoard[nRow][k] == nSymbol || _vBoard[k][nColumn] == nSymbol) return false;
    return true;
}

bool EMiniJeuGardening::IsCellValid(int nColumn, int nRow) {
    int s = _vBoard[nRow][nColumn];
    _vBoard[nRow][nColumn] = -1;
    bool bFree = IsSymbolFree(nColumn, nRow, s);
    _vBoard[nRow][nColumn] = s;
    return bFree;
}

int EMiniJeuGardening::GetSymbolIndex(const EMiniJeuPart* lpPart) const {
    for (size_t i = 0; i < _vSymbolParts.size(); i++)
        if (_vSymbolParts[i].get() == lpPart) return int(i);
    return -1;
}

void EMiniJeuGardening::LayoutStock() {
    for (size_t i = 0; i < _vSymbolParts.size(); i++) {
        EMiniJeuPart& p = *_vSymbolParts[i];
        EPoint tl = _lpStockGrid->CellToPixel(0, int(i));
        p._fX = tl.x, p._fY = tl.y;
        if (&p != _lpHeldSymbol) continue;
        p.Drop();
        p.Hide();
        if (_vStockCount[i] > 0) p.FadeIn(500, false);
    }
}

void EMiniJeuGardening::fadePart(EMiniJeuPart& part, float fTo) {
    if (part._bFading) return;
    part._lpFade->start(part._fAlpha, fTo, 0, 500, 0);
    part._bFading = true;
}

void EMiniJeuGardening::GameReset() {
    // Each symbol appears kSize times in a full square, and copies shown in clues are taken away.
    // With kSize 4, a symbol in two clues leaves 2 in stock. Fading to full alpha brings back
    // parts that Resolve faded out.
    _vStockCount.assign(kSize, kSize);
    for (auto& p : _vSymbolParts) fadePart(*p, p->_fFullAlpha);
    _vBoard = _vGiven;
    for (const auto& row : _vGiven)
        for (int s : row)
            if (s >= 0) _vStockCount[s]--;
    LayoutStock();
    _lpHeldSymbol = nullptr;
}

void EMiniJeuGardening::takeInHand(EMiniJeuPart* lpPart) {
    lpPart->StartDrag(true);
    lpPart->Show();
    _lpHeldSymbol = lpPart;
}

void EMiniJeuGardening::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    EPointer::ConsumeLeftClick();
    if (_lpHeldSymbol)
        checkWithSymbol();
    else
        checkEmptyHand();
}

bool EMiniJeuGardening::bedUnderPointer(int& c, int& r) {
    EPoint cell = _lpGardenGrid->MouseToCell();
    c = int(cell.x), r = int(cell.y);
    if (c < 0 || r < 0) return false;
    if (_vGiven[r][c] >= 0) {
        PlaySound("mg_forbid");
        return false;
    }
    return true;
}

void EMiniJeuGardening::checkWithSymbol() {
    int s = GetSymbolIndex(_lpHeldSymbol);
    // A symbol released outside the beds goes back to the stock: its count rises and LayoutStock
    // returns the part to its stock cell.
    if (!_lpGardenGrid->IsMouseInside()) {
        _vStockCount[s]++;
        LayoutStock();
        _lpHeldSymbol = nullptr;
        PlaySound("mg_select_deselect");
        return;
    }
    int c = 0, r = 0;
    if (!bedUnderPointer(c, r)) return;
    int p = _vBoard[r][c];
    _vBoard[r][c] = s;
    // Placing a symbol on a bed that already holds it changes nothing, and the symbol stays in
    // hand. Otherwise the hand empties, and any symbol that stood on the bed is picked up in its
    // place.
    if (p == s) return;
    LayoutStock();
    _lpHeldSymbol = nullptr;
    if (p >= 0) {
        takeInHand(_vSymbolParts[p].get());
        PlaySound("mg_swap");
    } else {
        PlaySound("mg_select_deselect");
    }
}

void EMiniJeuGardening::checkEmptyHand() {
    if (_lpStockGrid->IsMouseInside()) {
        int i = int(_lpStockGrid->MouseToCell().y);
        if (i < 0 || _vStockCount[i] == 0) return;
        _vSymbolParts[i]->StartDrag(true);
        _lpHeldSymbol = _vSymbolParts[i].get();
        _vStockCount[i]--;
        PlaySound("mg_select_deselect");
        return;
    }
    if (!_lpGardenGrid->IsMouseInside()) return;
    int c = 0, r = 0;
    if (!bedUnderPointer(c, r)) return;
    int s = _vBoard[r][c];
    if (s < 0) return;
    // Lifting a symbol from a bed leaves the stock counts alone; they rise only when the symbol is
    // dropped outside the beds.
    takeInHand(_vSymbolParts[s].get());
    _vBoard[r][c] = -1;
    PlaySound("mg_select_deselect");
}

void EMiniJeuGardening::GameLogic() {
    if (_lpHeldSymbol && _lpHeldSymbol->_bDragging) _lpHeldSymbol->FollowMouse();
}

void EMiniJeuGardening::GameDraw() {
    for (auto& p : _vSymbolParts)
        if (p.get() != _lpHeldSymbol) p->Draw();
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++) {
            int s = _vBoard[r][c];
            if (s >= 0) _lpGardenGrid->DrawInCell(_vSymbolParts[s]->_lpGraphic, c, r, false, 1);
            // At hint level 2, each placed symbol that differs from the stored solution gets the
            // wrong mark.
            if (_nHintLevel == 2 && s >= 0 && s != _vSolution[r][c]) _lpGardenGrid->DrawInCell(_lpWrongPicture, c, r, false, 1);
            if (_vGiven[r][c] >= 0) _lpGardenGrid->FillCell(_lpWrongPicture, c, r, 0, 0, 0, 0.4f);
        }
}

void EMiniJeuGardening::GameDrawOverlay() {
    if (_lpHeldSymbol) _lpHeldSymbol->Draw();
}

bool EMiniJeuGardening::IsResolved() {
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++)
            if (_vBoard[r][c] < 0 || !IsCellValid(c, r)) return false;
    return true;
}

void EMiniJeuGardening::Resolve() {
    if (_lpHeldSymbol) {
        _lpHeldSymbol->Drop();
        _lpHeldSymbol = nullptr;
        LayoutStock();
    }
    Solve();
    _vStockCount.assign(kSize, 0);
    // A symbol still fading back into the stock fades out with the others: no copy is left.
    for (auto& p : _vSymbolParts) {
        p->StopFade();
        fadePart(*p, 0);
    }
}

bool EMiniJeuGardening::GameHint(int nLevel) {
    // The first hint raises the clue range to 9 to 10. Every hint draws a new puzzle and resets,
    // which clears the player's beds.
    if (nLevel == MINIJEU_HINT_FIRST) _nMinClues = 9, _nMaxClues = 10;
    ShowHint(nLevel);
    Generate();
    Reset();
    return true;
}
