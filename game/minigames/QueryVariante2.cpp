/*
 * Asks the colour of one cell. The constructor gathers the distinct colour tiles and lays out the
 * question text and a one-row palette under the grid. Prepare picks the cell. Check takes a
 * palette click as the answer and tests it at once, so a wrong pick fails the game. IsResolved
 * compares the pick with that cell's colour and sets the cells fading in. After play, Draw shows
 * the grid dimmed except for the asked cell.
 */
#include "game/minigames/QueryVariante2.h"

#include <algorithm>

#include "engine/render/KGraphic.h"
#include "game/minigames/EMemoryPlantPart.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/assets/EPointer.h"

QueryVariante2::QueryVariante2(EMiniJeuMemoryPlant* lpGame) : EMemoryPlantQuery(lpGame, "PLANTMEMORY_V2_QUERY") {
    _szQueryHint1 = EMiniJeuKit::GetText("PLANTMEMORY_V2_HINT1", 255);
    _szQueryHint2 = EMiniJeuKit::GetText("PLANTMEMORY_V2_HINT2", 255);
    // Automatic mode: there is no submit step, and Check tests the answer itself.
    lpGame->SetMode(MINIJEU_MODE_AUTO);
    // Tiles are compared by pointer and kept in first-seen order, which becomes the palette order.
    for (const auto& lpPlant : lpGame->_vPlants)
        if (std::find(_vColours.begin(), _vColours.end(), lpPlant->_lpColourTile) == _vColours.end())
            _vColours.push_back(lpPlant->_lpColourTile);
    float B = lpGame->GridBottom();
    // The text is centred on a 1024-pixel width: a width of 400 gives x from 312 to 712.
    float w = TextWidth(0, 1024), h = TextHeight(0, 1024);
    _fTextX1 = (1024 - w) / 2, _fTextX2 = _fTextX1 + w;
    _fTextY = B + 30;
    _fTextHeight = h;
    // Needs at least one plant. The palette cells take the first tile's size times 0.9.
    KGraphic* lpFirst = _vColours.front();
    _lpPalette = std::make_unique<EMiniJeuGrid>(0, int(_vColours.size()), 1, lpFirst->getWidth() * _fPaletteScale,
                                                lpFirst->getHeight() * _fPaletteScale, 0, 5);
    _lpPalette->_fX = (float(lpGame->GetPlayAreaWidth()) - _lpPalette->GetWidth()) / 2;
    // The palette sits 5 pixels below the text line.
    _lpPalette->_fY = B + 30 + h + 5;
}

KGraphic* QueryVariante2::AskedColour() const {
    return _lpGame->Cell(int(_fAskedColumn), int(_fAskedRow))._lpColourTile;
}

void QueryVariante2::Prepare() {
    _fAskedRow = float(EMiniJeuKit::RandomChoice(EMiniJeuMemoryPlant::kRows));
    _fAskedColumn = float(EMiniJeuKit::RandomChoice(EMiniJeuMemoryPlant::kColumns));
    _lpChosenColour = AskedColour();
}

void QueryVariante2::Check() {
    float px = EPointer::getX(), py = EPointer::getY();
    if (!_lpPalette->IsInside(px, py)) return;
    EPointer::ConsumeClick();
    EPoint cell = _lpPalette->PixelToCell(px, py);
    if (cell.x >= 0) _lpChosenColour = _vColours[size_t(cell.x)];
    EMiniJeuBase::PlaySound("mg_select_deselect");
    // The first pick decides: a test that does not resolve fails the game.
    if (!_lpGame->TestResolved()) _lpGame->SetFailed();
}

void QueryVariante2::Draw() {
    int ac = int(_fAskedColumn), ar = int(_fAskedRow);
    if (_lpGame->GetState() == MINIJEU_STATE_PLAYING) {
        _lpGame->_lpGrid->DrawInCell(_lpQueryCell, ac, ar, true, 1);
        DrawQuestion();
        for (size_t i = 0; i < _vColours.size(); i++) _lpPalette->DrawInCell(_vColours[i], int(i), 0, true, 1);
        return;
    }
    // After play, every cell except the asked one is drawn at 0.3 of its colour.
    for (int r = 0; r < EMiniJeuMemoryPlant::kRows; r++)
        for (int c = 0; c < EMiniJeuMemoryPlant::kColumns; c++) {
            EMemoryPlantPart& part = _lpGame->Cell(c, r);
            if (c == ac && r == ar)
                part.Draw();
            else
                part.DrawTinted(0.3f, 0.3f, 0.3f);
        }
}

// Besides the answer, this hides every cell and fades it in over 1000 ms, then shows the asked
// cell at once so it stands out.
bool QueryVariante2::IsResolved() {
    for (int r = 0; r < EMiniJeuMemoryPlant::kRows; r++)
        for (int c = 0; c < EMiniJeuMemoryPlant::kColumns; c++) {
            EMemoryPlantPart& part = _lpGame->Cell(c, r);
            part.Hide();
            part.FadeIn(1000, false);
        }
    _lpGame->Cell(int(_fAskedColumn), int(_fAskedRow)).Show();
    return _lpChosenColour == AskedColour();
}

// Makes the pick equal the asked colour, so a later IsResolved returns true.
void QueryVariante2::Resolve() { _lpChosenColour = AskedColour(); }
