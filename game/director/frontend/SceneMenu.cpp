/*
 * The main menu scene. The constructor loads the menu font. Init starts the menu music, boosts
 * "clqokz", starts the background animations and has the loader preload the scene to resume. It
 * then starts the watchdog that the debug scenes switch off, and reports the first unusable
 * button's file to the director. Draw adds the welcome line over the scene, ObjectClicked sends
 * each button to its request or scene, and Check adds the debug key sequence.
 */
#include "game/director/frontend/SceneMenu.h"

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KWindow.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/PlayerWindowText.h"
#include "game/assets/EFontBank.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESmartImage.h"
#include "game/director/EWatchDog.h"
#include "game/scene/SceneObjectImage.h"
#include "game/assets/ThreadLoader.h"
#include "game/director/frontend/FrontEndHelpers.h"

namespace {
constexpr int kMenuMusic = 2;  // "music_menu"
// With this size, the welcome line is capped at 255 characters.
constexpr size_t kWelcomeBuffer = 256;
// The welcome line's column, under the buttons.
constexpr float kWelcomeLeft = 666, kWelcomeRight = 925, kWelcomeTop = 500;
// The menu's buttons: without any of them the player could not go on (or out).
constexpr const char* kMenuButtons[] = {"but_play", "but_options", "but_player", "but_mg", "but_credits", "but_exit"};
// Only a button whose middle lies within 0..1023 by 0..767 counts as on the screen.
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// A click in the middle of the button reaches it: it is shown, takes clicks, its middle is on
// the screen and no other object of the menu lies over it there.
bool isUsable(SceneMenu& menu, SceneObjectImage* lpButton) {
    // For example, a button at (100, 200) of 80 x 40 has its middle at (140, 220).
    const int mx = static_cast<int>(lpButton->GetX()) + lpButton->GetWidth() / 2;
    const int my = static_cast<int>(lpButton->GetY()) + lpButton->GetHeight() / 2;
    const bool bOnScreen = mx >= 0 && mx < kScreenWidth && my >= 0 && my < kScreenHeight;
    // HitSearch must return the button itself, so any object over that point makes the button
    // unusable.
    return lpButton->IsVisible() && !lpButton->IsDisabled() && bOnScreen && menu.HitSearch(mx, my) == lpButton;
}
}  // namespace

SceneMenu::SceneMenu(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {
    _lpMenuFont = EFontBank::getFont("tahoma.ttf", 30);
    if (_lpMenuFont) _lpMenuFont->setColor(0.92f, 0.88f, 0.76f, 1);
}

SceneMenu::~SceneMenu() { delete _lpMenuFont; }

void SceneMenu::Init() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (lpDirector) lpDirector->SetMusic(kMenuMusic, false);
    SceneObjectImage* lpClqokz = GetImageObject("clqokz");
    if (lpClqokz && lpClqokz->GetSmartImage())
        lpClqokz->GetSmartImage()->setBoost(true);
    else
        KPlatform::writeLog("SceneMenu: no picture clqokz in scene %s, WARNING", GetName().c_str());
    for (const char* szName : {"zezezuanim", "zeplight", "bg1anim", "bg2anim", "bg4anim"})
        frontend::StartAnimationOrLog(this, "SceneMenu", szName);
    // The scene the player will resume is preloaded while the menu is shown.
    Loader::LoadScene(frontend::LastScene().c_str(), false);
    EWatchDog::Start();
    // The check stops at the first failing button, in the order of kMenuButtons.
    const std::string damaged = FindDamagedFile();
    if (!damaged.empty() && lpDirector) lpDirector->NoteUnreadableScene(GetName().c_str(), damaged.c_str());
}

std::string SceneMenu::FindDamagedFile() {
    for (const char* szButton : kMenuButtons) {
        SceneObjectImage* lpButton = GetImageObject(szButton);
        if (!lpButton) {
            KPlatform::writeLog("SceneMenu: no button %s in the scene file, ERROR", szButton);
            // A missing button points to the scene file, not to a picture.
            return KPlatform::makeDataPath((GetName() + ".scn").c_str());
        }
        ESmartImage* lpImage = lpButton->GetSmartImage();
        if (!lpImage || lpImage->getWidth() <= 0 || lpImage->getHeight() <= 0) {
            KPlatform::writeLog("SceneMenu: the picture %s of %s could not be loaded, ERROR", lpButton->GetFile(),
                                szButton);
            // A picture that is null or has a zero size points to its file under "pictures/".
            return KPlatform::makeDataPath((std::string("pictures/") + lpButton->GetFile()).c_str());
        }
        if (!isUsable(*this, lpButton)) {
            KPlatform::writeLog("SceneMenu: the button %s at (%d, %d), %d x %d, visible %d, disabled %d, is not where "
                                "a player can use it, ERROR",
                                szButton, static_cast<int>(lpButton->GetX()), static_cast<int>(lpButton->GetY()),
                                lpButton->GetWidth(), lpButton->GetHeight(), lpButton->IsVisible() ? 1 : 0,
                                lpButton->IsDisabled() ? 1 : 0);
            return KPlatform::makeDataPath((GetName() + ".scn").c_str());
        }
    }
    // An empty string means all six buttons passed.
    return {};
}

