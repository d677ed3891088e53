/*
 * The wire puzzle copies six tile models into a fixed board laid out by kTiles. Each tile is
 * centred in its grid cell at a 45-degree base angle and given a random quarter-turn state. Four
 * WirePoint ends, linked in red and blue pairs, trace through the shared board. IsResolved needs
 * both colours joined; it plays a sound whenever a colour's connection changes and starts the win
 * fade that swaps the background. A click turns one unlocked tile. GameDraw retests every frame
 * while playing, and hints and Resolve solve whole rows.
 */
#include "game/minigames/EMiniJeuConnect.h"

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"

namespace {

// kKinds counts the kinds and sizes both kind tables.
enum Kind { BBT, RRT, BRS, BRT, RRS, BBS, kKinds };
struct KindInfo {
    const char* szPicture;
    const char* szSides;
    bool bTurn;
};
// Per kind: its picture, the side string handed to EConnectPart, and the turn flag.
const KindInfo kKindTable[kKinds] = {
    {"EConnectBBT", "BBBB", true}, {"EConnectRRT", "RRRR", true},  {"EConnectBRS", "RBRB", false},
    {"EConnectBRT", "BBRR", true}, {"EConnectRRS", "RRRR", false}, {"EConnectBBS", "BBBB", false},
};

struct TileInfo {
    int r, c;
    Kind kind;
    int nSolved;  // 0..3
};
// Row, column, kind and solved state for each of the 37 tiles. Cells not listed stay null in
// _board and are skipped everywhere.
const TileInfo kTiles[] = {
    {0, 1, BRT, 0}, {0, 2, BRS, 1}, {0, 3, BRT, 2}, {0, 4, BRT, 0}, {0, 5, BRT, 3}, {0, 6, BRS, 1}, {0, 7, BRT, 2},
    {1, 0, BRT, 1}, {1, 1, BRT, 3}, {1, 2, BRS, 1}, {1, 3, RRS, 0}, {1, 4, BRS, 0}, {1, 5, BRT, 0}, {1, 6, BBS, 0},
    {1, 7, BRT, 0}, {1, 8, BRT, 1}, {2, 0, BRT, 1}, {2, 1, BRS, 1}, {2, 2, BRT, 1}, {2, 3, BRT, 2}, {2, 4, RRT, 1},
    {2, 5, BRS, 1}, {2, 6, BRT, 2}, {2, 7, BRT, 1}, {2, 8, BRT, 3}, {3, 0, BBT, 1}, {3, 1, BRT, 0}, {3, 2, BRS, 1},
    {3, 3, RRS, 0}, {3, 4, BRT, 0}, {3, 5, RRS, 0}, {3, 6, BRT, 3}, {3, 7, BRS, 0}, {3, 8, BRT, 3}, {4, 2, BRT, 2},
    {4, 4, BRT, 2}, {4, 6, BRT, 2},
};

// A random state 0..3 for the shuffle.
int randomState() { return int(KMersenneTwister::nextFloat() * 4) % 4; }

}  // namespace

