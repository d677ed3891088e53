#pragma once
#include <memory>
#include <string>

#include "game/scene/EScene.h"

class EBox;
class EFont;
class EMiniJeuBase;
class ETextBox;

// The extras menu ("minigames"): the twenty-five games in a five by five grid of
// thumbnails; a won game's thumbnail replays it over the menu, and the menu music comes back
// when the game closes. Every won game's pictures are preloaded while the menu is shown.
class SceneMinigames : public EScene {
public:
    explicit SceneMinigames(ESceneDirectorServices* lpDirector);
    ~SceneMinigames() override;

    void Check() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
    bool isGameScene() override { return false; }
    std::string getDebugHelp() override { return "For testing purpose. F5 to return to Menu screen"; }

    // Preloads the game of that number, or builds it and hosts it over the menu. A number
    // outside the grid does nothing.
    void LaunchGame(int nGameNumber, bool bPreload);

    std::string _szLabel;  // "UI_MENU", at most 255 characters
    std::unique_ptr<EFont> _lpTitleFont, _lpSubTitleFont, _lpLabelFont;
    EMiniJeuBase* _lpLastGame = nullptr;  // not owned: the host owns it
    std::unique_ptr<ETextBox> _lpTitle, _lpSubTitle;
    std::unique_ptr<EBox> _lpGrid;  // the rows, which hold the thumbnails

private:
    std::unique_ptr<ETextBox> makeTitle(const char* szTextId, EFont* lpFont, float y);
};