std::string SceneMenu::WelcomeLine(const char* szWelcome, const char* szPlayer) {
    std::string line = szWelcome ? szWelcome : "";
    line += ' ';
    line += szPlayer ? szPlayer : "";
    // For example, a 250-character welcome, a space and a 10-character name make 261 characters,
    // cut to 255.
    if (line.size() > kWelcomeBuffer - 1) line.resize(kWelcomeBuffer - 1);
    return line;
}

void SceneMenu::Draw() {
    EScene::Draw();
    if (!_lpMenuFont) return;
    // The text fades with the scene.
    _lpMenuFont->setOpacity(GetFadeBlend());
    const char* szWelcome = frontend::Text("MENU_WELCOME");
    const char* szName = g_lpCurrentPlayer ? g_lpCurrentPlayer->_szName : "";
    const std::string line = WelcomeLine(szWelcome, szName);
    const int x1 = int(kWelcomeLeft), x2 = int(kWelcomeRight), y = int(kWelcomeTop);
    // A scale of 1 or more means the whole line fits the column at full size.
    if (playerwindows::FitScale(_lpMenuFont, line.c_str(), kWelcomeRight - kWelcomeLeft) >= 1) {
        _lpMenuFont->drawTextCentered(line.c_str(), x1, x2, y, 0);
        return;
    }
    // Too long for the column: the name goes under the welcome, smaller when it is wider
    // than the column by itself.
    _lpMenuFont->drawTextCentered(szWelcome ? szWelcome : "", x1, x2, y, 0);
    // The name is measured at its fitted scale so it can be centred, then drawn one line height
    // under the welcome.
    const float fScale = playerwindows::FitScale(_lpMenuFont, szName, kWelcomeRight - kWelcomeLeft);
    const float w = _lpMenuFont->getTextWidth(szName, 0, fScale, -1);
    _lpMenuFont->drawTextF(szName, (kWelcomeLeft + kWelcomeRight - w) / 2,
                           kWelcomeTop + float(_lpMenuFont->getLineHeight()), 0, fScale, -1);
}

bool SceneMenu::ObjectClicked(const std::string& szObjectName, float, float) {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (!lpDirector) return false;
    // Options, players and quit fall through to the final return false.
    if (szObjectName == "but_options") lpDirector->requests().AskOptions();
    if (szObjectName == "but_player") lpDirector->requests().AskPlayerList();
    if (szObjectName == "but_exit") {
        if (KWindow* lpWindow = KPlatform::getCurrentWindow()) lpWindow->requestQuit();
    }
    if (szObjectName == "but_mg") {
        lpDirector->GoToScene("minigames", "", true);
        return true;
    }
    if (szObjectName == "but_play" || szObjectName == "menu_house") {
        // Play is ignored while the menu fades in or out.
        if (_nFadeState != SCENEFADE_NONE) return false;
        PlayClicked();
        return true;
    }
    if (szObjectName == "but_credits") {
        if (ESceneSequencer* lpSequencer = frontend::Sequencer())
            lpSequencer->GotoScene("credits", "vignette_cinematic", "credits", false);
    }
    return false;
}

void SceneMenu::PlayClicked() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // Until "__mode_choice__" is 1, play leads to the mode choice without the exit zoom.
    if (EGlobalBank::getIntValue("__mode_choice__", 0) != 1) {
        lpDirector->SetExitZoom(false);
        lpDirector->GoToScene("mode", "", false);
        return;
    }
    // "barremenu" is hidden before the resumed scene is entered with its additional name.
    SetVisible("barremenu", false, false);
    lpDirector->GoToScene(frontend::LastScene().c_str(), frontend::LastAdditionalName().c_str(), true);
}

void SceneMenu::Check() {
    EScene::Check();
    CheckDebugSequence();
}

std::string SceneMenu::getDebugHelp() {
    // Until all seven keys of the sequence are entered, only "Debug Mode" is shown.
    if (_nDebugProgress < 7) return "Debug Mode";
    return "**CHEAT** 1=Island 2:Corridor 3:Japan 4:1stFloor 5:M.Age 6:Inca 7:Egypt 8:Hell 9:END 0:Reset";
}
