/*
 * Runs the colour-code game. The constructor loads texts, fonts, pictures and eight palette
 * tokens. GameReset builds the four grids, empties the rows and draws a secret code. GameCheck
 * routes each fresh left click: a held token is either dropped into the current row, swapping out
 * any token already there, or sent back to the palette; otherwise a token is taken from the
 * palette or the current row, or the colour-blind switch is flipped. A drop ends with
 * TestResolved. IsResolved scores a full row and moves play one row up. Board pieces are drawn in
 * GameDraw, while moving or held tokens are drawn in GameDrawOverlay so they appear above the
 * board.
 */
#include "game/minigames/EMiniJeuMasterMind.h"

#include <iterator>
#include <string>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"

namespace {

// The constructor's loop pairs these names one to one, by index, with the member pointers in its
// lpPictures array, so the two lists must keep the same order.
const char* const kMasterMindPictures[] = {"emastermind_bgfront", "emastermind_querry",  "emastermind_intero",
                                 "emastermind_hintbg",  "emastermind_hint1",   "emastermind_hint2",
                                 "emastermind_hinttextbg"};
constexpr int kPaletteSize = 8;
constexpr float kBorder = 3, kSpacing = 1;

std::string gameText(const char* szId) {
    const char* szText = lookUpString(szId, nullptr);
    // A missing id gives an empty string; a longer text is cut to kTextSize - 1 characters.
    return std::string(szText ? szText : "").substr(0, EMiniJeuMasterMind::kTextSize - 1);
}

std::string partName(int i, bool bColorBlind) {
    // Names count from 1. Example: token 0 with the colour-blind flag set is
    // "emastermind_part1cb.png".
    return "emastermind_part" + std::to_string(i + 1) + (bColorBlind ? "cb" : "") + ".png";
}

}  // namespace

EMiniJeuMasterMind::EMiniJeuMasterMind(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("MASTERMINDMG");
    SetMode(MINIJEU_MODE_AUTO);
    SetGameNumber(10, 1);
    _lpBackground = GetPicture("emastermind_bg", "jpg");
    if (SharedReady()) {
        _lpLabelFont.reset(EFontBank::getFont("OldNewspaperTypes.ttf", 18));
        if (_lpLabelFont) _lpLabelFont->setColor(1, 1, 1, 0.9f);
        _lpRulesFont.reset(EFontBank::getFont("tahoma.ttf", 14));
        if (_lpRulesFont) _lpRulesFont->setColor(0, 0, 0, 1);
    }
    _szColorBlindOn = gameText("COLORBLIND_MASTERMINDMG");
    _szColorBlindOff = gameText("COLORBLIND_MASTERMINDMG_DISABLE");
    _szRules1 = gameText("RULES1_MASTERMINDMG");
    _szRules2 = gameText("RULES2_MASTERMINDMG");
    KGraphic** lpPictures[] = {&_lpFrontPicture, &_lpQueryPicture, &_lpRowHighlight, &_lpPegEmpty,
                               &_lpPegExact,     &_lpPegColor,     &_lpLegendPicture};
    for (size_t i = 0; i < std::size(kMasterMindPictures); i++) *lpPictures[i] = GetPicture(kMasterMindPictures[i], "png");
    // drawRow draws each peg at this scale, so it comes out 20 pixels wide. Example: a 40-pixel
    // peg picture gives a scale of 0.5.
    _fPegScale = 20.0 / _lpPegEmpty->getWidth();
    // The ripple is a picture sequence of the bank: only with the game's banks running.
    if (SharedReady()) _lpWaves = std::make_unique<ESmartImage>("ondes", 0, 0, true, false, 0, false, 24);
    for (int i = 0; i < kPaletteSize; i++) {
        auto lpPart = std::make_unique<EMasterMindPart>(GetPicture(partName(i, false).c_str(), "png"),
                                                        GetPicture(partName(i, true).c_str(), "png"));
        // Palette tokens never move under the mouse; a copy of one is made and held instead.
        lpPart->_bDraggable = false;
        _vPalette.push_back(std::move(lpPart));
    }
    // Every grid uses this width for both the width and the height of its cells.
    _fPartSize = _vPalette[0]->_lpGraphic->getWidth();
    Reset();
}

