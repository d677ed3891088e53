/*
 * Hosts a mini-game as a scene and owns it. Each frame it passes input in order (tutorial, visible
 * hint dialog, scene zones, then the game), then logic and drawing. Zone clicks turn into game
 * actions. When the end sequence finishes, the host closes through the game's hook or the
 * director. If the director closed the host and asked for the result, the destructor reports that
 * result through the game's hook.
 */
#include "game/minigames/SceneMiniJeu.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EPointer.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/player/ENotebook.h"

SceneMiniJeu::SceneMiniJeu(ESceneDirectorServices* lpDirector, EMiniJeuBase* lpGame)
    : EMiniGameHost(lpDirector), _lpGame(lpGame) {
    K_ASSERT(lpGame != nullptr);
    lpGame->TakeHost(lpDirector, lpDirector);
    _lpHintDlg = std::make_unique<EMiniJeuHintDlg>(lpGame);
}

SceneMiniJeu::~SceneMiniJeu() {
    const EMiniJeuHooks& hooks = _lpGame->Hooks();
    // Reports only when CloseWithResult ran and the game set the hook; _bWon stays false if the
    // end sequence had not finished.
    if (_bClosed && hooks.resultGiven) hooks.resultGiven(GetAdditionalName(), _bWon);
    // The dialog, built on the game, is released before the game.
    _lpHintDlg.reset();
    _lpGame.reset();
}

void SceneMiniJeu::consume() { EPointer::ConsumeClick(); }

void SceneMiniJeu::closeHost() {
    // The game's own hook takes precedence; with neither a hook nor a director, nothing closes.
    if (_lpGame->Hooks().closeHost)
        _lpGame->Hooks().closeHost();
    else if (_lpSceneDirector)
        _lpSceneDirector->CloseMiniGame();
}

// The box points at the help button.
void SceneMiniJeu::showTutorial(const char* szText) {
    if (_lpGame->Hooks().showTutorial)
        _lpGame->Hooks().showTutorial(szText);
    else if (_lpSceneDirector)
        _lpSceneDirector->getSequencer()->Tutobox(nullptr, szText ? szText : "", 913, 699, -45, 0);
}

void SceneMiniJeu::ShowTutorial() {
    // Called on each Check; games with only the skip bar get no tutorials.
    if (_lpGame->IsSkipBarOnly()) return;
    // The global flag shows the help box once across all games; it is set right after the box is
    // queued.
    if (EGlobalBank::getIntValue("minijeu_tuto_help", 0) != 1) {
        const char* szText = lookUpString("MINIJEU_TUTO_HELP", nullptr);
        showTutorial(szText);
        EGlobalBank::setValue("minijeu_tuto_help", "1");
        if (_lpSceneDirector) _lpSceneDirector->RefreshTaskList();
    }
    if (EGlobalBank::getIntValue("minijeu_tuto_submit", 0) != 1 && _lpGame->GetMode() == MINIJEU_MODE_SUBMIT)
        EGlobalBank::ResolveTask("minijeu_tuto_submit");
    int nLevel = _lpGame->GetHintLevel();
    // The clue task resolves once a hint level from 1 to 3 has non-empty hint text.
    if (EGlobalBank::getIntValue("minijeu_tuto_clue", 0) != 1 && nLevel >= 1 && nLevel <= 3 &&
        *_lpGame->GetHintText())
        EGlobalBank::ResolveTask("minijeu_tuto_clue");
}

void SceneMiniJeu::Check() {
    // All input waits while the scene fades.
    if (IsFading()) return;
    ShowTutorial();
    // The dialog sees input only while it shows at all, and before the zones and the game.
    if (_lpHintDlg->GetBlend() > 0) _lpHintDlg->Check();
    EScene::Check();
    _lpGame->Check();
}

void SceneMiniJeu::Logic() {
    EScene::Logic();
    _lpGame->Logic();
    // Closes once the end sequence reports done and no fade runs.
    if (_lpGame->UpdateEndSequence() && !IsFading()) closeHost();
}

void SceneMiniJeu::Draw() {
    EScene::Draw();
    _lpGame->Draw();
    _lpHintDlg->Draw();
}

bool SceneMiniJeu::ObjectClicked(const std::string& szName, float, float) {
    EMiniJeuBase& g = *_lpGame;
    // While the game is ending, every zone click is refused with a sound and consumed.
    if (g.IsEnding()) {
        EMiniJeuBase::PlaySound("mg_forbid");
        consume();
        return false;
    }
    // Help opens only outside a fade and does not consume the click.
    if (szName == "helpzone" && !IsFading()) {
        _lpHintDlg->Show();
        return false;
    }
    if (szName == "cancelzone") {
        // Cancel acts only on a left click, but the click is consumed either way.
        if (EPointer::isLeftClicked()) {
            EMiniJeuBase::PlaySound("mg_select_deselect");
            closeHost();
        }
        consume();
    } else if (szName == "resetzone") {
        EMiniJeuBase::PlaySound("mg_select_deselect");
        g.Reset();
        consume();
    } else if (szName == "skipzone") {
        EMiniJeuBase::PlaySound("mg_select_deselect");
        // The skip acts whenever the game is not solved yet, so a skip that did not finish
        // can be pressed again.
        if (g.GetState() < MINIJEU_STATE_RESOLVED) {
            g.SetHintLevel(MINIJEU_HINT_SKIP);
            g.GiveHint(MINIJEU_HINT_SKIP);
        }
        consume();
    } else if (szName == "hint1zone" || szName == "hint2zone") {
        g.ShowHint(szName == "hint1zone" ? 1 : 2);
        consume();
    } else if (g.GetMode() == MINIJEU_MODE_SUBMIT) {
        if (szName == "submitzone") g.TestResolved();
        consume();
    }
    return false;
}

bool SceneMiniJeu::IsGameResolved() const { return _lpGame->GetState() == MINIJEU_STATE_RESOLVED; }

// Each game gets its own host, which takes ownership of it.
EMiniGameHost* EMiniJeuBase::CreateHost(ESceneDirectorServices* lpDirector) { return new SceneMiniJeu(lpDirector, this); }

void SceneMiniJeu::SetSkipBarOnly() { _lpGame->SetSkipBarOnly(); }

bool SceneMiniJeu::CloseWithResult() {
    _bClosed = true;
    // _bClosed is set even when this returns false, so the destructor still reports.
    if (!_lpGame->UpdateEndSequence()) return false;
    _bWon = IsGameResolved();
    return _bWon;
}
