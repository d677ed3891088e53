/*
 * Builds the extras menu: a title, a subtitle and a grid of thumbnail rows, five per row, from
 * kFirstExtra up to kLastExtra. Won games are preloaded while the menu is built. A left click on a
 * won thumbnail builds that game through the factory, hands it to the director as a mini-game and
 * starts its music. MiniGameDone then restores the menu music. Draw reapplies the scene's fade
 * blend to every box each frame.
 */
#include "game/minigames/SceneMinigames.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/minigames/BoxGameShot.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EBox.h"
#include "game/assets/EFont.h"
#include "game/player/ETextBox.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EPointer.h"
#include "game/scene/ESceneDirectorServices.h"

namespace {

constexpr int kMenuMusic = 2;  // "music_menu"
constexpr size_t kMaxLabel = 255;

const char* gamesText(const char* szId) {
    return lookUpString(szId, "");
}

}  // namespace

SceneMinigames::SceneMinigames(ESceneDirectorServices* lpDirector) : EScene(lpDirector) {
    // The label is cut to at most 255 characters.
    _szLabel = std::string(gamesText("UI_MENU")).substr(0, kMaxLabel);
    // Each font is owned here and may be null, hence the checks before use.
    _lpTitleFont.reset(EFontBank::getFont("OldNewspaperTypes.ttf", 38));
    _lpSubTitleFont.reset(EFontBank::getFont("OldNewspaperTypes.ttf", 14));
    _lpLabelFont.reset(EFontBank::getFont("NITECLUB.TTF", 32));
    if (_lpTitleFont) _lpTitleFont->setColor(1, 1, 1, 1);
    if (_lpSubTitleFont) _lpSubTitleFont->setColor(1, 1, 1, 1);
    if (_lpLabelFont) _lpLabelFont->setColor(0, 0, 0, 0.9f);

    _lpGrid = std::make_unique<EBox>(0, 0, 0, 0, 0, 0, 0, 0);
    _lpTitle = makeTitle("MOSAIC_TITLE", _lpTitleFont.get(), 5);
    _lpSubTitle = makeTitle("MOSAIC_SUB_TITLE", _lpSubTitleFont.get(), 50);
    const BoxGameShot::Pictures shared = BoxGameShot::FetchShared();
    // n moves by one row of five. LaunchGame ignores any number past kLastExtra in a last row that
    // is not full.
    for (int n = EMiniJeuFactory::kFirstExtra; n <= EMiniJeuFactory::kLastExtra; n += 5) {
        auto* lpRow = new EBox(0, 0, 0, 0, 0, 0, 0, 0);
        lpRow->SetDirection(EBOX_DIRECTION_HORIZONTAL);
        lpRow->UpdateSize();
        for (int i = 0; i < 5; i++) {
            // All thumbnails share the picture set fetched once above.
            auto* lpShot = new BoxGameShot(n + i, shared);
            lpRow->AddChild(lpShot);
            if (lpShot->_bWon) LaunchGame(n + i, true);
        }
        _lpGrid->AddChild(lpRow);
    }
    _lpGrid->UpdateSize();
    _lpGrid->Layout();
    // Moves the grid so its centre lands on (512, 419): a width of 600 at x 0 moves it right by
    // 212.
    _lpGrid->Move(512 - _lpGrid->_fWidth / 2 - _lpGrid->_fX, 419 - _lpGrid->_fHeight / 2 - _lpGrid->_fY);
}

SceneMinigames::~SceneMinigames() {
    // The boxes go before the fonts they draw with, which are destroyed only after this body.
    _lpGrid.reset();
    _lpTitle.reset();
    _lpSubTitle.reset();
}

std::unique_ptr<ETextBox> SceneMinigames::makeTitle(const char* szTextId, EFont* lpFont, float y) {
    auto lpBox = std::make_unique<ETextBox>(lpFont, gamesText(szTextId), 0, -1);
    lpBox->SetMargins(0, 0, 0, 0);
    lpBox->UpdateSize();
    lpBox->Layout();
    // The box is first sized to its text, then fixed at 650 wide at x 187, spanning 187 to 837
    // around the screen's centre of 512.
    lpBox->SetSizeMode(EBOX_SIZE_OWN);
    lpBox->SetWidth(650);
    lpBox->MoveTo(187, y);
    return lpBox;
}

void SceneMinigames::Check() {
    EScene::Check();
    const bool bPressed = EPointer::isLeftClicked();
    if (!bPressed) return;
    for (EBox* lpRow : _lpGrid->_lpChildren)
        for (EBox* lpBox : lpRow->_lpChildren) {
            auto* lpShot = static_cast<BoxGameShot*>(lpBox);
            // Thumbnails of games not yet won ignore clicks; the first won one under the pointer
            // consumes the click and launches.
            if (!lpShot->_bWon || !lpShot->IsMouseOver()) continue;
            EPointer::ConsumeLeftClick();
            LaunchGame(lpShot->_nGameNumber, false);
            return;
        }
}

void SceneMinigames::LaunchGame(int nGameNumber, bool bPreload) {
    // Numbers outside the extras range do nothing, for preloading as well as launching.
    if (nGameNumber < EMiniJeuFactory::kFirstExtra || nGameNumber > EMiniJeuFactory::kLastExtra) return;
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(nGameNumber);
    if (!lpEntry) return;
    // Preloading returns before any game is built.
    if (bPreload) {
        EMiniJeuFactory::Preload(nGameNumber);
        return;
    }
    EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGameNumber);
    // The game is used after the hand-over: without a director nothing would keep it.
    ESceneDirectorServices* lpDirector = _lpSceneDirector;
    // If the build fails or there is no director, the game is deleted here, since nothing else
    // would own it.
    if (!lpGame || !lpDirector) {
        delete lpGame;
        return;
    }
    _lpLastGame = lpGame;
    lpDirector->GoToMiniGame(lpEntry->szGameName, lpGame, "minijeu");
    // A lost replay starts over rather than closing, whatever the game chose.
    lpGame->SetFailEnds(false);
    // The game's own music starts after the hand-over.
    lpDirector->SetMusic(lpEntry->nMusic, false);
}

bool SceneMinigames::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "menu_zone" && _lpSceneDirector) _lpSceneDirector->GoToScene("menu", "", true);
    return false;
}

// Restores the menu music after any game closes, whatever its name or result.
void SceneMinigames::MiniGameDone(const std::string&, bool) {
    if (_lpSceneDirector) _lpSceneDirector->SetMusic(kMenuMusic, false);
}

void SceneMinigames::Draw() {
    EScene::Draw();
    // The boxes follow the scene's fade each frame.
    const float fBlend = GetFadeBlend();
    for (EBox* lpBox : {_lpGrid.get(), static_cast<EBox*>(_lpTitle.get()), static_cast<EBox*>(_lpSubTitle.get())})
        lpBox->SetBlend(fBlend);
    if (_lpTitleFont) _lpTitleFont->setColor(1, 1, 1, 1);
    if (_lpSubTitleFont) _lpSubTitleFont->setColor(1, 1, 1, 1);
    _lpTitle->Draw();
    _lpSubTitle->Draw();
    _lpGrid->Draw();
    if (_lpLabelFont) _lpLabelFont->drawTextCentered(_szLabel.c_str(), 0, 249, 30, 0);
}