EMiniJeuMasterMind::~EMiniJeuMasterMind() = default;

void EMiniJeuMasterMind::Preload() {
    PreloadCommon();
    EImageBank::getImage("emastermind_bg", "jpg", true, true, false, "pictures/");
    for (const char* szName : kMasterMindPictures) EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    for (int i = 0; i < kPaletteSize; i++)
        for (bool bColorBlind : {false, true})
            EImageBank::getImage(partName(i, bColorBlind).c_str(), "png", true, true, false, "pictures/");
    ESoundBank::getSound("mg_apparition", false, true, false);
}

EMiniJeuBase::Area EMiniJeuMasterMind::EndTitleArea() const {
    if (!_lpCodeGrid || !_lpGuessGrid || !_lpScoreGrid) return EMiniJeuBase::EndTitleArea();
    const int nRow = std::clamp(_nCurrentRow, 0, _nRows - 1);
    // The area runs from 12 pixels right of the legend to 4 pixels left of the score grid, and
    // from 6 pixels under the code row to 6 pixels above the current row. The row is clamped
    // because it reaches -1 once the last row has been played.
    return {float(_nLegendX + _nLegendWidth + 12), _lpCodeGrid->_fY + _lpCodeGrid->GetHeight() + 6,
            _lpScoreGrid->_fX - 4, _lpGuessGrid->CellToPixel(0, nRow).y - 6};
}

void EMiniJeuMasterMind::makeGrids() {
    float s = _fPartSize;
    _lpScoreGrid = std::make_unique<EMiniJeuGrid>(0, 2, _nRows, s, s, kBorder, kSpacing);
    _lpGuessGrid = std::make_unique<EMiniJeuGrid>(0, _nCodeLength, _nRows, s, s, kBorder, kSpacing);
    _lpPaletteGrid = std::make_unique<EMiniJeuGrid>(_nPaletteLayout, _nPaletteColumns, 2, s, s, kBorder, kSpacing);
    _lpCodeGrid = std::make_unique<EMiniJeuGrid>(0, _nCodeLength, 1, s, s, kBorder, kSpacing);
    // The guess grid and the score grid, with their 5-pixel gap, are centred on a 1024-pixel width
    // and then shifted 70 pixels right. The code row sits above the guess grid, the score grid to
    // its right, and the palette is centred beneath it.
    _lpCodeGrid->_fX = (1024 - (_lpScoreGrid->GetWidth() + _lpGuessGrid->GetWidth() + 5)) / 2 + 70;
    _lpCodeGrid->_fY = 45;
    _lpGuessGrid->_fX = _lpCodeGrid->_fX;
    _lpGuessGrid->_fY = _lpCodeGrid->_fY + _lpCodeGrid->GetHeight() + 5;
    _lpScoreGrid->_fX = _lpGuessGrid->_fX + _lpGuessGrid->GetWidth() + 5;
    _lpScoreGrid->_fY = _lpGuessGrid->_fY;
    _lpPaletteGrid->_fX = _lpGuessGrid->_fX + (_lpGuessGrid->GetWidth() - _lpPaletteGrid->GetWidth()) / 2;
    _lpPaletteGrid->_fY = _lpGuessGrid->_fY + _lpGuessGrid->GetHeight() + 5;
}

EPoint EMiniJeuMasterMind::PaletteCell(int i) const {
    int c = i % _nPaletteColumns, r = i / _nPaletteColumns;
    // Example: with 3 columns and _nColors at 5, token 5 would fall in cell (2, 1), but it is past
    // the colour count, so it gets (-1, -1).
    if (i >= _nColors || !_lpPaletteGrid->IsValidCell(c, r)) return EPoint(-1, -1);
    return EPoint(float(c), float(r));
}

