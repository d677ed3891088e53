/*
 * Builds one part per set item through the caller's factory, all sharing one selection halo, then
 * turns clicks into selections: a click counts only over a proposition not yet eliminated. The
 * game is resolved when the part at the set's answer index is selected. A hint eliminates the part
 * the set names and then resets, and GameReset only deselects, so eliminations outlast it.
 */
#include "game/minigames/EMiniJeuPropositions.h"

#include "engine/core/KPlatform.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"

EMiniJeuPropositions::EMiniJeuPropositions(const EPropositionSet& set, const MakePart& makePart, EMiniJeuHooks hooks)
    : EMiniJeuBase(std::move(hooks)), _set(set) {
    LoadTexts(set.szTextId);
    SetMode(MINIJEU_MODE_SUBMIT);
    _nGameFlags |= 4;
    _lpBackground = GetPicture(set.szBackground, "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    SetGameNumber(set.nGameNumber, 1);
    KGraphic* lpHalo = GetPicture("minijeu_selection", "png");
    // The order of set.items fixes the indices that nAnswer and the two hint fields refer to.
    for (const auto& item : set.items)
        _vPropositions.push_back(makePart(GetPicture(item.szPicture, "png"), lpHalo, item.x, item.y));
    _nAnswer = set.nAnswer;
    Reset();
}

EMiniJeuPropositions::~EMiniJeuPropositions() = default;

void EMiniJeuPropositions::PreloadSet(const EPropositionSet& set) {
    PreloadCommon();
    EImageBank::getImage(set.szBackground, "jpg", true, true, false, "pictures/");
    for (const auto& item : set.items) EImageBank::getImage(item.szPicture, "png", true, true, false, "pictures/");
    EImageBank::getImage("minijeu_selection", "png", true, true, false, "pictures/");
}

int EMiniJeuPropositions::Selected() const {
    for (size_t i = 0; i < _vPropositions.size(); i++)
        if (_vPropositions[i]->_bSelected) return int(i);
    return -1;
}

void EMiniJeuPropositions::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    bool bOverChoosable = false, bOverEliminated = false;
    for (const auto& lpPart : _vPropositions) {
        if (!lpPart->IsInside(x, y)) continue;
        (lpPart->_bEliminated ? bOverEliminated : bOverChoosable) = true;
    }
    if (!bOverChoosable) {
        // A refused click leaves the choice as it was.
        if (bOverEliminated) PlaySound("mg_forbid");
        return;
    }
    // Parts away from the pointer lose their selection first; eliminated parts never reach Check.
    for (const auto& lpPart : _vPropositions) {
        bool bUnder = lpPart->IsInside(x, y);
        if (lpPart->_bEliminated) {
            if (bUnder) PlaySound("mg_forbid");
            continue;
        }
        if (bUnder)
            PlaySound("mg_select_deselect");
        else if (lpPart->_bSelected)
            lpPart->Deselect();
        lpPart->Check();
    }
}

void EMiniJeuPropositions::GameDraw() {
    for (const auto& lpPart : _vPropositions) lpPart->Draw();
}

// nAnswer indexes the parts unchecked, so the set's answer must lie within its items.
bool EMiniJeuPropositions::IsResolved() { return _vPropositions[size_t(_nAnswer)]->_bSelected; }

void EMiniJeuPropositions::Resolve() {
    for (size_t i = 0; i < _vPropositions.size(); i++)
        if (int(i) != _nAnswer) _vPropositions[i]->Deselect();
    _vPropositions[size_t(_nAnswer)]->Select();
    // The state window keeps TestResolved out of play that has not started or has already ended;
    // there Resolve only changes the selection.
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED) TestResolved();
}

bool EMiniJeuPropositions::GameHint(int nLevel) {
    ShowHint(nLevel);
    // Any level other than MINIJEU_HINT_FIRST takes the second index.
    int nIndex = nLevel == MINIJEU_HINT_FIRST ? _set.nFirstHintEliminates : _set.nSecondHintEliminates;
    _vPropositions[size_t(nIndex)]->Eliminate();
    Reset();
    return true;
}

std::string EMiniJeuPropositions::HintLogName() const { return _set.szClass; }

void EMiniJeuPropositions::GameReset() {
    for (auto& lpPart : _vPropositions) lpPart->Deselect();
}
