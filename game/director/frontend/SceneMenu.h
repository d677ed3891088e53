#pragma once
#include <string>

#include "game/scene/EScene.h"

class EFont;

// The main menu ("menu"): play (the mode choice on a first game, else the scene to
// resume), options, players, mini-games, credits and quit, the welcome line with the current
// player's name, and the developers' debug mode behind a sequence of seven keys.
class SceneMenu : public EScene {
public:
    // The keys of the debug sequence, in order (engine key codes): B, R, U, M, E, W, O.
    static const int kDebugSequence[7];

    explicit SceneMenu(ESceneDirectorServices* lpSceneDirector);
    ~SceneMenu() override;

    void Init() override;
    void Check() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool isGameScene() override { return false; }
    std::string getDebugHelp() override;

    // The welcome line for a player name, at most 255 characters.
    static std::string WelcomeLine(const char* szWelcome, const char* szPlayer);
    int getDebugProgress() const { return _nDebugProgress; }

private:
    void PlayClicked();
    // The file (full path) that leaves a button of the menu missing, without its picture or
    // where a player cannot click it (hidden, disabled, off the screen, under another
    // object): the scene file or the picture; empty when every button can be used.
    std::string FindDamagedFile();
    // The sequence test, then the debug commands once it is complete.
    void CheckDebugSequence();
    void RunDebugCommands();
    bool RunShiftCommands();
    void ResetProgress();

    EFont* _lpMenuFont = nullptr;  // owned
    int _nDebugProgress = 0;
};