void EMiniJeuMasterMind::GameReset() {
    _vGuesses.clear();
    _vCode.clear();
    _vScores.clear();
    _lpHeldPart.reset();
    makeGrids();
    _vGuesses.resize(_nRows);
    for (auto& row : _vGuesses) row.resize(_nCodeLength);
    _vCode.resize(_nCodeLength);
    _vScores.assign(_nRows, std::vector<int>(_nCodeLength, 0));
    for (int i = 0; i < int(_vPalette.size()); i++) {
        EPoint cell = PaletteCell(i);
        // A token with no cell is destroyed outright. Later resets cannot bring it back, so a
        // palette shrunk by a hint stays shrunk.
        if (cell.x < 0) {
            _vPalette[i].reset();
            continue;
        }
        if (!_vPalette[i]) continue;
        EPoint p = _lpPaletteGrid->CellToPixel(int(cell.x), int(cell.y));
        _vPalette[i]->_fX = p.x, _vPalette[i]->_fY = p.y;
        // Tokens hidden by an earlier pick fade back in over 200 ms.
        if (_vPalette[i]->_bHidden) _vPalette[i]->Reveal(200);
    }
    // The kept tokens are the first ones of the palette: the code is drawn among them.
    drawCode();
    // Play starts on the bottom row and moves upward.
    _nCurrentRow = _nRows - 1;
}

void EMiniJeuMasterMind::drawCode() {
    int n = 0;
    // n counts the live tokens, and k is always drawn below n.
    for (auto& lpPart : _vPalette) n += lpPart ? 1 : 0;
    for (int j = 0; j < _nCodeLength; j++) {
        std::unique_ptr<EMasterMindPart> lpCopy;
        // The loop retries until the copy matches no colour already in the code, so all the code's
        // colours differ. This needs at least _nCodeLength live tokens.
        for (;;) {
            int k = int(KMersenneTwister::nextFloat() * n) % n;
            lpCopy = std::make_unique<EMasterMindPart>(*_vPalette[k]);
            bool bTaken = false;
            for (int i = 0; i < j; i++) bTaken = bTaken || lpCopy->Equals(_vCode[i].get());
            if (!bTaken) break;
        }
        // The copy is made fully visible even when its palette token was part-way through a fade.
        lpCopy->Show();
        EPoint p = _lpCodeGrid->CellToPixel(j, 0);
        lpCopy->_fX = p.x, lpCopy->_fY = p.y;
        _vCode[j] = std::move(lpCopy);
    }
}

void EMiniJeuMasterMind::GameCheck() {
    // Only fresh left clicks act. Each branch that handles one consumes it.
    if (!EPointer::isLeftClicked()) return;
    if (_lpHeldPart) {
        EPoint cell = _lpGuessGrid->MouseToCell();
        // A held token lands only on a cell of the current row; a click anywhere else sends it
        // back to the palette.
        if (_lpGuessGrid->IsMouseInside() && int(cell.y) == _nCurrentRow)
            dropHeld();
        else
            returnHeld();
        return;
    }
    float x = EPointer::getX(), y = EPointer::getY();
    if (_lpPaletteGrid->IsMouseInside()) {
        takeFromPalette();
    } else if (_lpGuessGrid->IsMouseInside()) {
        takeFromRow();
    } else if (x >= 0 && x <= 300 && y > 20 && y < 40) {
        EPointer::ConsumeLeftClick();
        ToggleColorBlind();
    }
}

void EMiniJeuMasterMind::dropHeld() {
    EPoint cell = _lpGuessGrid->MouseToCell();
    int c = int(cell.x), r = int(cell.y);
    // Any token already in the target cell is lifted out and becomes the new held token, so
    // dropping onto a filled cell swaps the two.
    std::unique_ptr<EMasterMindPart> lpPicked = std::move(_vGuesses[r][c]);
    if (lpPicked) lpPicked->StartDrag(true);
    _lpHeldPart->Drop();
    EPointer::ConsumeLeftClick();
    EPoint p = _lpGuessGrid->CellToPixel(c, r);
    _lpHeldPart->_fX = p.x, _lpHeldPart->_fY = p.y;
    _vGuesses[r][c] = std::move(_lpHeldPart);
    _lpHeldPart = std::move(lpPicked);
    PlaySound(_lpHeldPart ? "mg_swap" : "mg_select_deselect");
    TestResolved();
}