EMiniJeuConnect::EMiniJeuConnect(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("CONNECTMG");
    SetMode(MINIJEU_MODE_AUTO);
    _lpBackground = GetPicture("econnect_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    SetGameNumber(kGameNumber, 1);
    std::unique_ptr<EConnectPart> models[kKinds];
    for (int k = 0; k < kKinds; k++)
        models[k] = std::make_unique<EConnectPart>(GetPicture(kKindTable[k].szPicture, "png"), kKindTable[k].szSides,
                                                   kKindTable[k].bTurn);
    // The grid is centred horizontally. Vertically it is centred, then raised by 30 and by
    // kBoardLift.
    _lpGrid = std::make_unique<EMiniJeuGrid>(5, kColumns, kRows, 101, 101, 0, 0);
    _lpGrid->_fX = (_nPlayAreaWidth - _lpGrid->GetWidth()) / 2;
    _lpGrid->_fY = (_nPlayAreaHeight - _lpGrid->GetHeight()) / 2 - 30 - kBoardLift;
    // The pick radius is half the width of a BBT tile.
    _lpGrid->_fPickRadius = models[BBT]->_fWidth / 2;
    for (const TileInfo& t : kTiles) {
        // IsValidCell takes the column first, while _board is indexed by row first.
        K_ASSERT(_lpGrid->IsValidCell(t.c, t.r));
        // Board tiles are raw pointers owned by the game and deleted in the destructor. The models
        // are freed when the constructor ends, once copied.
        auto* lpTile = new EConnectPart(*models[t.kind]);
        // A solved state of 0 stays 0; states 1, 2 and 3 are stored as -3, -2 and -1.
        lpTile->_nSolution = t.nSolved == 0 ? 0 : t.nSolved - 4;
        _board[t.r][t.c] = lpTile;
    }
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++) {
            EConnectPart* lpTile = _board[r][c];
            if (!lpTile || !_lpGrid->IsValidCell(c, r)) continue;
            lpTile->_fBaseAngle = 45;
            EPoint tl = _lpGrid->CellToPixel(c, r);
            lpTile->_fX = tl.x + _lpGrid->_fCellWidth / 2 - lpTile->_fWidth / 2;
            lpTile->_fY = tl.y + _lpGrid->_fCellHeight / 2 - lpTile->_fHeight / 2;
            lpTile->_bDraggable = false;
            lpTile->RotateTo(randomState());
        }
    // Each end gets a colour index (0 for the red pair, 1 for the blue), its starting tile and an
    // angle. Partners are linked so that a trace from either end can join the pair.
    _lpRed1 = std::make_unique<WirePoint>(0, _board[0][2], 135.0f, _board, *_lpGrid);
    _lpRed2 = std::make_unique<WirePoint>(0, _board[3][1], 225.0f, _board, *_lpGrid);
    _lpBlue1 = std::make_unique<WirePoint>(1, _board[0][6], 45.0f, _board, *_lpGrid);
    _lpBlue2 = std::make_unique<WirePoint>(1, _board[3][7], 315.0f, _board, *_lpGrid);
    _lpRed1->_lpPartner = _lpRed2.get(), _lpRed2->_lpPartner = _lpRed1.get();
    _lpBlue1->_lpPartner = _lpBlue2.get(), _lpBlue2->_lpPartner = _lpBlue1.get();
    _lpWinBackground = GetPicture("econnect_bg_resolved", "jpg");
    _lpWinFrame = GetPicture("econnect_arena_resolved", "png");
    _lpFrame = GetPicture("econnect_arena", "png");
    // "Well done!" on the board of tiles.
    SetEndTitleArea({240, 200, 785, 470});
    Reset();
}

// The fade is released first, then every board tile is deleted and its slot nulled.
EMiniJeuConnect::~EMiniJeuConnect() {
    _lpWinFade.reset();
    for (auto& row : _board)
        for (EConnectPart*& lpTile : row) {
            delete lpTile;
            lpTile = nullptr;
        }
}

void EMiniJeuConnect::Preload() {
    PreloadCommon();
    EImageBank::getImage("econnect_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("econnect_bg_resolved", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("econnect_arena", "png", true, true, false, "pictures/");
    EImageBank::getImage("econnect_arena_resolved", "png", true, true, false, "pictures/");
    for (const char* szSound : {"mg_rotate", "mg_good", "mg_disparition"}) ESoundBank::getSound(szSound, false, true, false);
}

void EMiniJeuConnect::shuffle() {
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++)
            if (_board[r][c] && _lpGrid->IsValidCell(c, r)) _board[r][c]->RotateTo(randomState());
}

void EMiniJeuConnect::GameReset() { shuffle(); }

