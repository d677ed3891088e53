#include "game/minigames/SceneMiniJeu.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EPointer.h"
#include "game/scene/ESceneDirectorNull.h"
#include "game/scene/ESceneSequencer.h"
#include "game/player/ENotebook.h"

std::function<void()> SceneMiniJeu::_closeHost = [] {
    ESceneDirectorNull::getDirector()->CloseMiniGame();
};
// The box points at the help button.
std::function<void(const char*)> SceneMiniJeu::_showTutorial = [](const char* szText) {
    ESceneDirectorNull::getDirector()->getSequencer()->Tutobox(nullptr, szText ? szText : "", 913, 699, -45, 0);
};

SceneMiniJeu::SceneMiniJeu(ESceneDirectorServices* lpDirector, EMiniJeuBase* lpGame)
    : EMiniGameHost(lpDirector), _lpGame(lpGame) {
    K_ASSERT(lpGame != nullptr);
    _lpHintDlg = std::make_unique<EMiniJeuHintDlg>(lpGame);
}

SceneMiniJeu::Result SceneMiniJeu::_lastResult;
int SceneMiniJeu::_nResults = 0;

SceneMiniJeu::~SceneMiniJeu() {
    if (_bClosed) {
        _lastResult = {GetAdditionalName(), _bWon};
        _nResults++;
    }
    _lpHintDlg.reset();
    _lpGame.reset();
}

void SceneMiniJeu::consume() { EPointer::ConsumeClick(); }

void SceneMiniJeu::ShowTutorial() {
    if (_lpGame->_bSkipBarOnly) return;
    if (EGlobalBank::getIntValue("minijeu_tuto_help", 0) != 1) {
        const char* szText = lookUpString("MINIJEU_TUTO_HELP", nullptr);
        _showTutorial(szText);
        EGlobalBank::setValue("minijeu_tuto_help", "1");
        if (_lpSceneDirector) _lpSceneDirector->RefreshTaskList();
    }
    if (EGlobalBank::getIntValue("minijeu_tuto_submit", 0) != 1 && _lpGame->_nMode == MINIJEU_MODE_SUBMIT)
        EGlobalBank::ResolveTask("minijeu_tuto_submit");
    int nLevel = _lpGame->_nHintLevel;
    if (EGlobalBank::getIntValue("minijeu_tuto_clue", 0) != 1 && nLevel >= 1 && nLevel <= 3 &&
        *_lpGame->GetHintText())
        EGlobalBank::ResolveTask("minijeu_tuto_clue");
}

void SceneMiniJeu::Check() {
    if (IsFading()) return;
    ShowTutorial();
    if (_lpHintDlg->GetBlend() > 0) _lpHintDlg->Check();
    EScene::Check();
    _lpGame->Check();
}

void SceneMiniJeu::Logic() {
    EScene::Logic();
    _lpGame->Logic();
    if (_lpGame->UpdateEndSequence() && !IsFading()) _closeHost();
}

void SceneMiniJeu::Draw() {
    EScene::Draw();
    _lpGame->Draw();
    _lpHintDlg->Draw();
}

bool SceneMiniJeu::ObjectClicked(const std::string& szName, float, float) {
    EMiniJeuBase& g = *_lpGame;
    if (g._nState >= MINIJEU_STATE_RESOLVED && (g._bEndScreenPending || g._lpEndCounter)) {
        EMiniJeuBase::_playSound("mg_forbid");
        consume();
        return false;
    }
    if (szName == "helpzone" && !IsFading()) {
        _lpHintDlg->Show();
        return false;
    }
    if (szName == "cancelzone") {
        if (EPointer::isLeftClicked()) {
            EMiniJeuBase::_playSound("mg_select_deselect");
            _closeHost();
        }
        consume();
    } else if (szName == "resetzone") {
        EMiniJeuBase::_playSound("mg_select_deselect");
        g.Reset();
        consume();
    } else if (szName == "skipzone") {
        EMiniJeuBase::_playSound("mg_select_deselect");
        // The skip acts whenever the game is not solved yet, so a skip that did not finish
        // can be pressed again.
        if (g._nState < MINIJEU_STATE_RESOLVED) {
            g._nHintLevel = MINIJEU_HINT_SKIP;
            g.GiveHint(MINIJEU_HINT_SKIP);
        }
        consume();
    } else if (szName == "hint1zone" || szName == "hint2zone") {
        g.ShowHint(szName == "hint1zone" ? 1 : 2);
        consume();
    } else if (g._nMode == MINIJEU_MODE_SUBMIT) {
        if (szName == "submitzone") g.TestResolved();
        consume();
    }
    return false;
}

bool SceneMiniJeu::IsGameResolved() const { return _lpGame->_nState == MINIJEU_STATE_RESOLVED; }

EMiniGameHost* EMiniJeuBase::CreateHost(ESceneDirectorServices* lpDirector) { return new SceneMiniJeu(lpDirector, this); }

void SceneMiniJeu::SetSkipBarOnly() { _lpGame->_bSkipBarOnly = true; }

bool SceneMiniJeu::CloseWithResult() {
    _bClosed = true;
    if (!_lpGame->UpdateEndSequence()) return false;
    _bWon = IsGameResolved();
    return _bWon;
}