void EMiniJeuMasterMind::returnHeld() {
    for (int i = 0; i < int(_vPalette.size()); i++) {
        EMasterMindPart* lpPart = _vPalette[i].get();
        // The palette token of the same colour is revealed at the spot where the held copy was
        // released, then slides back to its cell over 200 ms while the copy is discarded.
        if (!lpPart || !lpPart->Equals(_lpHeldPart.get())) continue;
        lpPart->Reveal(0);
        EPoint cell = PaletteCell(i);
        EPoint home = _lpPaletteGrid->CellToPixel(int(cell.x), int(cell.y));
        lpPart->_fX = _lpHeldPart->_fX, lpPart->_fY = _lpHeldPart->_fY;
        lpPart->MoveTo(home.x, home.y, 200, K_EASE_LINEAR);
    }
    _lpHeldPart.reset();
    EPointer::ConsumeLeftClick();
}

void EMiniJeuMasterMind::takeFromPalette() {
    EPoint cell = _lpPaletteGrid->MouseToCell();
    int i = _nPaletteColumns * int(cell.y) + int(cell.x);
    if (i < 0 || i >= int(_vPalette.size())) return;
    EMasterMindPart* lpPart = _vPalette[i].get();
    if (!lpPart || lpPart->_bHidden) return;
    // The player holds a copy and the palette original is concealed. A hidden token cannot be
    // taken, so each colour can appear at most once in a row until it is revealed again.
    _lpHeldPart = std::make_unique<EMasterMindPart>(*lpPart);
    // Fully shown even when taken while its colour was still fading back in.
    _lpHeldPart->Show();
    _lpHeldPart->ToggleDraggable();
    lpPart->Conceal();
    _lpHeldPart->StartDrag(true);
    EPointer::ConsumeLeftClick();
    PlaySound("mg_select_deselect");
}

void EMiniJeuMasterMind::takeFromRow() {
    EPoint cell = _lpGuessGrid->MouseToCell();
    int c = int(cell.x), r = int(cell.y);
    // Only the current row gives its tokens back; rows already scored are fixed.
    if (r != _nCurrentRow || !_vGuesses[r][c]) return;
    _lpHeldPart = std::move(_vGuesses[r][c]);
    _lpHeldPart->StartDrag(true);
    EPointer::ConsumeLeftClick();
    PlaySound("mg_select_deselect");
}

void EMiniJeuMasterMind::ToggleColorBlind() {
    _bColorBlind = !_bColorBlind;
    PlaySound("mg_select_deselect");
    for (auto& lpPart : _vPalette)
        if (lpPart) lpPart->SwapPictures();
    Reset();
}

void EMiniJeuMasterMind::GameLogic() {
    if (_lpHeldPart) _lpHeldPart->FollowMouse();
}

std::vector<int> EMiniJeuMasterMind::Score(const std::vector<const EMiniJeuPart*>& code,
                                           const std::vector<const EMiniJeuPart*>& guess) {
    // The work is done on copies so matched entries can be set to null, which stops any colour on
    // either side from being counted twice.
    std::vector<const EMiniJeuPart*> c = code, g = guess;
    std::vector<int> pegs(code.size(), 0);
    size_t k = 0;
    // Example: with code R G B Y and guess R B G P, the first pass gives [1], then B and G each
    // find their colour elsewhere, giving [1, 2, 2, 0].
    for (size_t i = 0; i < c.size() && i < g.size(); i++) {
        if (!c[i]->Equals(g[i])) continue;
        pegs[k++] = 1;
        c[i] = g[i] = nullptr;
    }
    for (size_t j = 0; j < g.size(); j++) {
        if (!g[j]) continue;
        for (size_t i = 0; i < c.size(); i++) {
            if (!c[i] || !c[i]->Equals(g[j])) continue;
            pegs[k++] = 2;
            c[i] = g[j] = nullptr;
            break;
        }
    }
    return pegs;
}

