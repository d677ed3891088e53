/*
 * Holds what every plant memory question shares: the query cover and wrong-sign pictures, the
 * font, the question text with its box, and the hints handed to the game. The box first spans the
 * full 1024-pixel width, 10 pixels below the grid; subclasses such as the cell query lay it out
 * again.
 */
#include "game/minigames/EMemoryPlantQuery.h"

#include "game/minigames/EMiniJeuKit.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/assets/EFont.h"

EMemoryPlantQuery::EMemoryPlantQuery(EMiniJeuMemoryPlant* lpGame, const char* szQuestionId) : _lpGame(lpGame) {
    _lpQueryCell = EMiniJeuBase::GetPicture("mg_memorygrid_query", "png");
    _lpWrongSign = EMiniJeuBase::GetPicture("minigame_middleage_wrong", "png");
    _lpFont = EMiniJeuKit::GetFont("tahoma.ttf", 32, 1, 1, 1, 1);
    _szQuestion = EMiniJeuKit::GetText(szQuestionId, 255);
    _fTextX1 = 0, _fTextX2 = 1024;
    _fTextY = _lpGame->GridBottom() + 10;
    _fTextHeight = TextHeight(0, 1024);
}

EMemoryPlantQuery::~EMemoryPlantQuery() = default;

float EMemoryPlantQuery::TextWidth(int x1, int x2) const {
    // Without a font, both measures return 0 and DrawQuestion draws nothing.
    return _lpFont ? float(_lpFont->getTextBoxWidth(_szQuestion.c_str(), x1, x2, 0, 2, 0, -1)) : 0;
}

float EMemoryPlantQuery::TextHeight(int x1, int x2) const {
    return _lpFont ? float(_lpFont->getTextBoxHeight(_szQuestion.c_str(), x1, x2, 0, 2, 0, -1)) : 0;
}

void EMemoryPlantQuery::DrawQuestion() {
    if (_lpFont)
        _lpFont->drawTextBox(_szQuestion.c_str(), int(_fTextX1), int(_fTextX2), int(_fTextY), 2, 0, -1);
}

void EMemoryPlantQuery::GiveHint(int nLevel) {
    // Only levels 1 and 2 set a hint text and show the hint; any other level does nothing.
    if (nLevel == 1) {
        _lpGame->SetHintText(1, _szQueryHint1);
    } else if (nLevel == 2) {
        _lpGame->SetHintText(2, _szQueryHint2);
    } else {
        return;
    }
    _lpGame->ShowHint(nLevel);
}
