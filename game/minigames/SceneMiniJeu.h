#pragma once
#include <memory>
#include <string>

#include "game/scene/EMiniGameHost.h"

class EMiniJeuBase;
class EMiniJeuHintDlg;
class ESceneDirectorServices;

// The host scene of a mini-game ("minijeu", or "poltergeist" with the skip bar only): its
// zones (help, cancel, reset, skip, the two hints, submit) act on the game, its hint dialog
// sells hints, and each frame it drives the game. It owns the game.
class SceneMiniJeu : public EMiniGameHost {
public:
    SceneMiniJeu(ESceneDirectorServices* lpDirector, EMiniJeuBase* lpGame);
    ~SceneMiniJeu() override;

    void Check() override;
    void Logic() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

    void ShowTutorial();
    bool IsGameResolved() const;
    EMiniJeuBase* GetGame() const { return _lpGame.get(); }
    EMiniJeuHintDlg* GetHintDialog() const { return _lpHintDlg.get(); }
    bool IsFading() const { return _nFadeState != SCENEFADE_NONE; }

    // What the director asks of the host.
    void SetSkipBarOnly() override;
    bool CloseWithResult() override;

private:
    void consume();
    // Asks the director to close this host (or the game's own hook).
    void closeHost();
    // Queues the help button's tutorial box (or the game's own hook).
    void showTutorial(const char* szText);

    std::unique_ptr<EMiniJeuBase> _lpGame;
    std::unique_ptr<EMiniJeuHintDlg> _lpHintDlg;
    // Set when the director closes the host and asks for the result.
    bool _bClosed = false;
    bool _bWon = false;
};