bool EMiniJeuMasterMind::IsResolved() {
    // Once the last row has been played, _nCurrentRow is -1 and nothing more is scored.
    if (_nCurrentRow < 0 || _nCurrentRow >= _nRows) return false;
    std::vector<const EMiniJeuPart*> code, guess;
    for (int i = 0; i < _nCodeLength; i++) {
        // A row with an empty cell is not scored and stays the current row.
        if (!_vGuesses[_nCurrentRow][i]) return false;
        code.push_back(_vCode[i].get());
        guess.push_back(_vGuesses[_nCurrentRow][i].get());
    }
    _vScores[_nCurrentRow] = Score(code, guess);
    bool bSolved = true;
    for (int v : _vScores[_nCurrentRow]) bSolved = bSolved && v == 1;
    // After a wrong row, every concealed palette token fades back in so the next row can use every
    // colour.
    if (!bSolved)
        for (auto& lpPart : _vPalette)
            if (lpPart && lpPart->_bHidden) lpPart->Reveal(200);
    _nCurrentRow--;
    // Play moves up after every scored row. A wrong guess on row 0 sets the row to -1 and the game
    // to failed, and no sound is played in that case.
    if (!bSolved && _nCurrentRow < 0)
        _nState = MINIJEU_STATE_FAILED;
    else
        PlaySound("mg_apparition");
    return bSolved;
}

void EMiniJeuMasterMind::Resolve() {
    // The code is copied into the current row, but the row is scored only while the game is
    // playing and not yet resolved.
    if (_nCurrentRow < 0) return;
    for (int i = 0; i < _nCodeLength; i++) {
        auto lpCopy = std::make_unique<EMasterMindPart>(*_vCode[i]);
        EPoint p = _lpGuessGrid->CellToPixel(i, _nCurrentRow);
        lpCopy->_fX = p.x, lpCopy->_fY = p.y;
        _vGuesses[_nCurrentRow][i] = std::move(lpCopy);
    }
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED && IsResolved()) SetResolved();
}

bool EMiniJeuMasterMind::GameHint(int nLevel) {
    ShowHint(nLevel);
    if (nLevel == MINIJEU_HINT_FIRST) {
        // The first hint level keeps seven colours; later levels keep five colours in palette rows
        // of three. In both cases the code keeps four tokens.
        _nColors = 7, _nPaletteLayout = 3, _nCodeLength = 4;
    } else {
        _nColors = 5, _nPaletteColumns = 3, _nPaletteLayout = 3, _nCodeLength = 4;
    }
    Reset();
    return true;
}

// ---------------------------------------------------------------- drawing

void EMiniJeuMasterMind::drawWaves() {
    if (!_lpWaves) return;
    _lpWaves->Draw();
    // When the delay has run out, the ripple replays at a random point. Each 15-bit draw divided
    // by 32768 gives a fraction: y falls in 0 to 545, x in 626 to 1024, and the next delay in 200
    // to 1500 ms. Example: r2 = 16384 puts x at 825.
    if (_fWavesDelay <= 0) {
        int32_t r1 = KRandom15::next(), r2 = KRandom15::next(), r3 = KRandom15::next();
        _lpWaves->setY(545.0f * r1 / 32768);
        _lpWaves->setX(626 + 398.0f * r2 / 32768);
        _lpWaves->Play();
        _fWavesDelay = 200 + 1300.0f * r3 / 32768;
    } else if (_lpWaves->isEnded()) {
        // The delay counts down only after the current ripple has finished.
        _fWavesDelay -= float(SceneFrameTime());
    }
}

void EMiniJeuMasterMind::GameDraw() {
    drawWaves();
    _lpFrontPicture->drawRegionBlended(0, 0, _lpFrontPicture->getWidth(), _lpFrontPicture->getHeight(), 0, 0, false,
                                       false);
    // The switch's label keeps the legend's margin from the screen's left edge (its click zone
    // still starts at the edge).
    if (_lpLabelFont)
        _lpLabelFont->drawText((_bColorBlind ? _szColorBlindOff : _szColorBlindOn).c_str(), _nLegendX, 20, 0, -1);
    DrawHints();
    for (auto& lpPart : _vPalette)
        if (lpPart && !lpPart->_bMoving && !lpPart->_bFading && !lpPart->_bRotating) lpPart->Draw();
    for (int r = 0; r < _nRows; r++) drawRow(r);
    if (_nState == MINIJEU_STATE_RESOLVED)
        for (auto& lpPart : _vCode) lpPart->Draw();
    // The query mark stands in the first score cell of the current row. IsValidCell keeps it from
    // being drawn when the row is -1.
    if (_nState < MINIJEU_STATE_RESOLVED && _lpScoreGrid->IsValidCell(0, _nCurrentRow)) {
        EPoint p = _lpScoreGrid->CellToPixel(0, _nCurrentRow);
        _lpQueryPicture->drawRegionBlendedRotated(0, 0, _fPartSize, _fPartSize, int16_t(int(p.x)), int16_t(int(p.y)),
                                                  0, 1, 1, false, false, 0, 0);
    }
}