// A left click inside the grid turns the tile under it. Negative cells, empty cells and locked
// tiles ignore it. The click is consumed only when a tile actually turns.
void EMiniJeuConnect::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    if (!_lpGrid->IsMouseInside()) return;
    EPoint cell = _lpGrid->MouseToCell();
    int c = int(cell.x), r = int(cell.y);
    if (c < 0 || r < 0) return;
    EConnectPart* lpTile = _board[r][c];
    if (!lpTile || lpTile->_bLocked) return;
    EPointer::ConsumeLeftClick();
    lpTile->StepLeft(true);
    PlaySound("mg_rotate");
    TestResolved();
}

// While the win fade exists, it advances by the frame time and blends the win background and win
// frame in over the normal frame.
void EMiniJeuConnect::GameDraw() {
    float fFade = 0;
    if (_lpWinFade) {
        _lpWinFade->move(SceneFrameTime());
        fFade = _lpWinFade->getValue();
        _lpWinBackground->drawRegionBlendedRotated(0, 0, _lpWinBackground->getWidth(), _lpWinBackground->getHeight(),
                                                   0, 0, 0, 1, fFade, false, false, 0, 0);
    }
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++) {
            EConnectPart* lpTile = _board[r][c];
            if (!lpTile || !_lpGrid->IsValidCell(c, r)) continue;
            // Locked tiles are tinted, and the tint is reset right after so later draws of the
            // same graphic are not tinted.
            if (lpTile->_bLocked) {
                lpTile->_lpGraphic->setTint(1, 0.5f, 1, 1);
                lpTile->Draw();
                lpTile->_lpGraphic->setTint(1, 1, 1, 1);
            } else {
                lpTile->Draw();
            }
        }
    _lpFrame->drawRegionBlended(0, 0, _lpFrame->getWidth(), _lpFrame->getHeight(), int16_t(_fFrameX),
                                int16_t(_fFrameY), false, false);
    if (_lpWinFade)
        _lpWinFrame->drawRegionBlendedRotated(0, 0, _lpWinFrame->getWidth(), _lpWinFrame->getHeight(),
                                              int16_t(_fWinFrameX), int16_t(_fWinFrameY), 0, 1, fFade, false, false,
                                              0, 0);
    // The per-frame retest catches connections made without a click, such as after a hint solves
    // rows.
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED) TestResolved();
}

// Either end of a pair tracing through counts for that colour. Once both colours are joined, the
// background becomes the win picture and a new fade from 0 to 1 starts.
bool EMiniJeuConnect::IsResolved() {
    bool bRed = _lpRed1->Trace() || _lpRed2->Trace();
    if (bRed != _bRedConnected) {
        _bRedConnected = bRed;
        PlaySound(bRed ? "mg_good" : "mg_disparition");
    }
    bool bBlue = _lpBlue1->Trace() || _lpBlue2->Trace();
    if (bBlue != _bBlueConnected) {
        _bBlueConnected = bBlue;
        PlaySound(bBlue ? "mg_good" : "mg_disparition");
    }
    if (!(_bRedConnected && _bBlueConnected)) return false;
    _lpBackground = _lpWinBackground;
    _nBackgroundX = _nBackgroundY = 0;
    _lpWinFade = std::make_unique<KEasedValue>();
    _lpWinFade->start(0, 1, 0, 500, 0);
    return true;
}

// Solves every valid, non-empty tile of one row.
void EMiniJeuConnect::solveRow(int r) {
    for (int c = 0; c < kColumns; c++)
        if (_board[r][c] && _lpGrid->IsValidCell(c, r)) _board[r][c]->Solve();
}

// Solves every row, then retests while the game is still playing.
void EMiniJeuConnect::Resolve() {
    for (int r = 0; r < kRows; r++) solveRow(r);
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED) TestResolved();
}

// The first hint solves row 0; any other level solves rows 1 and 2.
bool EMiniJeuConnect::GameHint(int nLevel) {
    ShowHint(nLevel);
    if (nLevel == MINIJEU_HINT_FIRST) {
        solveRow(0);
    } else {
        solveRow(1);
        solveRow(2);
    }
    Reset();
    return true;
}