void EMiniJeuMasterMind::drawRow(int r) {
    if (r == _nCurrentRow && _nState < MINIJEU_STATE_RESOLVED) {
        EPoint p = _lpGuessGrid->CellToPixel(0, r);
        _lpRowHighlight->drawRegionBlended(0, 0, _lpRowHighlight->getWidth(), _lpRowHighlight->getHeight(),
                                           int16_t(int(p.x)), int16_t(int(p.y)), false, false);
    }
    float w = _lpPegEmpty->getWidth();
    EPoint p = _lpScoreGrid->CellToPixel(1, r);
    for (int c = 0; c < _nCodeLength; c++) {
        // Rows not yet scored hold zeros and show empty pegs.
        int v = c < int(_vScores[r].size()) ? _vScores[r][c] : 0;
        KGraphic* lpPeg = v == 1 ? _lpPegExact : v == 2 ? _lpPegColor : _lpPegEmpty;
        // The pegs form a 2 by 2 block, 20 pixels apart, in the second score cell, lowered by the
        // peg width minus 20. Example: peg c = 3 sits 20 pixels right of and 20 pixels below peg
        // 0.
        lpPeg->drawRegionBlendedRotated(0, 0, w, w, int16_t(int(p.x + (c % 2) * 20)),
                                        int16_t(int(p.y + (w - 20) + (c / 2) * 20)), 0, float(_fPegScale), 1, false,
                                        false, 0, 0);
        if (c < int(_vGuesses[r].size()) && _vGuesses[r][c]) _vGuesses[r][c]->Draw();
    }
}

void EMiniJeuMasterMind::DrawHints() {
    _lpLegendPicture->drawRegionBlendedFloat(0, 0, _lpLegendPicture->getWidth(), _lpLegendPicture->getHeight(), 0,
                                             float(_nLegendY), false, false);
    float w = _lpPegExact->getWidth();
    // Each peg stands beside the first line of its own text: the right-place peg level with
    // the legend's top (not 70 pixels lower, where it stood beside nothing or the second text).
    _lpPegExact->drawRegionBlended(0, 0, w, w, int16_t(_nLegendX), int16_t(_nLegendY), false, false);
    if (!_lpRulesFont) return;
    _lpRulesFont->setOpacity(1);
    int x1 = _nLegendX + int(w) + 5, x2 = _nLegendX + _nLegendWidth;
    _lpRulesFont->drawTextBox(_szRules1.c_str(), x1, x2, _nLegendY, 0, 0, -1);
    int h = _lpRulesFont->getTextBoxHeight(_szRules1.c_str(), _nLegendX, x2, _nLegendY, 0, 0, -1);
    // The second peg and its text start 30 pixels below the first text's measured height.
    _lpPegColor->drawRegionBlended(0, 0, w, w, int16_t(_nLegendX), int16_t(_nLegendY + 30 + h), false, false);
    _lpRulesFont->drawTextBox(_szRules2.c_str(), x1, x2, _nLegendY + 30 + h, 0, 0, -1);
}

void EMiniJeuMasterMind::GameDrawOverlay() {
    for (auto& lpPart : _vPalette)
        if (lpPart && (lpPart->_bMoving || lpPart->_bFading || lpPart->_bRotating)) lpPart->Draw();
    // The held token is drawn last, above everything else.
    if (_lpHeldPart) _lpHeldPart->Draw();
}
